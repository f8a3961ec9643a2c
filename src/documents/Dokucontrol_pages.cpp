// The handlers of the view's pages: the first state of the pages (lists,
// captions, columns, sub-page bars), the focus moves of the key handlers and
// the small rules of the client, article, express, delivery-note and charts
// pages. The pickers and the map of the client page, the article's prices,
// margins and suppliers, the pictures, the user tables page and the charts'
// selectors have files of their own (Dokucontrol_clients.cpp,
// Dokucontrol_articles.cpp, Dokucontrol_pictures.cpp, Dokucontrol_tables.cpp,
// Dokucontrol_charts.cpp); the express page's keys are in
// Dokucontrol_express.cpp, the delivery-notes list and the invoicing in
// Dokucontrol_delivery.cpp (the document editor's are in
// Dokucontrol_editor.cpp and beside it).
#include "documents/Dokucontrol.h"
#include "documents/Dokucontrol_routines_p.h"

#include <vector>

#include "calendar/Calendar.h"
#include "common/AmountTexts.h"
#include "charts/Chart123Canvas.h"
#include "common/DateNumberFormat.h"
#include "common/DateTexts.h"
#include "controls/ActionBar.h"
#include "controls/DWSearchField.h"
#include "controls/ImageWellex.h"
#include "controls/PSButton.h"
#include "data/DatabaseRoutines.h"
#include "documents/Autocompletebox.h"
#include "fw/BevelButton.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Color.h"
#include "fw/ComboBox.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Timer.h"
#include "fw/Window.h"
#include "reports/TemplatesList.h"
#include "runtime/ZOVShared.h"

using dokucontrol::FocusNext;
using dokucontrol::FocusPrevious;

namespace {

fw::String UpKey() { return fw::Chr(30); }
fw::String DownKey() { return fw::Chr(31); }


// The distinct non-empty values of a column of `Docs`, as the database
// returns them; none without a database. Read through the data folder's
// DistinctDocValues, which reads each column once while nothing changes.
std::vector<fw::String> DistinctDocValues(const char* column) {
  std::vector<fw::String> all, out;
  if (!::DistinctDocValues(column, &all)) return out;
  for (fw::String& v : all)
    if (!v.IsEmpty()) out.push_back(std::move(v));
  return out;
}

// The month popups: the program's own abbreviations "Jan" to "Dez" ("Mär",
// not the "Mrz" of the short dates), whatever the locale; the current
// month chosen. A month is read by its place in the list.
void FillMonths(fw::PopupMenu& popup) {
  popup.DeleteAllRows();
  for (int m = 1; m <= 12; ++m) popup.AddRow(MonthAbbreviation(m));
  popup.SetListIndex(fw::Date().Month() - 1);
}

// A non-empty amount is written back as its number in the mask "#.000";
// a text that is no number is kept and refused with a message (never
// truncated: "12,50" typed where "." is the system's separator is 12.5).
void WriteAmount(fw::TextField& field) {
  if (fw::Trim(field.Text()).IsEmpty()) return;
  if (!IsAmountText(field.Text())) {
    fw::MsgBox("\"" + fw::Trim(field.Text()) + "\" ist keine Zahl. Bitte korrigieren!");
    return;
  }
  field.SetText(fw::Format(AmountValue(field.Text()), "#.000"));
}

}  // namespace

// Return and Down arrow move on (to `target` for Return when one is named),
// Up arrow back; other keys are the field's.
bool Dokucontrol::MoveFocusByKey(fw::RectControl& sender, const fw::String& key, const char* target) {
  if (key == "\r" || key == fw::String(fw::Chr(3))) {
    if (target) {
      Get<fw::RectControl>(target).SetFocus();
      return true;
    }
    return FocusNext(sender);
  }
  if (key == DownKey()) return FocusNext(sender);
  if (key == UpKey()) return FocusPrevious(sender);
  return false;
}

void Dokucontrol::ChooseSalePriceEntry(bool net) {
  for (const char* name : {"vk2", "vk3"}) Get<fw::TextField>(name).SetEnabled(net);
  for (const char* name : {"vk2b", "vk3b"}) Get<fw::TextField>(name).SetEnabled(!net);
}

// Both rate fields are bound to the article's one rate: a change in either
// shows in the other at once, so saving never writes back an old rate.
void Dokucontrol::CopyRate(fw::TextField& from, fw::TextField& to) {
  if (syncingRate_ || to.Text().Exact(from.Text())) return;
  syncingRate_ = true;
  to.SetText(from.Text());
  syncingRate_ = false;
}

void Dokucontrol::SelectAllDeliveryNotes(bool selected) {
  fw::Listbox& list = Get<fw::Listbox>("ListDDT");
  for (int i = 0; i < list.ListCount(); ++i) list.SetSelected(i, selected);
}

int Dokucontrol::ChartTypeAt(int x, int y) {
  const int column = x / 50;
  const int row = y / 50;
  return column == 0 ? row + 1 : row + 10;
}

fw::String Dokucontrol::MonthName(int month) { return ::MonthName(month, false); }

// The template catalogue is fixed, so a list of the view's own names the
// same invoice layouts as the application's.
std::vector<fw::String> Dokucontrol::InvoiceTemplateNames() const {
  TemplatesList templates;
  templates.LoadList();
  return templates.RechnungsList();
}

void Dokucontrol::pSelectall_Open(PSButton& sender) { sender.SetCaption("Alles auswählen"); }
void Dokucontrol::pSelectall_Action(PSButton&) { SelectAllDeliveryNotes(true); }
void Dokucontrol::pSelectnone_Open(PSButton& sender) { sender.SetCaption("Alles abwählen"); }
void Dokucontrol::pSelectnone_Action(PSButton&) { SelectAllDeliveryNotes(false); }
void Dokucontrol::pTyp_Open(fw::PopupMenu& sender) {
  // The types are read when the chart page first shows: reading them is a
  // pass over every document.
  fw::WhenPageShown(sender, [&sender] {
    sender.DeleteAllRows();
    for (const fw::String& t : DistinctDocValues("Doctyp")) sender.AddRow(t);
    if (sender.ListCount() > 0) sender.SetListIndex(0);
  });
}
// The charts' month: "Jan" ... "Dez", the current month chosen; its text
// names the month in the daily chart's title.
void Dokucontrol::cMonat_Open(fw::PopupMenu& sender) {
  sender.DeleteAllRows();
  for (int m = 1; m <= 12; ++m) sender.AddRow(MonthAbbreviation(m));
  sender.SetListIndex(fw::Date().Month() - 1);
}
void Dokucontrol::pJahr_Open(fw::PopupMenu& sender) {
  // Read when the chart page first shows, as the types: a pass over every
  // document. The current year is chosen, else the newest (as a listing of
  // the charts chooses when none is).
  fw::WhenPageShown(sender, [&sender] {
    sender.DeleteAllRows();
    const fw::String year = fw::Str(fw::Date().Year());
    for (const fw::String& y : DistinctDocValues("Jahr")) {
      sender.AddRow(y);
      if (y == year) sender.SetListIndex(sender.ListCount() - 1);
    }
    if (sender.ListIndex() < 0 && sender.ListCount() > 0) sender.SetListIndex(sender.ListCount() - 1);
  });
}
bool Dokucontrol::ssChartData_CompareRows(fw::Listbox& sender, int row1, int row2, int column, int& result) {
  // Number texts in the system's format ("1.234,50" under de_DE).
  result = fw::CDbl(sender.Cell(row1, column)) > fw::CDbl(sender.Cell(row2, column)) ? 1 : -1;
  return true;
}
bool Dokucontrol::imgCharts_MouseDown(fw::Canvas&, int x, int y) {
  Chart123Canvas& chart = iChart();
  if (chart.iChart123) {
    chart.iChart123->ChartType = ChartTypeAt(x, y);
    chart.Redraw();
  }
  return false;
}
void Dokucontrol::cboMonat_Open(fw::PopupMenu& sender) { FillMonths(sender); }
void Dokucontrol::cboMonat_Change(fw::PopupMenu&) { LoadDDTList(); }
bool Dokucontrol::txtCodeArtikel_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (key == UpKey()) return false;
  return MoveFocusByKey(sender, key, "txtArtikel");
}
bool Dokucontrol::txtArtikel_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAbeschreibung"); }
bool Dokucontrol::txtArtikel1_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAbeschreibung"); }
bool Dokucontrol::TextField16_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtAbeschreibung_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtStrich"); }
void Dokucontrol::txtAPreis_LostFocus(fw::TextField& sender) {
  WriteAmount(sender);
  ArticleGrossFollows();
}
bool Dokucontrol::txtAIva_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAPreis"); }
void Dokucontrol::txtAIva_TextChange(fw::TextField& sender) {
  CopyRate(sender, txmwstproz());
  // The rate typed by the user (not one shown from a stored article).
  if (sender.HasFocus()) ArticleGrossFollows();
}
void Dokucontrol::txtAPreisinkl_LostFocus(fw::TextField& sender) {
  WriteAmount(sender);
  // A gross price typed without a net price gives the net price.
  if (fw::Trim(Get<fw::TextField>("txtAPreis").Text()).IsEmpty()) CalcArtikel();
}
bool Dokucontrol::txtCodeKunde_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (key == "\r" || key == DownKey()) return FocusNext(sender);
  return false;
}
void Dokucontrol::txtCodeKunde_Open(fw::TextField&) {}
bool Dokucontrol::txtName_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (key == "\r") {
    FocusNext(sender);
    return false;
  }
  return MoveFocusByKey(sender, key, nullptr);
}
bool Dokucontrol::txtAdresse1_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtAdresse2_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtOrt_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtHandy_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtTelefon_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtFax_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtMailadress_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
void Dokucontrol::cboJahr_Open(fw::PopupMenu& sender) {
  sender.DeleteAllRows();
  const fw::String year = fw::Str(fw::Date().Year());
  for (const fw::String& y : DistinctDocValues("Jahr")) {
    sender.AddRow(y);
    if (y == year) sender.SetListIndex(sender.ListCount() - 1);
  }
}
void Dokucontrol::cboJahr_Change(fw::PopupMenu&) { LoadDDTList(); }
void Dokucontrol::chkonlyinvoice_Action(fw::CheckBox&) { LoadDDTList(); }
void Dokucontrol::chkonlyinvoice_Open(fw::CheckBox& sender) { sender.SetValue(true); }
void Dokucontrol::ComboBox3_Change(fw::ComboBox& sender) {
  if (sender.Text() == fw::String("Leistung")) chkLager().SetValue(true);
}
bool Dokucontrol::txtMwSt_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtSteuernummer_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
void Dokucontrol::txtSteuernummer_LostFocus(fw::TextField& sender) { sender.SetText(fw::Uppercase(sender.Text())); }
bool Dokucontrol::TextField27_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::TextField26_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::TextField8_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::TextField7_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
bool Dokucontrol::txtDate_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
void Dokucontrol::psAuswahl_Open(PSButton& sender) { sender.Initialize("Dokumente - Auswahl", ","); }
void Dokucontrol::psBezahlt_Open(PSButton& sender) { sender.Initialize("Alle,-,Ja,Nein", ","); }
void Dokucontrol::psMonat_Open(PSButton& sender) {
  sender.Initialize("Alle,-,Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember", ",");
}
void Dokucontrol::psJahr_Open(PSButton& sender) {
  // "Alle" from the start; the years are read when its page first shows, as
  // pstyp's types.
  sender.Initialize("Alle,-", ",");
  fw::WhenPageShown(sender, [&sender] {
    std::vector<fw::String> years = DistinctDocValues("Jahr");
    fw::String list = "Alle,-";
    if (years.empty()) list += "," + fw::Str(fw::Date().Year());
    for (const fw::String& y : years) list += "," + y;
    sender.Initialize(list, ",");
  });
}
void Dokucontrol::ShowFirstChoices() {
  for (const char* name : {"CbLanguage", "cboEttiket"}) {
    fw::ComboBox& box = Get<fw::ComboBox>(name);
    if (box.ListCount() == 0) continue;
    box.SetListIndex(0);
    box.SetText(box.List(0));
  }
}

void Dokucontrol::pstyp_Open(PSButton& sender) {
  // "Alle" from the start; the types are read when its page first shows, as
  // pTyp's.
  sender.Initialize("Alle,-", ",");
  fw::WhenPageShown(sender, [&sender] {
    fw::String list = "Alle,-";
    for (const fw::String& t : DistinctDocValues("DocTyp")) list += "," + t;
    sender.Initialize(list, ",");
  });
}
void Dokucontrol::VorlagePOP_Open(fw::PopupMenu& sender) {
  sender.DeleteAllRows();
  sender.AddRow("Standard");
  for (const fw::String& name : InvoiceTemplateNames()) sender.AddRow(name);
}
bool Dokucontrol::txtStrich_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAIva"); }
void Dokucontrol::vk3b_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::vk3_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::vk2_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::vk2b_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::vk1b_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::vk1_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txbrutto_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txmwstproz_TextChange(fw::TextField& sender) { CopyRate(sender, txtAIva()); }
void Dokucontrol::txmwst_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txnetto_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txmargeproz_TextChange(fw::TextField& sender) {
  const fw::Color c = AmountValue(sender.Text()) > 0 ? fw::Color::RGB(0, 0, 0) : fw::Color::RGB(0xFF, 0, 0);
  sender.SetTextColor(c);
  Get<fw::TextField>("txmarge").SetTextColor(c);
}
void Dokucontrol::txmarge_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txaufwand_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txaufschlag_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
void Dokucontrol::txek_LostFocus(fw::TextField& sender) { WriteAmount(sender); }
bool Dokucontrol::txtArtikel11_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAbeschreibung"); }
bool Dokucontrol::txtArtikel111_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAbeschreibung"); }
bool Dokucontrol::txtArtikel112_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAbeschreibung"); }
bool Dokucontrol::txtArtikel1111_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, "txtAbeschreibung"); }
void Dokucontrol::rnetto_Action(fw::RadioButton&) { ChooseSalePriceEntry(true); }
void Dokucontrol::rbrutto_Action(fw::RadioButton&) { ChooseSalePriceEntry(false); }
bool Dokucontrol::txtDateArtikel_KeyDown(fw::TextField& sender, const fw::String& key) { return MoveFocusByKey(sender, key, nullptr); }
void Dokucontrol::tagesMenu_Open(ActionBar& sender) {
  fw::Date today;
  sender.addRow("Tabelle Jahr: " + fw::Str(today.Year()), 10, "Jahr", 3);
  sender.addRow("Monat: " + MonthName(today.Month()), 0, "Monat", 3);
}
bool Dokucontrol::lbInkasso_HeaderPressed(fw::Listbox&, int) { return true; }
bool Dokucontrol::lbInkasso_SortColumn(fw::Listbox&, int) { return true; }
void Dokucontrol::TabelleBar_Open(ActionBar& sender) {
  sender.addRow("Neue Spalte", 10, "addspalte", 1);
  sender.addRow("Spalte löschen", 0, "deletespalte", 1);
  sender.addRow("Als Excel Tabelle exportieren", 0, "excel", 1);
  sender.addRow("* davor - dient zum Multiplizieren - # davor - wird nicht beachtet", 0, "0", 2);
  sender.addRow("Drucken", 0, "print", 1);
}
void Dokucontrol::ActionBar1_Open(ActionBar& sender) {
  sender.addRow("Details", 10, "Detail", 1);
  for (const char* page : {"Bemerkung", "Lieferadresse", "Bank", "CRM", "FatturaPA"}) sender.addRow(page, 0, page, 1);
  sender.Deselect(0);
  sender.Invalidate(false);
}
void Dokucontrol::ActionBar1_PressButton(ActionBar& sender, const fw::String&, const fw::String&, int index) {
  PanelClient().SetValue(index);
  sender.Deselect(index);
}
void Dokucontrol::ActionBar6_Open(ActionBar& sender) {
  sender.addRow("Lager", 10, "Lager", 1);
  for (const char* page : {"Marge", "Lieferant", "Bemerkung"}) sender.addRow(page, 0, page, 1);
  sender.Deselect(0);
  sender.Invalidate(false);
}
void Dokucontrol::ActionBar6_PressButton(ActionBar& sender, const fw::String&, const fw::String&, int index) {
  Panelartikel().SetValue(index);
  sender.Deselect(index);
}
