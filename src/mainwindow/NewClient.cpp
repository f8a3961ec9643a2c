/*
 * Lets the user pick a client and hands it to the document workspace, for a new document together
 * with a type, a number and a date. The constructor builds the form from two tables and Event_Open
 * fills the client list; ShowWahl then uncovers the controls for a new document. A change of type
 * looks up the next number, a change of date only rewrites the year in it. OK and Return in the
 * list both end in SetClient, which reads the flags NewDoc and Fraechter to decide what
 * NewDocument is told; ShowWahl does not set them, so they have to be set before the user
 * confirms.
 */
#include "mainwindow/NewClient.h"

#include "data/DatabaseRoutines.h"
#include "runtime/ZOVShared.h"
#include "calendar/ShowDatePicker.h"
#include "common/DateTexts.h"
#include "runtime/MessageBox.h"
#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "controls/DWSearchField.h"
#include "controls/PSButton.h"
#include "documents/Dokucontrol.h"
#include "fw/ComboBox.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "mainwindow/Invoiceform.h"
#include "registry/Listencontrol.h"

namespace {

// The first column is the name under which the accessors and the handler table find a control, so
// the three must agree. The controls for type, number and date start invisible: when only a client
// is chosen, the header, the list and the two buttons are all that shows.
const fw::ControlSpec kControls[] = {
    {"lbTyp", -1, "Label", nullptr, 0, 29, 83, 182, 20, "LT", 0, "Neues Dokument vom Typ:", {{"Visible", false}}},
    {"cboTyp", -1, "ComboBox", nullptr, 0, 232, 77, 228, 26, "LT", 1, "",
     {{"Visible", false},
      {"Bold", true},
      {"AutoComplete", true},
      {"HelpTag",
       "Hier wird der Dokumenttyp festegelegt (Rechnung, Lieferschein usw.) falls ein neuer eingegeben wird, wird "
       "dieser Typ neu erzeugt! (z.B. Strom, Spesen... usw.)"}}},
    {"lbNummer", -1, "Label", nullptr, 0, 520, 83, 147, 20, "LT", 2, "fortlaufende Nummer:", {{"Visible", false}}},
    {"txNummer", -1, "TextField", nullptr, 0, 671, 82, 80, 22, "LT", 3, "",
     {{"Visible", false},
      {"HelpTag",
       "Die hier angegebene Nummer wird automatisch bei der nächsten Eingabe um eins erhöht, d.h. die Nummer ist die "
       "fortlaufende Nummer!"}}},
    {"Header", -1, "ActionBar", nullptr, 0, 0, 0, 887, 51, "LTR", 4, nullptr,
     {{"HeaderText", ""},
      {"HeaderCenter", true},
      {"Border", true},
      {"Typ", 1},
      {"NextX", 5},
      {"HeaderTextHeight", 14},
      {"RowTextHeight", 0},
      {"Flat", false},
      {"Resizeable", false},
      {"ActionBar", false},
      {"AcceptFocus", false}}},
    {"Controlneu", -1, "Listencontrol", nullptr, 0, 29, 150, 814, 312, "LTRB", 5, nullptr, {}},
    {"btnOK", -1, "PushButton", nullptr, 0, 743, 469, 106, 20, "RB", 6, "OK", {}},
    {"btnClose", -1, "PushButton", nullptr, 0, 607, 469, 124, 20, "RB", 7, "Abbrechen", {{"Cancel", true}}},
    {"lbDatum", -1, "Label", nullptr, 0, 29, 118, 182, 20, "LT", 8, "Datum des Dokumentes", {{"Visible", false}}},
    {"txtDatum", -1, "TextField", nullptr, 0, 232, 116, 96, 22, "LT", 9, "", {{"Visible", false}}},
    {"pKalender", -1, "PSButton", nullptr, 0, 360, 118, 100, 18, "LT", 10, "Kalender",
     {{"Visible", false}, {"ButtonStyle", 0}, {"AcceptFocus", false}}},
    // Under the number: why the dialog proposes none.
    {"lbNummerFehlt", -1, "Label", nullptr, 0, 520, 118, 323, 20, "LT", 11, "", {{"Visible", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(cboTyp, KeyDown, &NewClient::cboTyp_KeyDown),
    FW_ON(cboTyp, Change, &NewClient::cboTyp_Change),
    FW_ON(Controlneu, Commandkey, &NewClient::Controlneu_Commandkey),
    FW_ON(btnOK, Action, &NewClient::btnOK_Action),
    FW_ON(btnClose, Action, &NewClient::btnClose_Action),
    FW_ON(pKalender, Action, &NewClient::pKalender_Action),
    FW_ON(txtDatum, TextChange, &NewClient::txtDatum_TextChange),
    FW_ON_SELF(Paint, &NewClient::Event_Paint),
};


}  // namespace

// The size is set before the form is built, as the table's positions are meant for 887 by 509: the
// header is 887 wide, and the buttons end at 469 + 20 = 489, 20 above the bottom edge.
NewClient::NewClient() {
  SetTitle("Kunden suchen/eingeben/bearbeiten");
  SetWidth(887);
  SetHeight(509);
  SetMinWidth(64);
  SetMinHeight(64);
  SetFrame(8);
  SetResizeable(true);
  SetHasBackColor(true);
  SetBackColor(fw::Color::RGB(255, 255, 255));
  SetVisible(false);
  fw::BuildForm(*this, kControls, kHandlers);
}

NewClient::~NewClient() = default;

fw::Label& NewClient::lbTyp() const { return Get<fw::Label>("lbTyp"); }
fw::ComboBox& NewClient::cboTyp() const { return Get<fw::ComboBox>("cboTyp"); }
fw::Label& NewClient::lbNummer() const { return Get<fw::Label>("lbNummer"); }
fw::TextField& NewClient::txNummer() const { return Get<fw::TextField>("txNummer"); }
ActionBar& NewClient::Header() const { return Get<ActionBar>("Header"); }
Listencontrol& NewClient::Controlneu() const { return Get<Listencontrol>("Controlneu"); }
fw::PushButton& NewClient::btnOK() const { return Get<fw::PushButton>("btnOK"); }
fw::PushButton& NewClient::btnClose() const { return Get<fw::PushButton>("btnClose"); }
fw::Label& NewClient::lbDatum() const { return Get<fw::Label>("lbDatum"); }
fw::TextField& NewClient::txtDatum() const { return Get<fw::TextField>("txtDatum"); }
PSButton& NewClient::pKalender() const { return Get<PSButton>("pKalender"); }
fw::Label& NewClient::lbNummerFehlt() const { return Get<fw::Label>("lbNummerFehlt"); }

void NewClient::Event_Open() {
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
  txtDatum().SetText(DateToText(fw::New<fw::Date>()));
  Listencontrol& list = Controlneu();
  list.AddTitlelist("ID,Name,Adresse,Handy,Code,", "40,,,100,50,0");
  list.LoadListe("Clients", "ID,Name,Adresse,Handy,Code", false, "", "1");
  if (list.Liste().ListCount() == 0) {
    ShowWarningBox("Achtung!",
                   fw::String("Es sind keine Kunden bzw. Personen oder Firmen vorhanden, daher steht keine Auswahl "
                              "zur Verfügung!") +
                       fw::EndOfLine +
                       "Gehen sie rechts unter Kunden/Personen und geben sie einen Kunden (Person, Firma) ein!",
                   "", nullptr);
    // This blocks only the button. Return in the list calls SetClient directly, which therefore
    // checks for a client itself.
    btnOK().SetEnabled(false);
  }
  // The only client is shown chosen: OK takes the marked row, and only it.
  if (list.Liste().ListCount() == 1) list.Liste().SetListIndex(0);
  list.Seachfieldfocus();
}

void NewClient::Event_Paint(fw::Window&, fw::Graphics& g) {
  g.SetForeColor(fw::Color::RGB(255, 255, 255));
  g.FillRect(0, 0, Width(), Height());
}

// Turns the plain client chooser into the dialog for a new document. Without a database the type
// list is not loaded, but the type passed in is still shown.
void NewClient::ShowWahl(const fw::String& type) {
  SetTitle("Neues Dokument erstellen für ausgewählten Kunden");
  Header().SetHeaderText("Neues Dokument");
  for (fw::RectControl* c : std::initializer_list<fw::RectControl*>{&lbTyp(), &cboTyp(), &lbNummer(), &txNummer(),
                                                                    &lbDatum(), &txtDatum(), &pKalender()})
    c->SetVisible(true);
  if (ZOVShared::DataDB) LoadDocTypePopup(cboTyp());
  cboTyp().SetText(type);
  // An empty type proposes nothing yet; choosing one later gets its number through cboTyp_Change,
  // typing one and pressing Return through cboTyp_KeyDown.
  if (!cboTyp().Text().IsEmpty()) ShowNextNumber();
}

// Proposes the next number for the type shown, replacing whatever stood in the field. The message
// is hidden first, so that one from an earlier failure does not stay beside a good number.
void NewClient::ShowNextNumber() {
  lbNummerFehlt().SetVisible(false);
  const fw::String type = cboTyp().Text();
  if (fw::Trim(type).IsEmpty() || !ZOVShared::DataDB) {
    txNummer().SetText("");
    return;
  }
  // Read only when no number came back, to tell a busy database from any other failure.
  int failedCode = 0;
  const std::int32_t next = NextNumber(type, failedCode);
  if (next <= 0) {
    // No number could be read (its box has said why): none is proposed,
    // never a 0. With the field empty, OK numbers the document as it is
    // stored, so nothing is lost once the database is free.
    txNummer().SetText("");
    lbNummerFehlt().SetText(ZOVShared::IsDatabaseBusy(failedCode)
                                ? "Datenbank belegt: Nummer wird mit OK vergeben"
                                : "Die Nummer konnte nicht gelesen werden.");
    lbNummerFehlt().SetVisible(true);
    return;
  }
  // In the form the document will be stored with ("2026/1" for an offer).
  txNummer().SetText(DocumentNumberText(type, next, ProposedDate()->Year()));
}

// Gives today's date when the field is blank or cannot be read, so callers can take the year
// without a check, even while a date is half typed.
fw::Ref<fw::Date> NewClient::ProposedDate() const {
  fw::Ref<fw::Date> date;
  const fw::String text = txtDatum().Text();
  if (fw::Trim(text).IsEmpty() || !fw::ParseDate(text, date) || !date) date = fw::New<fw::Date>();
  return date;
}

// With "2026/1" shown and a date in 2027 entered, the running number 1 is kept and the text
// becomes "2027/1". The number comes from the field and not from the database, so one typed by the
// user survives as well.
void NewClient::txtDatum_TextChange(fw::TextEdit&) {
  // The year of an offer's number follows the document's date.
  const fw::String shown = txNummer().Text();
  // A number without a slash carries no year, and an empty field has nothing to rewrite.
  if (fw::InStr(shown, "/") == 0) return;
  txNummer().SetText(DocumentNumberText(cboTyp().Text(), RunningNumberOf(shown), ProposedDate()->Year()));
}

// Return settles the type and moves on to the client search; other keys pass through untouched.
bool NewClient::cboTyp_KeyDown(fw::RectControl&, const fw::String& key) {
  if (fw::Asc(key) == 13) {
    // A type of the list (letter case aside) is chosen by the box's own
    // Return: chosen here first, its Change looks the number up, once.
    fw::ComboBox& box = cboTyp();
    // Stays -1 when the text is a new type that the list does not hold.
    int listed = -1;
    for (int i = 0; i < box.ListCount() && listed < 0; ++i)
      if (box.List(i) == box.Text()) listed = i;
    // Choosing the row raises Change, which already calls ShowNextNumber; calling it here too
    // would look the number up twice. A new type, or a row that is already chosen, needs the
    // direct call.
    if (listed >= 0 && listed != box.ListIndex()) box.SetListIndex(listed);
    else ShowNextNumber();
    Controlneu().Seachfieldfocus();
  }
  // False leaves the key to the box too, so ordinary typing keeps working.
  return false;
}

void NewClient::cboTyp_Change(fw::ComboBox&) { ShowNextNumber(); }

void NewClient::Controlneu_Commandkey(Listencontrol&, std::int32_t key) {
  if (key == 13) SetClient();
}

void NewClient::btnOK_Action(fw::PushButton&) { SetClient(); }

void NewClient::btnClose_Action(fw::PushButton&) { Close(); }

// The picker opens at the button's lower left corner, in window coordinates 360 across and 118 +
// 18 = 136 down. An empty result leaves the date as it was.
void NewClient::pKalender_Action(PSButton& sender) {
  fw::String picked = ShowDatePicker(Left() + sender.Left(), Top() + sender.Top() + sender.Height());
  if (!picked.IsEmpty()) txtDatum().SetText(picked);
}

// Loads the marked client and passes it on. The window closes only after NewDocument was called;
// without a database, on a read error or without a client it stays open for another try.
void NewClient::SetClient() {
  // Only the client the user chose: the marked row (the search marks the
  // first one its text begins), never a row that is merely first or alone.
  const std::int64_t number = static_cast<std::int64_t>(fw::Val(Controlneu().ReadID()));
  if (!ZOVShared::DataDB) return;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  const fw::String id = fw::Str(number);
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Clients WHERE ID = ?", id);
  // A failed query is reported before the test for a missing client, so that a database error is
  // not shown as "Kein Kunde gefunden".
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(false);
    return;
  }
  // A row without an ID reads as 0, which is never taken as a client.
  if (number <= 0 || rs->EOF()) {
    // Nothing is made; the search text stays for the next try.
    const fw::String typed = fw::Trim(Controlneu().dsearch().Text());
    ShowInfoBox("Kein Kunde gefunden",
                typed.IsEmpty() ? fw::String("Es ist kein Kunde ausgewählt.")
                                : "Kein Kunde gefunden für \"" + typed + "\".",
                "Bitte wählen Sie einen Kunden in der Liste aus.", this);
    Controlneu().Seachfieldfocus();
    return;
  }
  // A column the table lacks gives an empty text instead of a nil field being used.
  auto column = [&](const char* name) {
    fw::Ref<fw::DatabaseField> f = rs->Field(name);
    return f ? f->StringValue() : fw::String();
  };
  // Four lines, empty ones kept.
  const fw::String clientText = column("Name") + fw::EndOfLine + column("Adresse") + fw::EndOfLine +
                                column("Adresse2") + fw::EndOfLine + column("Adresse3");
  // Instance makes the main window if none is open, where Current would give nullptr.
  Dokucontrol& doks = Invoiceform::Instance().Doks();
  // NewDoc is tested first and wins if both flags are set.
  if (NewDoc) {
    fw::Ref<fw::Date> date;
    const fw::String text = txtDatum().Text();
    // The same test as in ProposedDate, repeated because the user is told here that today's date
    // was put in place of the text. The document is still created after the box.
    if (fw::Trim(text).IsEmpty() || !fw::ParseDate(text, date) || !date) {
      date = fw::New<fw::Date>();
      ShowErrorBox("Fehler", "Fehler bei Datum - kontrollieren!!", nullptr);
    }
    // The running number of the text shown ("2026/1" is number 1).
    const std::int32_t docNumber = RunningNumberOf(txNummer().Text());
    doks.NewDocument(id, clientText, false, true, docNumber, date, cboTyp().Text());
  } else if (Fraechter) {
    // The two remaining cases pass number 0, no date and no type; they differ only in the third
    // argument.
    doks.NewDocument(id, clientText, true, false, 0, nullptr, "");
  } else {
    doks.NewDocument(id, clientText, false, false, 0, nullptr, "");
  }
  Close();
}
