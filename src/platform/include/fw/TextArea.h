// TextArea: a multi-line plain text field (see TextEdit). Line ends are
// "\n"; "\r" and "\r\n" in a Text set by code become "\n". Return is typed
// into the text (the window's default button is not pushed) while
// MultiLine is on. Of Mask only ">" and "<" apply.
//
// Styled text (Styled on): style runs (font, size, bold, italic, underline,
// colour of fw::StyleRun) lie over ranges of the text. Text outside a run
// has the box's own font, size and colour. Styling never changes the text
// and raises no TextChange by itself; any change of the text (from code or
// typed) drops the runs before TextChange is raised, so a TextChange
// handler may style the new text. Run fonts are resolved as fw::Fonts does
// (substitutes for missing families); sizes are font pixels, as TextSize.
#pragma once

#include "fw/Ref.h"
#include "fw/StyledText.h"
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
  // Turning it off drops the runs.
  void SetStyled(bool v);
  // Sets the text as SetText does (TextChange when it differs), then, with
  // Styled on and the text still the one given, its runs.
  void SetStyledText(const fw::StyledText& st);
  // The text with its runs; pieces without a run come as runs of the box's
  // own look. Runs of equal style are not merged.
  Ref<fw::StyledText> StyledText() const;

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
