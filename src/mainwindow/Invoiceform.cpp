#include "mainwindow/Invoiceform.h"
#include "registry/Listencontrol.h"

#include <algorithm>

#include "data/DatabaseRoutines.h"
#include "runtime/ZOVShared.h"
#include "prefs/plist.h"
#include "fw/SQLiteDatabase.h"
#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "controls/LibraryListbox.h"
#include "controls/LibraryListboxList.h"
#include "documents/Dokucontrol.h"
#include "mainwindow/NewClient.h"
#include "mainwindow/Searchwindow.h"
#include "fw/Canvas.h"
#include "fw/ComboBox.h"
#include "fw/Date.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/MenuItem.h"
#include "fw/Picture.h"
#include "fw/RecordSet.h"
#include "fw/Screen.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "mainwindow/Invoicemenu.h"
#include "mainwindow/Jahrmenuitem.h"
#include "mainwindow/Monatitem.h"
#include "data/SearchQuery.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Auswahl", -1, "LibraryListbox", nullptr, 0, 0, 40, 235, 660, "LTB", 7, nullptr,
     {{"Visible", false}, {"HeaderHeight", 0}, {"Resizeable", false}, {"RowHeight", 35}}},
    {"Doks", -1, "Dokucontrol", nullptr, 0, 235, 0, 1164, 700, "LTRB", 3, nullptr, {{"Transparent", true}}},
    {"EditField1", -1, "TextField", nullptr, 0, -75, -62, 80, 22, "", 4, "", {}},
    {"cboTyp", -1, "ComboBox", nullptr, 0, -92, -18, 80, 20, "LT", 5, "", {{"Visible", false}}},
    {"cboJahr", -1, "ComboBox", nullptr, 0, 82, -50, 49, 20, "LT", 6, "", {{"Visible", false}}},
    {"LHeader", -1, "ActionBar", nullptr, 0, 0, 0, 235, 40, "LT", 8, nullptr,
     {{"HeaderText", ""}, {"HeaderTextHeight", 12}, {"RowTextHeight", 0}, {"Border", false},
      {"Resizeable", false}, {"Transparent", false}}},
    // Last row: controls close in creation order, so this one closes after
    // the central view has put its own keys into the preferences.
    {"PrefsSaver", -1, "Canvas", nullptr, 0, -20, -20, 1, 1, "", -1, nullptr, {{"Visible", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Auswahl, Change, &Invoiceform::Auswahl_Change),
    FW_ON(Auswahl, Resized, &Invoiceform::Auswahl_Resized),
    FW_ON(Auswahl, RowButtonAction, &Invoiceform::Auswahl_RowButtonAction),
    FW_ON(Auswahl, Open, &Invoiceform::Auswahl_Open),
    FW_ON(Auswahl, HeaderClick, &Invoiceform::Auswahl_HeaderClick),
    FW_ON(LHeader, Open, &Invoiceform::LHeader_Open),
    FW_ON(LHeader, PressButton, &Invoiceform::LHeader_PressButton),
    FW_ON(PrefsSaver, Close, &Invoiceform::PrefsSaver_Close),
};

const char* const kMonthNames = "Alle,-,Januar,Februar,März,April,Mai,Juni,Juli,August,September,Oktober,November,Dezember";

}  // namespace

Invoiceform::Invoiceform() {
  DocumentHost::Register(this);
  Layout();
  AddMenuHandlers(*this);
  CreateControls();
}

Invoiceform::~Invoiceform() {
  DocumentHost::Unregister(this);
}

Invoiceform* Invoiceform::Current() {
  // The main window is the registered host of the central view.
  auto* w = dynamic_cast<Invoiceform*>(DocumentHost::Registered());
  return w && !w->IsClosed() ? w : nullptr;
}

Invoiceform& Invoiceform::Instance() {
  if (Invoiceform* w = Current()) return *w;
  return fw::Shared<Invoiceform>();
}

fw::String Invoiceform::MonthFromCaption(const fw::String& caption) {
  int month = static_cast<int>(fw::Val(caption));
  if (caption == fw::String("Alle") || month < 1 || month > 12) return "0";
  return month < 10 ? "0" + fw::Str(month) : fw::Str(month);
}

// ---- form building ------------------------------------------------------------

void Invoiceform::Layout() {
  SetMenuBar(SharedInvoicemenu());
  SetTitle("ZOV - Rechungswesen");
  SetFrame(0);
  SetPlacement(0);
  SetHasBackColor(true);
  SetBackColor(fw::Color::RGB(255, 255, 255));
  SetWidth(1399);
  SetHeight(700);
  SetMinWidth(1399);
  SetMinHeight(700);
  SetMaxWidth(2800);
  SetMaxHeight(2000);
  SetResizeable(true);
  SetMenuBarVisible(true);
}

void Invoiceform::CreateControls() { _CreateControls0(); }

void Invoiceform::_CreateControls0() {
  fw::BuildForm(*this, kControls, kHandlers, false);
  Auswahl().SetHasBackColor(true);
  Auswahl().SetBackColor(fw::Color::RGB(35, 35, 35));
  Auswahl().InlineEditable = false;
  // The view starts with its own initial values (list mode 0, no section,
  // no search) and has read its preferences in its opening, which the form
  // builder ran already: the default VAT rate, the collective invoices and
  // the program mode's list stay as it read them.
  Doks().SetAcceptTabs(true);
  Finish();
}

// ---- controls -------------------------------------------------------------------

// The window's own control of that name: the central view has controls of
// the same names (its own `cboTyp`), which a lookup by name alone may give.
template <class T>
T& Invoiceform::Own(const char* name) const {
  for (int i = 0; i < ControlCount(); ++i) {
    fw::RectControl& c = Control(i);
    if (c.Parent() == nullptr && c.Name() == fw::String(name))
      if (T* typed = dynamic_cast<T*>(&c)) return *typed;
  }
  throw fw::KeyNotFoundException(fw::String("no control ") + name);
}

LibraryListbox& Invoiceform::Auswahl() const { return Own<LibraryListbox>("Auswahl"); }
Dokucontrol& Invoiceform::Doks() const { return Own<Dokucontrol>("Doks"); }
fw::TextField& Invoiceform::EditField1() const { return Own<fw::TextField>("EditField1"); }
fw::ComboBox& Invoiceform::cboTyp() const { return Own<fw::ComboBox>("cboTyp"); }
fw::ComboBox& Invoiceform::cboJahr() const { return Own<fw::ComboBox>("cboJahr"); }
ActionBar& Invoiceform::LHeader() const { return Own<ActionBar>("LHeader"); }
fw::RectControl& Invoiceform::PrefsSaver() const { return Own<fw::RectControl>("PrefsSaver"); }

bool Invoiceform::IsYearSection(const fw::String& section) {
  const std::string& text = section.Utf8();
  if (text.size() != 4) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return text != "0000";
}

// ---- control handlers -------------------------------------------------------------

void Invoiceform::Auswahl_Change(LibraryListbox& sender) {
  if (restoringSection_) return;
  Dokucontrol& doks = Doks();
  // A changed client or article page is asked about first; Abbrechen
  // chooses the section shown again.
  if (!doks.LeaveChangedPage()) {
    restoringSection_ = true;
    sender.Selectrowbyname(doks.SelTyp);
    restoringSection_ = false;
    return;
  }
  // Walking the sections with the arrow keys goes on from the one shown: a
  // page that puts the focus into a field of its own as it shows (the express
  // note's client search) leaves it in the list while the keys walk it. A
  // section chosen with a click or by the program gives the page the focus.
  struct KeepListFocus {
    LibraryListboxList& list;
    const bool had = list.ChangingByKey() && list.HasFocus();
    ~KeepListFocus() {
      if (had && !list.HasFocus()) list.SetFocus();
    }
  } keep{sender.LibraryList()};
  doks.DokListe().DeleteAllRows();
  doks.SelTyp = sender.List(sender.SelectedIndex());
  const fw::String& section = doks.SelTyp;
  if (section == fw::String("Suche")) {
    SearchQuery query = doks.Suchfilter;
    doks.LoadDoks("", false, query);
    doks.Invoiceheader().Invalidate();
    doks.InfoCanvas().Invalidate();
  } else if (IsYearSection(section)) {
    // A year row: every document of that year, newest first; the year is
    // a bound value of the query.
    SearchQuery query;
    query.Add(SearchQuery::Column::Jahr, section);
    query.SetNewestFirst(true);
    doks.LoadDoks("", false, query);
  } else {
    doks.LoadDoks("", false, {});
    doks.Invoiceheader().Invalidate();
  }
}

void Invoiceform::Auswahl_Resized(LibraryListbox&, int) {}
void Invoiceform::Auswahl_RowButtonAction(LibraryListbox&, int) {}
void Invoiceform::Auswahl_HeaderClick(LibraryListbox&) {}

void Invoiceform::Auswahl_Open(LibraryListbox& sender) { sender.LibraryList().SetHeaderHeight(0); }

void Invoiceform::LHeader_Open(ActionBar& sender) {
  sender.SetEraseBackground(true);
  sender.SetDoubleBuffer(false);
  sender.addRow("Arbeitsjahr - aktuell", 5, "Jahr", 3);
  sender.BarObject[0]->TextSize = 12;
  sender.addRow("Monat", 0, "Monat", 3);
  sender.BarObject[1]->TextSize = 12;
}

void Invoiceform::LHeader_PressButton(ActionBar&, const fw::String&, const fw::String& tag, int) {
  if (tag == fw::String("Jahr")) {
    fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
    const fw::String current = fw::Str(static_cast<std::int32_t>(fw::Date().Year()));
    fw::Ref<fw::MenuItem> first = fw::New<fw::MenuItem>(current);
    first->SetIcon("button.png");
    menu->Append(first);
    menu->Append(fw::New<fw::MenuItem>("-"));
    if (ZOVShared::DataDB) {
      // A failing query leaves the current year as the only choice.
      fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect("Select Distinct Jahr from Docs");
      if (rs && !ZOVShared::DataDB->Error()) {
        for (; !rs->EOF(); rs->MoveNext()) {
          fw::String year = rs->IdxField(1)->StringValue();
          if (!year.IsEmpty() && year != current) menu->Append(fw::New<fw::MenuItem>(year));
        }
      }
    }
    fw::Ref<fw::MenuItem> chosen = menu->PopUp();
    if (!chosen) return;  // dismissed: the period and the list stay
    if (!Doks().LeaveChangedPage()) return;
    SetJahr(static_cast<std::int32_t>(fw::Val(chosen->Text())));
    Doks().LoadDoks("", false, {});
  } else if (tag == fw::String("Monat")) {
    fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
    menu->Append(fw::New<fw::MenuItem>("Alle"));
    menu->Append(fw::New<fw::MenuItem>("-"));
    for (int m = 1; m <= 12; ++m) menu->Append(fw::New<fw::MenuItem>(fw::Str(m)));
    fw::Ref<fw::MenuItem> chosen = menu->PopUp();
    // Dismissing the popup is no choice: the month and the list stay.
    if (!chosen || !Doks().LeaveChangedPage()) return;
    SetMonat(MonthFromCaption(chosen->Text()));
    Doks().LoadDoks("", false, {});
  }
}

// ---- window events -----------------------------------------------------------------

void Invoiceform::Event_Open() {
  try {
    if (ZOVShared::Prefs) LoadWindowSize(this);
    FitOnScreen();
    if (ZOVShared::Prefs) ApplyWindowStyle(*this);
    LoadSource("");
    Auswahl().SetVisible(true);
    jahr_ = fw::Date().Year();
    BuildPeriodMenus();
    SetYear();
    Doks().Typ = 1;
    Auswahl().Selectrowbyname("Alle");
  } catch (const std::exception&) {
    ZOVShared::ShowError("Error on the Load Event of the Invoiceform", "Error");
  }
}

void Invoiceform::FitOnScreen() {
  if (fw::ScreenCount() < 1) return;
  fw::DisplayScreen screen = fw::Screen(0);
  if (screen.AvailableWidth() <= 0 || screen.AvailableHeight() <= 0) return;
  if (Top() < 0) SetTop(screen.AvailableTop());
  if (Left() < 0) SetLeft(screen.AvailableLeft());
  if (Width() < MinWidth()) SetWidth(MinWidth());
  if (Height() < MinHeight()) SetHeight(MinHeight());
  // The screen wins over the minimum size.
  if (Width() > screen.AvailableWidth()) SetWidth(screen.AvailableWidth());
  if (Height() > screen.AvailableHeight()) SetHeight(screen.AvailableHeight());
  // A window stored on a screen that is gone (or was larger) would open out
  // of reach: pull its right and bottom edges back into the area.
  const int right = screen.AvailableLeft() + screen.AvailableWidth();
  const int bottom = screen.AvailableTop() + screen.AvailableHeight();
  if (Left() + Width() > right) SetLeft(std::max(screen.AvailableLeft(), right - Width()));
  if (Top() + Height() > bottom) SetTop(std::max(screen.AvailableTop(), bottom - Height()));
}

void Invoiceform::BuildPeriodMenus() {
  fw::Ref<fw::MenuItem> years = ArbeitsjahrMenu();
  fw::Ref<fw::MenuItem> months = AnsichtMonatangezeigt();
  if (!years || !months) throw fw::NilObjectException("year or month menu missing");
  // The bar lives for the whole run: a window opened again starts afresh.
  years->RemoveAll();
  months->RemoveAll();
  const fw::String current = fw::Str(jahr_);
  fw::Ref<fw::MenuItem> item = fw::New<Jahrmenuitem>(current);
  item->SetChecked(true);
  years->Append(item);
  if (ZOVShared::DataDB) {
    // A failing query ends the opening here; its guard reports it.
    std::vector<fw::String> found;
    if (!DistinctDocValues("Jahr", &found)) throw fw::NilObjectException("the years of the documents");
    for (const fw::String& year : found)
      if (!year.IsEmpty() && !year.Exact(current)) years->Append(fw::New<Jahrmenuitem>(year));
  }
  item = fw::New<Monatitem>("Alle");
  item->SetChecked(true);
  months->Append(item);
  for (int m = 1; m <= 12; ++m) months->Append(fw::New<Monatitem>(MonthFromCaption(fw::Str(m))));
}

bool Invoiceform::Event_CancelClose(bool) {
  // Closing the window or quitting: a changed client or article page is
  // asked about first, and Abbrechen keeps the program open.
  return !Doks().LeaveChangedPage();
}

void Invoiceform::Event_Close() {
  // The bounds are stored by PrefsSaver_Close, after the controls' own
  // Close events, so the file is written once with every key in it.
}

void Invoiceform::PrefsSaver_Close(fw::RectControl&) {
  if (ZOVShared::Prefs) SaveWindowSize(this);
  DocumentHost::Unregister(this);
}

void Invoiceform::SelectSection(const fw::String& name) { Auswahl().Selectrowbyname(name); }

void Invoiceform::ShowNewDocumentDialog(const fw::String& type) {
  NewClient& dialog = fw::Shared<NewClient>();
  dialog.ShowWahl(type);
  dialog.NewDoc = true;
  dialog.ShowModal();
}

void Invoiceform::ShowSearchDialog() { fw::Shared<Searchwindow>().ShowModal(); }

void Invoiceform::ShowSearchDialogFor(const fw::String& clientID) {
  Searchwindow& search = fw::Shared<Searchwindow>();
  search.Show();
  search.SearchID(clientID);
  search.ShowModal();
}

void Invoiceform::ShowClientChooser(bool carrier) {
  NewClient& dialog = fw::Shared<NewClient>();
  if (carrier) {
    dialog.Fraechter = true;
  } else {
    dialog.Controlneu().SetTop(90);
    dialog.Header().SetHeaderText("Kunden auswählen");
    dialog.ChangeClient = true;
  }
  dialog.ShowModal();
}

void Invoiceform::Event_Resized() {}

bool Invoiceform::PreviewMode() const { return Doks().PreviewMode(); }

void Invoiceform::Event_EnableMenuItems() {
  const bool preview = PreviewMode();
  AblageSichern()->SetEnabled(!preview);
  AblageLöschen()->SetEnabled(!preview);
  AblageSichernalsPDF()->SetEnabled(preview);
  AblagePDFalsMailversenden()->SetEnabled(preview);
  AblageDrucken()->SetEnabled(preview);
  ExtrasFormularbearbeiten()->SetEnabled(preview);
}

// ---- further methods -----------------------------------------------------------------

void Invoiceform::Addbagdes(std::int32_t) {}

void Invoiceform::SendESC() {
  if (!MenuBarVisible()) SetMenuBarVisible(true);
}

void Invoiceform::NSWindowDelegateEvent() {}

void Invoiceform::LoadSource(const fw::String&) { LoadSource(); }

void Invoiceform::LoadSource() {
  fw::ComboBox& types = cboTyp();
  types.DeleteAllRows();
  if (ZOVShared::DataDB) {
    LoadDocTypePopup(types);
  } else {
    for (const char* t : {"Lieferschein", "Rechnung", "FatturaPA", "Angebot", "Auftrag"}) types.AddRow(t);
  }
  LibraryListbox& list = Auswahl();
  list.deleteAllRows();
  int rowHeight = 25;
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) rowHeight = ZOVShared::Prefs->root->GetInteger("Leftmenusize", 25);
  list.SetRowHeight(rowHeight);
  list.SetVisible(false);
  try {
    std::vector<fw::String> rows = {"#Dokumente", "Alle"};
    for (int i = 0; i < types.ListCount(); ++i) rows.push_back(types.List(i));
    rows.insert(rows.end(), {"#Erweitert", "Tabellen"});
    if (ZOVShared::Zovart == 9972) rows.push_back("Expresslieferschein");
    rows.insert(rows.end(), {"--> Rechnung", "#Stammdaten", "Kunden - Personen", "Artikel und Leistungen",
                             "#Übersicht", "Kunden Grafiken", "Artikel Grafiken", "Bericht",
                             "#Fälligkeiten - Kalender", "Fälligkeiten", "Kalender", "-", "Suche"});
    // Loaded once, shared by every entry; missing: entries without picture.
    static const fw::Ref<fw::Picture> picture = fw::Picture::FromResource("iDocgray.png");
    for (const fw::String& row : rows) {
      list.addRow(row);
      if (picture && !fw::StartsWith(row, "#") && row != fw::String("-")) list.rowPicture(list.LastIndex(), picture);
    }
    list.SetVisible(true);
  } catch (const std::exception&) {
    list.SetVisible(true);
    ZOVShared::ShowError("Error", "Sourcelist LoadData event!");
  }
}

void Invoiceform::SetYear() {
  const fw::String year = fw::Str(jahr_);
  if (fw::Ref<fw::MenuItem> years = ArbeitsjahrMenu())
    for (int i = 0; i < years->Count(); ++i) years->Item(i)->SetChecked(years->Item(i)->Text() == year);
  if (fw::Ref<fw::MenuItem> months = AnsichtMonatangezeigt()) {
    for (int i = 0; i < months->Count(); ++i) {
      bool on = monat_ == fw::String("0") ? i == 0 : months->Item(i)->Text() == monat_;
      months->Item(i)->SetChecked(on);
    }
  }
  ActionBar& bar = LHeader();
  if (bar.BarObject.size() >= 2) {
    bar.BarObject[0]->text = "Arbeitsjahr: " + year;
    fw::String month = monat_ == fw::String("0")
                           ? fw::String("Alle")
                           : fw::NthField(kMonthNames, ",", static_cast<int>(fw::Val(monat_)) + 2);
    bar.BarObject[1]->text = "Monat: " + month;
  }
  bar.Invalidate();
}
