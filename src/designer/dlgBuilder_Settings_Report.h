// dlgBuilder_Settings_Report: "Formular - Einstellungen", the modal dialog
// for the settings of one layout: its descriptive texts, expiry date, paper
// format, orientation, the four page margins in the designer's measuring
// unit and whether added pictures go into a folder of their own.
//
// One shared instance; a caller sets Report and MeasuringUnit and runs it
// through ShowDialog (or Run, which does both and answers DialogResult):
// 1 when OK wrote the controls into the layout, 0 when nothing was written.
// OK stays disabled while the title or the internal name is empty. A margin
// is written back only when its field shows another value than the stored
// margin shown the same way, so confirming without a change keeps every
// margin exact.
#pragma once

#include <cstdint>

#include "controls/infDialog.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Window.h"

class CQVRReport;
class advTabPages;
class chkCheckBox;
class edtDate;
class edtField;
class edtMemoBox;
class edtNumber;
class edtNumber_RD;
class labDescription;
class labLabel;
class lstPopup;
namespace fw {
class PushButton;
class TextEdit;
}  // namespace fw

class dlgBuilder_Settings_Report : public fw::Window, public infDialog {
 public:
  dlgBuilder_Settings_Report();
  ~dlgBuilder_Settings_Report() override;

  // The dialog's one shared instance (a new one after the last closed).
  static dlgBuilder_Settings_Report& Instance();
  // Sets Report and MeasuringUnit on the shared instance, runs it modally
  // and answers DialogResult (1 confirmed, else 0); DialogResult keeps that
  // value for the caller.
  static std::int32_t Run(const fw::Ref<CQVRReport>& report, std::int32_t measuringUnit);

  // Whether the layout's password was changed here (no control edits it).
  bool ebPWD_Changed = false;
  // 1 millimetre, 2 point, 3 inch (any other value: millimetre).
  std::int32_t MeasuringUnit = 1;
  fw::Ref<CQVRReport> Report;

  fw::PushButton& btnOk() const;
  fw::PushButton& btnCancel() const;
  advTabPages& advTabPages1() const;
  labLabel& lblLastChange() const;
  labLabel& lblBez(int index) const;
  edtDate& edtExpiry() const;
  edtMemoBox& edtHint() const;
  edtMemoBox& edtDescription() const;
  edtField& edtTopic() const;
  edtField& edtEdition() const;
  edtField& edtCopyright() const;
  edtField& edtAuthor() const;
  edtField& edtName() const;
  edtField& edtTitle() const;
  lstPopup& lstFormat() const;
  lstPopup& lstOrientation() const;
  edtNumber_RD& edtRight() const;
  edtNumber_RD& edtBottom() const;
  edtNumber_RD& edtTop() const;
  edtNumber_RD& edtleft() const;
  labLabel& lblPictureDescription() const;
  chkCheckBox& chkPict2Folder() const;
  labDescription& labDescription1() const;
  edtField& edtDataSource() const;
  labLabel& lblDataSource() const;

  void btnOk_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
  void edtExpiry_TextChange(fw::TextEdit& sender);
  void edtHint_TextChange(fw::TextEdit& sender);
  void edtDescription_TextChange(fw::TextEdit& sender);
  void edtTopic_TextChange(fw::TextEdit& sender);
  void edtEdition_TextChange(fw::TextEdit& sender);
  void edtCopyright_TextChange(fw::TextEdit& sender);
  void edtAuthor_TextChange(fw::TextEdit& sender);
  void edtName_TextChange(fw::TextEdit& sender);
  void edtTitle_TextChange(fw::TextEdit& sender);
  void lstFormat_OnKeyChanged(lstPopup& sender);
  void lstOrientation_OnKeyChanged(lstPopup& sender);
  void edtRight_OnDataChanged(edtNumber& sender);
  void edtBottom_OnDataChanged(edtNumber& sender);
  void edtTop_OnDataChanged(edtNumber& sender);
  void edtleft_OnDataChanged(edtNumber& sender);
  void chkPict2Folder_OnChange(chkCheckBox& sender);
  void edtDataSource_TextChange(fw::TextEdit& sender);

  void InitStrings();
  // -1 without a layout (the window closes unseen), else 3.
  std::int32_t Load() override;

 private:
  void InitPages();
  void InitPopUps();
  void LoadData();
  void PropertyChanged();
  bool SaveData();
  // A stored margin (points) in the dialog's unit.
  double MarginInUnit(double points) const;
  // The field's value in points when the field shows another value than the
  // stored margin shown the same way; else the stored margin itself.
  double MarginFromField(edtNumber_RD& field, double storedPoints) const;

  bool ebInit = false;
  fw::String esPWD;
};
