// TextEdit: the common base of TextField and TextArea.
//
// Text is plain text (never read as rich text). Positions count code points;
// SelStart is the 0-based caret offset, SelLength the number of selected
// characters after it.
//
// TextChange is raised whenever Text really changes: by the user (typing,
// cutting, pasting) and synchronously by code (SetText, SetSelText, Cut,
// Paste) before the setter returns; setting an equal text raises nothing.
// A handler may set Text again (re-entrant); the selection it leaves is the
// one the field keeps.
//
// Mask (applied by the layer, see ui/TextMask_p.h): "#" or "9" a digit, "/" and ":"
// the system's date and time separators, other characters literal; ">" makes
// typed letters upper case, "<" lower case. Only the user's edits are masked;
// the Text of an untouched masked field is "", and so is the Text of a field
// whose mask has digit positions ("#") while it holds no digit (a TextArea
// keeps its text). LimitText caps the length of
// typed text (0 = no limit); a longer Text set by code is cut to it.
// Format (a number format such as "##") is applied when the field loses the
// focus, to a text that is not empty.
#pragma once

#include <memory>

#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/RectControl.h"
#include "fw/String.h"

namespace fw {

class TextEdit : public RectControl {
 public:
  ~TextEdit() override;

  String Text() const;
  void SetText(const String& text);

  int SelStart() const;
  // Moves the caret there (0..Len); the selection becomes empty.
  void SetSelStart(int pos);
  int SelLength() const;
  // Selects that many characters from SelStart (cut to the text's end).
  void SetSelLength(int length);
  String SelText() const;
  // Replaces the selection; the caret goes behind the new text.
  void SetSelText(const String& text);
  void SelectAll();

  // Clipboard, plain text only. Cut and Paste do nothing when ReadOnly.
  void Copy();
  void Cut();
  void Paste();

  bool ReadOnly() const;
  void SetReadOnly(bool v);
  int LimitText() const;
  void SetLimitText(int chars);
  const String& Mask() const;
  void SetMask(const String& mask);
  const String& Format() const;
  void SetFormat(const String& format);
  const String& CueText() const;
  void SetCueText(const String& text);
  // 0 default (left), 1 left, 2 centre, 3 right.
  int Alignment() const;
  void SetAlignment(int a);
  Color TextColor() const;  // default black
  void SetTextColor(Color c);
  Color BackColor() const;  // default white
  void SetBackColor(Color c);
  bool HasBorder() const;
  void SetHasBorder(bool v);
  bool UseFocusRing() const;
  void SetUseFocusRing(bool v);
  // Tab is typed into the field instead of moving the focus.
  bool AcceptTabs() const;
  void SetAcceptTabs(bool v);
  // Kept for the tables; no spell checking is done.
  bool SpellCheck() const;
  void SetSpellCheck(bool v);

  Event<void(TextEdit&)> TextChange;
  virtual void Event_TextChange();

  bool SetProperty(const String& name, const Variant& value) override;

  // Layer internals (ui/TextEdit_p.h).
  struct Data;
  Data& EditData() const { return *x_; }

 protected:
  TextEdit();
  // The widget side, implemented by TextField and TextArea. Each is called
  // only while the native widget exists.
  virtual void MirrorText() = 0;       // text and selection
  virtual void MirrorSelection() = 0;
  virtual void MirrorLook() = 0;       // everything else
  bool WantsKey(int qtKey, int qtModifiers) const override;

 private:
  std::unique_ptr<Data> x_;
};

}  // namespace fw
