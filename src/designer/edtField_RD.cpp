/*
 * Gives three kinds of edit field the same tooltip and clipboard behaviour. RD_FieldSupport does
 * the work on whatever field it is handed; the classes connect it to their mouse events, Edit menu
 * items and properties. Entering saves the help tag and leaving restores it, so the two calls
 * belong together as a pair. The classes differ mainly in the wholeText flag: the text fields pass
 * false, the number field true.
 */
#include "designer/edtField_RD.h"

#include <cmath>

#include "common/EnvironmentUtilities.h"
#include "fw/TextEdit.h"
#include "reports/CQVRPrintElement.h"
#include "reports/modPrintingGlobals.h"

// ---- shared part ------------------------------------------------------------

void RD_FieldSupport::HoverEnter(fw::TextEdit& field) {
  if (!ShowHelptag) return;
  // Saved even when the text fits, because HoverExit writes this value back in either case.
  OldHelpTag = field.HelpTag();
  if (TextTooLong(field)) field.SetHelpTag(field.Text());
}

void RD_FieldSupport::HoverExit(fw::TextEdit& field) {
  if (!ShowHelptag) return;
  field.SetHelpTag(OldHelpTag);
}

// Measures the text with the printing module's width function, using a font object built from the
// field's own font settings.
bool RD_FieldSupport::TextTooLong(fw::TextEdit& field) {
  auto font = fw::New<CQVRFont>();
  font->FontName = field.TextFont();
  // The print font takes whole sizes, so the size is rounded, halves away from zero: 10.5 becomes
  // 11.
  font->FontSize = static_cast<std::int32_t>(std::lround(field.TextSize()));
  font->Bold = field.Bold();
  font->Italic = field.Italic();
  const double width = modPrintingGlobals::f_getStringWidth(field.Text(), font.get(), false);
  // Compares with the full field width and no margin: in a field 100 wide, a text of 100 still
  // fits and one of 101 does not.
  return field.Width() < width;
}

void RD_FieldSupport::ClipCopy(fw::TextEdit& field, bool wholeText) {
  ClipboardCopySelection(wholeText ? field.Text() : field.SelText());
}

void RD_FieldSupport::ClipCut(fw::TextEdit& field, bool wholeText) {
  // The copy must come first, since the next step removes the text it reads.
  ClipCopy(field, wholeText);
  if (wholeText)
    field.SetText("");
  else
    field.SetSelText("");
}

void RD_FieldSupport::ClipPaste(fw::TextEdit& field, bool wholeText) {
  // With wholeText the clipboard replaces the content; otherwise it replaces the selection or,
  // with nothing selected, goes in at the caret.
  const fw::String text = ClipboardPasteSelection();
  if (wholeText)
    field.SetText(text);
  else
    field.SetSelText(text);
}

// ---- edtField_RD -------------------------------------------------------------

edtField_RD::edtField_RD() {
  // The lambdas call virtual methods, so a derived class changes a command by overriding it and
  // need not register a handler again. They hold a plain this and are valid only as long as the
  // field.
  AddMenuHandler("mniEdit_Copy", [this] { return _mniEdit_Copy_Action(); });
  AddMenuHandler("mniEdit_Cut", [this] { return _mniEdit_Cut_Action(); });
  AddMenuHandler("mniEdit_Paste", [this] { return _mniEdit_Paste_Action(); });
}
edtField_RD::~edtField_RD() = default;

void edtField_RD::Event_MouseEnter() { HoverEnter(*this); }
void edtField_RD::Event_MouseExit() { HoverExit(*this); }
bool edtField_RD::TextToLong() { return TextTooLong(*this); }

bool edtField_RD::_mniEdit_Copy_Action() {
  ClipCopy(*this, false);
  return true;
}
bool edtField_RD::_mniEdit_Cut_Action() {
  ClipCut(*this, false);
  return true;
}
bool edtField_RD::_mniEdit_Paste_Action() {
  ClipPaste(*this, false);
  return true;
}

bool edtField_RD::SetProperty(const fw::String& name, const fw::Variant& value) {
  // Takes its own property here and passes other names to the base, whose answer is returned
  // unchanged.
  if (name == "ShowHelptag") {
    ShowHelptag = value.BooleanValue();
    return true;
  }
  return edtField::SetProperty(name, value);
}

// ---- edtArea_RD --------------------------------------------------------------

edtArea_RD::edtArea_RD() {
  AddMenuHandler("mniEdit_Copy", [this] { return _mniEdit_Copy_Action(); });
  AddMenuHandler("mniEdit_Cut", [this] { return _mniEdit_Cut_Action(); });
  AddMenuHandler("mniEdit_Paste", [this] { return _mniEdit_Paste_Action(); });
}
edtArea_RD::~edtArea_RD() = default;

void edtArea_RD::Event_MouseEnter() { HoverEnter(*this); }
void edtArea_RD::Event_MouseExit() { HoverExit(*this); }
bool edtArea_RD::TextToLong() { return TextTooLong(*this); }

bool edtArea_RD::_mniEdit_Copy_Action() {
  // As in the one-line field, only the selection is copied, so a long text is not taken as a whole
  // by accident.
  ClipCopy(*this, false);
  return true;
}
bool edtArea_RD::_mniEdit_Cut_Action() {
  ClipCut(*this, false);
  return true;
}
bool edtArea_RD::_mniEdit_Paste_Action() {
  ClipPaste(*this, false);
  return true;
}

bool edtArea_RD::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "ShowHelptag") {
    ShowHelptag = value.BooleanValue();
    return true;
  }
  return edtMemoBox::SetProperty(name, value);
}

// ---- edtNumber_RD ------------------------------------------------------------

edtNumber_RD::edtNumber_RD() {
  // This class declares an OnOpen of its own that hides the base's, so the base's event needs the
  // qualified name. The base raises its event, Event_OnOpen answers it and then raises the new
  // one.
  edtNumber::OnOpen = [this](edtNumber&) { Event_OnOpen(); };
  AddMenuHandler("mniEdit_Copy", [this] { return _mniEdit_Copy_Action(); });
  AddMenuHandler("mniEdit_Cut", [this] { return _mniEdit_Cut_Action(); });
  AddMenuHandler("mniEdit_Paste", [this] { return _mniEdit_Paste_Action(); });
}
edtNumber_RD::~edtNumber_RD() = default;

void edtNumber_RD::Event_OnOpen() {
  SetEmptyAllowed(false);
  OnOpen(*this);
}

void edtNumber_RD::Event_MouseEnter() { HoverEnter(*this); }
void edtNumber_RD::Event_MouseExit() { HoverExit(*this); }
bool edtNumber_RD::TextToLong() { return TextTooLong(*this); }

bool edtNumber_RD::_mniEdit_Copy_Action() {
  // Passes true: the number is copied whole, whatever part of it is selected.
  ClipCopy(*this, true);
  return true;
}
bool edtNumber_RD::_mniEdit_Cut_Action() {
  ClipCut(*this, true);
  return true;
}
bool edtNumber_RD::_mniEdit_Paste_Action() {
  // Replaces the whole number: pasting "5" over "12" gives "5", never "125".
  ClipPaste(*this, true);
  return true;
}

bool edtNumber_RD::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "ShowHelptag") {
    ShowHelptag = value.BooleanValue();
    return true;
  }
  return edtNumber::SetProperty(name, value);
}
