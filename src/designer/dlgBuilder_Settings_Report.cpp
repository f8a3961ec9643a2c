/*
 * Edits a report's texts, expiry date, paper format, orientation, margins and picture folder
 * choice in a modal dialog with three tab pages. Run puts the report and measuring unit on the
 * shared instance and shows it; Load then fills the controls with change handling held off by
 * ebInit. After that the change handlers lead to PropertyChanged, which only decides whether OK is
 * enabled. The report's settings are written together by SaveData when OK is pressed, so Cancel
 * has nothing to undo. Margins are converted on the way in and out, with a check that keeps
 * untouched ones from being rounded.
 */
#include "designer/dlgBuilder_Settings_Report.h"

#include "common/DateNumberFormat.h"
#include "controls/DialogRoutines.h"
#include "controls/advTabPages.h"
#include "controls/chkCheckBox.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "controls/labDescription.h"
#include "controls/labLabel.h"
#include "controls/lstPopup.h"
#include "designer/edtField_RD.h"
#include "fw/Color.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// Initial text for the table only; InitStrings replaces it during Load, so a change to the wording
// the user sees belongs there.
constexpr const char* kPictureText =
    "Bilder, die Sie zum Formular hinzufügen, werden in einen separaten Unterordner mit Namen "
    "„[Formularname] Bilder“ oder in den gleichen Ordner kopiert, in welchem das Formular liegt.\r\r"
    "Legen Sie hier fest, ob die Bilder in einen separaten Ordner kopiert werden sollen.\r"
    "Wir empfehlen das Kopieren in den separaten Ordner.";

#define MARGIN_PROPS {{"Digits", -2}, {"StepValue", 1}}

// Names and indexes here are the keys by which the accessors below find the controls. The lblBez
// labels share one name and are told apart by index, 0 to 16, running on across the pages;
// InitStrings addresses 0, 1 and 11 by number, so renumbering must be carried over there. Controls
// on the tab pages carry page numbers 1 to 3, while InitPages counts the captions from 0.
const fw::ControlSpec kControls[] = {
    {"btnOk", -1, "PushButton", nullptr, 0, 271, 370, 80, 24, "", 2, "Untitled", {{"Default", true}}},
    {"btnCancel", -1, "PushButton", nullptr, 0, 179, 370, 80, 24, "", 1, "Untitled", {}},
    {"advTabPages1", -1, "advTabPages", nullptr, 0, 10, 10, 445, 339, "", 0, nullptr,
     {{"PanelCount", 3}, {"Captions", "Allgemeines\rSeitenformat\rBilder"}, {"Value", 0}}},
    // Page 1, "Allgemeines".
    {"lblBez", 0, "labLabel", "advTabPages1", 1, 20, 55, 90, 20, "", 0, "Titel:", {}},
    {"edtTitle", -1, "edtField", "advTabPages1", 1, 115, 55, 105, 20, "", 1, nullptr, {}},
    {"lblBez", 1, "labLabel", "advTabPages1", 1, 235, 55, 90, 20, "", 2, "Interner Name:", {}},
    {"edtName", -1, "edtField", "advTabPages1", 1, 330, 55, 105, 20, "", 3, nullptr, {}},
    {"lblBez", 2, "labLabel", "advTabPages1", 1, 20, 80, 90, 20, "", 4, "Autor:", {}},
    {"edtAuthor", -1, "edtField", "advTabPages1", 1, 115, 80, 105, 20, "", 5, nullptr, {}},
    {"lblBez", 3, "labLabel", "advTabPages1", 1, 235, 80, 90, 20, "", 6, "Copyright:", {}},
    {"edtCopyright", -1, "edtField", "advTabPages1", 1, 330, 80, 105, 20, "", 7, nullptr, {}},
    {"lblBez", 4, "labLabel", "advTabPages1", 1, 20, 105, 90, 20, "", 8, "Ausgabe:", {}},
    {"edtEdition", -1, "edtField", "advTabPages1", 1, 115, 105, 105, 20, "", 9, nullptr, {}},
    {"lblBez", 5, "labLabel", "advTabPages1", 1, 235, 105, 90, 20, "", 10, "Thema:", {}},
    {"edtTopic", -1, "edtField", "advTabPages1", 1, 330, 105, 105, 20, "", 11, nullptr, {}},
    {"lblBez", 6, "labLabel", "advTabPages1", 1, 20, 130, 90, 20, "", 12, "Gültig bis:", {}},
    {"edtExpiry", -1, "edtDate", "advTabPages1", 1, 115, 130, 105, 20, "", 13, nullptr, {}},
    {"lblBez", 7, "labLabel", "advTabPages1", 1, 235, 130, 90, 20, "", 14, "geändert am:", {}},
    {"lblLastChange", -1, "labLabel", "advTabPages1", 1, 330, 130, 105, 20, "", 15, "<date>", {{"TextAlign", 2}}},
    {"lblBez", 8, "labLabel", "advTabPages1", 1, 20, 170, 90, 20, "", 16, "Beschreibung:", {}},
    {"edtDescription", -1, "edtMemoBox", "advTabPages1", 1, 115, 170, 320, 60, "", 17, nullptr, {}},
    {"lblBez", 9, "labLabel", "advTabPages1", 1, 20, 250, 90, 20, "", 18, "Hinweis:", {}},
    {"edtHint", -1, "edtMemoBox", "advTabPages1", 1, 115, 250, 320, 60, "", 19, nullptr, {}},
    {"edtDataSource", -1, "edtField", "advTabPages1", 1, 115, 322, 320, 20, "", 20, nullptr, {}},
    {"lblDataSource", -1, "labLabel", "advTabPages1", 1, 20, 322, 90, 20, "", 21, "Datenquelle:", {}},
    // Page 2, "Seitenformat".
    {"lblBez", 10, "labLabel", "advTabPages1", 2, 20, 55, 105, 20, "", 0, " Papierformat:", {}},
    {"lstFormat", -1, "lstPopup", "advTabPages1", 2, 135, 55, 220, 20, "", 1, nullptr, {}},
    {"lblBez", 11, "labLabel", "advTabPages1", 2, 20, 80, 105, 20, "", 2, " Ausrichtung:", {}},
    {"lstOrientation", -1, "lstPopup", "advTabPages1", 2, 135, 80, 220, 20, "", 3, nullptr, {}},
    {"lblBez", 12, "labLabel", "advTabPages1", 2, 20, 120, 105, 20, "", 4, " Seitenränder", {}},
    {"lblBez", 13, "labLabel", "advTabPages1", 2, 135, 120, 80, 20, "", 5, " Oben:", {}},
    {"edtTop", -1, "edtNumber_RD", "advTabPages1", 2, 220, 120, 135, 20, "", 6, nullptr, MARGIN_PROPS},
    {"lblBez", 14, "labLabel", "advTabPages1", 2, 135, 145, 80, 20, "", 7, " Links:", {}},
    {"edtleft", -1, "edtNumber_RD", "advTabPages1", 2, 220, 145, 135, 20, "", 8, nullptr, MARGIN_PROPS},
    {"lblBez", 15, "labLabel", "advTabPages1", 2, 135, 170, 80, 20, "", 9, " Unten:", {}},
    {"edtBottom", -1, "edtNumber_RD", "advTabPages1", 2, 220, 170, 135, 20, "", 10, nullptr, MARGIN_PROPS},
    {"lblBez", 16, "labLabel", "advTabPages1", 2, 135, 195, 80, 20, "", 11, " Rechts:", {}},
    {"edtRight", -1, "edtNumber_RD", "advTabPages1", 2, 220, 195, 135, 20, "", 12, nullptr, MARGIN_PROPS},
    // Page 3, "Bilder".
    {"lblPictureDescription", -1, "labLabel", "advTabPages1", 3, 20, 55, 425, 125, "", 0, kPictureText,
     {{"Multiline", true}}},
    {"chkPict2Folder", -1, "chkCheckBox", "advTabPages1", 3, 20, 192, 425, 20, "", 1,
     " Bilder in einen separaten Ordner kopieren", {}},
    {"labDescription1", -1, "labDescription", "advTabPages1", 3, 20, 224, 425, 111, "", 2,
     "Bitte denken Sie daran, wenn Sie das Formular weitergeben auch die Bilder bzw. den Ordner mit den "
     "Bildern weiterzugeben.",
     {{"Multiline", true}}},
};

#undef MARGIN_PROPS

using D = dlgBuilder_Settings_Report;
const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOk, Action, &D::btnOk_Action),
    FW_ON(btnCancel, Action, &D::btnCancel_Action),
    FW_ON(edtExpiry, TextChange, &D::edtExpiry_TextChange),
    FW_ON(edtHint, TextChange, &D::edtHint_TextChange),
    FW_ON(edtDescription, TextChange, &D::edtDescription_TextChange),
    FW_ON(edtTopic, TextChange, &D::edtTopic_TextChange),
    FW_ON(edtEdition, TextChange, &D::edtEdition_TextChange),
    FW_ON(edtCopyright, TextChange, &D::edtCopyright_TextChange),
    FW_ON(edtAuthor, TextChange, &D::edtAuthor_TextChange),
    FW_ON(edtName, TextChange, &D::edtName_TextChange),
    FW_ON(edtTitle, TextChange, &D::edtTitle_TextChange),
    FW_ON(lstFormat, OnKeyChanged, &D::lstFormat_OnKeyChanged),
    FW_ON(lstOrientation, OnKeyChanged, &D::lstOrientation_OnKeyChanged),
    FW_ON(edtRight, OnDataChanged, &D::edtRight_OnDataChanged),
    FW_ON(edtBottom, OnDataChanged, &D::edtBottom_OnDataChanged),
    FW_ON(edtTop, OnDataChanged, &D::edtTop_OnDataChanged),
    FW_ON(edtleft, OnDataChanged, &D::edtleft_OnDataChanged),
    FW_ON(chkPict2Folder, OnChange, &D::chkPict2Folder_OnChange),
    FW_ON(edtDataSource, TextChange, &D::edtDataSource_TextChange),
};

}  // namespace

dlgBuilder_Settings_Report::dlgBuilder_Settings_Report() {
  SetTitle("Formular - Einstellungen");
  SetWidth(465);
  SetHeight(400);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers, false);
}

dlgBuilder_Settings_Report::~dlgBuilder_Settings_Report() = default;

dlgBuilder_Settings_Report& dlgBuilder_Settings_Report::Instance() {
  return fw::Shared<dlgBuilder_Settings_Report>();
}

std::int32_t dlgBuilder_Settings_Report::Run(const fw::Ref<CQVRReport>& report, std::int32_t measuringUnit) {
  dlgBuilder_Settings_Report& dlg = Instance();
  // Holds the shared instance until Run returns, so closing the window cannot destroy it while
  // ShowDialog is still working on it.
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  dlg.Report = report;
  dlg.MeasuringUnit = measuringUnit;
  ShowDialog(&dlg, 0, nullptr);
  return DialogResult;
}

// Each accessor looks its control up by name, so a name changed in kControls has to change here
// and in kHandlers as well.
fw::PushButton& D::btnOk() const { return Get<fw::PushButton>("btnOk"); }
fw::PushButton& D::btnCancel() const { return Get<fw::PushButton>("btnCancel"); }
advTabPages& D::advTabPages1() const { return Get<advTabPages>("advTabPages1"); }
labLabel& D::lblLastChange() const { return Get<labLabel>("lblLastChange"); }
labLabel& D::lblBez(int index) const { return Get<labLabel>("lblBez", index); }
edtDate& D::edtExpiry() const { return Get<edtDate>("edtExpiry"); }
edtMemoBox& D::edtHint() const { return Get<edtMemoBox>("edtHint"); }
edtMemoBox& D::edtDescription() const { return Get<edtMemoBox>("edtDescription"); }
edtField& D::edtTopic() const { return Get<edtField>("edtTopic"); }
edtField& D::edtEdition() const { return Get<edtField>("edtEdition"); }
edtField& D::edtCopyright() const { return Get<edtField>("edtCopyright"); }
edtField& D::edtAuthor() const { return Get<edtField>("edtAuthor"); }
edtField& D::edtName() const { return Get<edtField>("edtName"); }
edtField& D::edtTitle() const { return Get<edtField>("edtTitle"); }
lstPopup& D::lstFormat() const { return Get<lstPopup>("lstFormat"); }
lstPopup& D::lstOrientation() const { return Get<lstPopup>("lstOrientation"); }
edtNumber_RD& D::edtRight() const { return Get<edtNumber_RD>("edtRight"); }
edtNumber_RD& D::edtBottom() const { return Get<edtNumber_RD>("edtBottom"); }
edtNumber_RD& D::edtTop() const { return Get<edtNumber_RD>("edtTop"); }
edtNumber_RD& D::edtleft() const { return Get<edtNumber_RD>("edtleft"); }
labLabel& D::lblPictureDescription() const { return Get<labLabel>("lblPictureDescription"); }
chkCheckBox& D::chkPict2Folder() const { return Get<chkCheckBox>("chkPict2Folder"); }
labDescription& D::labDescription1() const { return Get<labDescription>("labDescription1"); }
edtField& D::edtDataSource() const { return Get<edtField>("edtDataSource"); }
labLabel& D::lblDataSource() const { return Get<labLabel>("lblDataSource"); }

std::int32_t D::Load() {
  if (!Report) return -1;
  int startTab = 0;
  // A report with a title is treated as an existing one and starts on tab 1; an empty title means
  // a new form, which starts on tab 0, where title and name are entered.
  if (!Report->Title.IsEmpty()) {
    SetTitle("Einstellungen - " + Report->Title);
    startTab = 1;
  } else {
    SetTitle("Neues Formular");
  }
  btnOk().SetEnabled(false);
  // Filling the controls may raise their change events; with ebInit set, PropertyChanged ignores
  // them. InitPopUps has to precede LoadData, which selects entries by key in the lists it fills.
  ebInit = true;
  InitPages();
  InitPopUps();
  InitStrings();
  LoadData();
  ebInit = false;
  advTabPages1().SetValue(startTab);
  // One evaluation after loading sets OK's state from the loaded texts: a report that has both
  // title and name can be confirmed at once, a new one not until both are typed.
  PropertyChanged();
  return 3;
}

void D::InitPages() {
  advTabPages1().SetCaption(0, "Allgemeines");
  advTabPages1().SetCaption(1, "Seitenformat");
  advTabPages1().SetCaption(2, "Bilder");
}

// The key of each entry is the code exchanged with the report: LoadData selects by Get_PaperFormat
// and Get_PageOrientation, and SaveData passes the chosen keys to Page_Setup. A caption can change
// without touching stored reports, a key cannot. The first entries, A4 and Hochformat, are
// preselected before LoadData looks for the report's own.
void D::InitPopUps() {
  lstPopup& format = lstFormat();
  format.Data_Clear();
  format.Data_Add("A4", fw::Variant(4));
  format.Data_Add("A5", fw::Variant(5));
  format.Data_Add("Letter", fw::Variant(10));
  format.Sel_First();
  lstPopup& orientation = lstOrientation();
  orientation.Data_Clear();
  orientation.Data_Add("Hochformat", fw::Variant(2));
  orientation.Data_Add("Querformat", fw::Variant(1));
  orientation.Sel_First();
}

void D::InitStrings() {
  fw::String text =
      "Bilder, die Sie zum Formular hinzufügen, werden in einen separaten Unterordner mit Namen \""
      "[Formularname] *Bilder*\" oder in den gleichen Ordner kopiert, in welchem das Formular liegt."
      "#10#13#10#13Legen Sie hier fest, ob die Bilder in einen separaten Ordner kopiert werden sollen.\r\n"
      "Wir empfehlen das Kopieren in den separaten Ordner.";
  // Each "#10#13" becomes one line end, so the doubled mark leaves an empty line between the
  // paragraphs. The marks are plain characters in the literal, not control codes, and would show
  // up in the label if this step were dropped.
  text = fw::ReplaceAllExact(text, "#10#13", fw::EndOfLine);
  text = fw::ReplaceAllExact(text, "\r\n", fw::EndOfLine);
  text = fw::ReplaceAllExact(text, "*Bilder*", "Bilder");
  lblPictureDescription().SetText(text);
  // Labels 0 and 1 belong to title and internal name, the two fields that must be filled before OK
  // is enabled.
  lblBez(0).SetBold(true);
  lblBez(1).SetBold(true);
  lblBez(11).SetText(fw::LTrim(lblBez(11).Text()));
}

// Counterpart of the conversion in MarginFromField; both must branch on the same unit codes. The
// value is in points although the report's accessors say Pixel, so unit 2 passes it through, and
// every code other than 2 and 3 is treated as millimetres.
double D::MarginInUnit(double points) const {
  if (MeasuringUnit == 2) return points;
  if (MeasuringUnit == 3) return pg::PixelToInch(points);
  return pg::PixelToMM(points);
}

void D::LoadData() {
  if (!Report) return;
  edtTitle().SetText(Report->Title);
  edtName().SetText(Report->Name);
  edtAuthor().SetText(Report->Author);
  edtCopyright().SetText(Report->Copyright);
  edtEdition().SetText(Report->Edition);
  edtTopic().SetText(Report->Topic);
  edtExpiry().SetData_AsDate(Report->Expirydate);
  // A missing timestamp or one of zero seconds leaves the label empty instead of showing a
  // formatted date.
  const bool hasChange = Report->Mod_Timestamp && Report->Mod_Timestamp->TotalSeconds() > 0;
  lblLastChange().SetText(hasChange ? FormatDate(Report->Mod_Timestamp, "") : fw::String());
  edtDescription().SetText(Report->Description);
  edtHint().SetText(Report->Hint);
  lstFormat().Sel_Key(fw::Variant(Report->Get_PaperFormat()), 0);
  lstOrientation().Sel_Key(fw::Variant(Report->Get_PageOrientation()), 0);
  chkPict2Folder().SetValue(Report->PictureInFolder);
  // The text shown may carry fewer decimals than the stored margin, which is why SaveData goes
  // through MarginFromField instead of simply converting the field's value back.
  edtleft().SetData_AsFloat(MarginInUnit(Report->BorderLeft_Pixel()));
  edtRight().SetData_AsFloat(MarginInUnit(Report->BorderRight_Pixel()));
  edtTop().SetData_AsFloat(MarginInUnit(Report->BorderTop_Pixel()));
  edtBottom().SetData_AsFloat(MarginInUnit(Report->BorderBottom_Pixel()));
  edtDataSource().SetText(Report->Datasource);
  esPWD = Report->PWD;
  ebPWD_Changed = false;
}

void D::PropertyChanged() {
  if (ebInit) return;
  // Only emptiness counts here: OK is not tied to an actual change, and the state is recomputed on
  // each call, so clearing the title disables the button again.
  btnOk().SetEnabled(!edtName().Text().IsEmpty() && !edtTitle().Text().IsEmpty());
}

double D::MarginFromField(edtNumber_RD& field, double storedPoints) const {
  // Reading rewrites the text in the field's format; the stored margin
  // formatted the same way reads the same in an untouched field, and then
  // the margin keeps its exact value.
  const double shown = field.Data_AsFloat();
  // Suppose a stored margin comes to 10.004 mm and the field shows it with two decimals: the text
  // matches the formatted stored value, and the exact points come back. Typing 12 breaks the
  // match, and 12 is converted instead. A typed value that formats like the stored one also keeps
  // the stored margin.
  if (FormatNumber(MarginInUnit(storedPoints), field.Digits()) == field.Text()) return storedPoints;
  if (MeasuringUnit == 2) return shown;
  if (MeasuringUnit == 3) return pg::InchToPixel(shown);
  return pg::MMToPixel(shown);
}

bool D::SaveData() {
  if (!Report) return true;
  Report->Title = edtTitle().Text();
  Report->Name = edtName().Text();
  Report->Author = edtAuthor().Text();
  Report->Copyright = edtCopyright().Text();
  Report->Edition = edtEdition().Text();
  Report->Topic = edtTopic().Text();
  Report->Expirydate = edtExpiry().Data_AsDate();
  Report->Description = edtDescription().Text();
  Report->Hint = edtHint().Text();
  Report->PictureInFolder = chkPict2Folder().Value();
  // Orientation comes first, then paper format; both are integer codes, so swapped arguments would
  // be easy to miss. For A4 in Hochformat the call gets 2 and 4.
  Report->Page_Setup(lstOrientation().Data_Key(-1).IntegerValue(), lstFormat().Data_Key(-1).IntegerValue());
  // All four margins are worked out against the stored values before the single call that replaces
  // them. That call takes left, right, top, bottom, not the order top, left, bottom, right in
  // which the fields stand on the page.
  const double left = MarginFromField(edtleft(), Report->BorderLeft_Pixel());
  const double right = MarginFromField(edtRight(), Report->BorderRight_Pixel());
  const double top = MarginFromField(edtTop(), Report->BorderTop_Pixel());
  const double bottom = MarginFromField(edtBottom(), Report->BorderBottom_Pixel());
  Report->Set_BorderWidth_Pixel(left, right, top, bottom);
  Report->Datasource = edtDataSource().Text();
  return true;
}

void D::btnOk_Action(fw::PushButton&) {
  if (!SaveData()) return;
  // The result becomes 1 only after SaveData has run; Cancel closes without touching the result or
  // the report.
  DialogResult = 1;
  Close();
}

void D::btnCancel_Action(fw::PushButton&) { Close(); }

void D::edtExpiry_TextChange(fw::TextEdit&) {
  if (!Report) return;
  // Dates are compared through their SQLDate text, with a missing stored date as an empty string,
  // so writing the stored date in another form does not count as a change. Skipping the call
  // leaves OK's state right, as PropertyChanged looks at title and name only.
  const fw::String stored = Report->Expirydate ? Report->Expirydate->SQLDate() : fw::String();
  if (!(edtExpiry().Data_AsDate()->SQLDate() == stored)) PropertyChanged();
}
// Values are not copied to the report as the user types but read from the controls in SaveData. A
// new setting therefore needs lines in LoadData and SaveData besides its handler.
void D::edtHint_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtDescription_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtTopic_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtEdition_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtCopyright_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtAuthor_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtName_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::edtTitle_TextChange(fw::TextEdit&) { PropertyChanged(); }
void D::lstFormat_OnKeyChanged(lstPopup&) { PropertyChanged(); }
void D::lstOrientation_OnKeyChanged(lstPopup&) { PropertyChanged(); }
void D::edtRight_OnDataChanged(edtNumber&) { PropertyChanged(); }
void D::edtBottom_OnDataChanged(edtNumber&) { PropertyChanged(); }
void D::edtTop_OnDataChanged(edtNumber&) { PropertyChanged(); }
void D::edtleft_OnDataChanged(edtNumber&) { PropertyChanged(); }
void D::chkPict2Folder_OnChange(chkCheckBox&) { PropertyChanged(); }
void D::edtDataSource_TextChange(fw::TextEdit&) { PropertyChanged(); }
