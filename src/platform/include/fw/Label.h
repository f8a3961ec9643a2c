// Label: static text, always plain (never read as rich text); CR, LF and
// CR LF all break lines.
#pragma once

#include "fw/Color.h"
#include "fw/RectControl.h"

namespace fw {

class Label : public RectControl {
 public:
  Label();
  ~Label() override;

  const String& Text() const;
  void SetText(const String& text);
  const String& Caption() const { return Text(); }
  void SetCaption(const String& text) { SetText(text); }
  Color TextColor() const;
  void SetTextColor(Color c);
  // 0 default (left), 1 left, 2 centre, 3 right.
  int TextAlign() const;
  void SetTextAlign(int align);
  bool Multiline() const;
  void SetMultiline(bool v);
  bool Selectable() const;
  void SetSelectable(bool v);

  // Table properties: Text, Caption, TextColor, TextAlign, Multiline, Selectable.
  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  struct Data;
  std::unique_ptr<Data> x_;
};

}  // namespace fw
