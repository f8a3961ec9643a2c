// Line: a straight line inside the control's bounds. Its ends are
// control-local; until set they run along the middle of the longer side.
#pragma once

#include "fw/Color.h"
#include "fw/RectControl.h"

namespace fw {

class Line : public RectControl {
 public:
  Line();
  ~Line() override;

  int X1() const;
  int Y1() const;
  int X2() const;
  int Y2() const;
  void SetEnds(int x1, int y1, int x2, int y2);
  Color BorderColor() const;  // default black
  void SetBorderColor(Color c);
  int BorderWidth() const;  // default 1
  void SetBorderWidth(int w);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  bool endsSet_ = false;
  int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color color_ = Color::RGB(0, 0, 0);
  int width_ = 1;
};

}  // namespace fw
