// Rectangle: a filled, framed area; it can parent other controls.
// TopLeftColor/BottomRightColor, once set, draw the frame's two halves in
// those colours (a raised or sunken look) instead of BorderColor.
#pragma once

#include "fw/Color.h"
#include "fw/RectControl.h"

namespace fw {

class Rectangle : public RectControl {
 public:
  Rectangle();
  ~Rectangle() override;

  Color FillColor() const;  // default white
  void SetFillColor(Color c);
  Color BorderColor() const;  // default black
  void SetBorderColor(Color c);
  int BorderWidth() const;  // default 1; 0 = no frame
  void SetBorderWidth(int w);
  Color TopLeftColor() const;
  void SetTopLeftColor(Color c);
  Color BottomRightColor() const;
  void SetBottomRightColor(Color c);

  bool SetProperty(const String& name, const Variant& value) override;

  struct Look {
    Color fill = Color::RGB(255, 255, 255);
    Color border = Color::RGB(0, 0, 0);
    int borderWidth = 1;
    Color topLeft, bottomRight;
    bool bevel = false;  // top-left / bottom-right colours set
  };

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  Look look_;
  void Changed();
};

}  // namespace fw
