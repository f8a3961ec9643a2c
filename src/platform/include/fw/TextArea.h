// TextArea: a multi-line plain text field (see TextEdit). Line ends are
// "\n"; "\r" and "\r\n" in a Text set by code become "\n". Return is typed
// into the text (the window's default button is not pushed) while
// MultiLine is on. Of Mask only ">" and "<" apply.
#pragma once

#include "fw/TextEdit.h"

namespace fw {

class TextArea : public TextEdit {
 public:
  TextArea();
  ~TextArea() override;

  bool MultiLine() const;  // default true
  void SetMultiLine(bool v);
  // Appends at the end and scrolls there; raises TextChange.
  void AppendText(const String& text);
  bool ScrollbarVertical() const;  // default true
  void SetScrollbarVertical(bool v);
  bool ScrollbarHorizontal() const;  // default false (lines wrap)
  void SetScrollbarHorizontal(bool v);
  double LineSpacing() const;  // 1 = single
  void SetLineSpacing(double v);
  bool HideSelection() const;
  void SetHideSelection(bool v);
  bool Styled() const;
  void SetStyled(bool v);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  void MirrorText() override;
  void MirrorSelection() override;
  void MirrorLook() override;
  bool WantsKey(int qtKey, int qtModifiers) const override;

 private:
  struct Area;
  std::unique_ptr<Area> a_;
};

}  // namespace fw
