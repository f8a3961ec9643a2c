// The view's own open and close, the toolbar and view bars, and the
// document editor's bars, number field, dates, paid box, transport and
// notes fields and bottom page selector.
#include <vector>

#include "calendar/Calendar.h"
#include "calendar/ShowDatePicker.h"
#include "common/DateTexts.h"
#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "controls/ListboxPrinter.h"
#include "data/DatabaseRoutines.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/Date.h"
#include "fw/Keyboard.h"
#include "fw/Label.h"
#include "fw/Listbox.h"
#include "fw/MessageDialog.h"
#include "fw/SQLiteDatabase.h"
#include "fw/StyledText.h"
#include "fw/MenuItem.h"
#include "fw/PagePanel.h"
#include "fw/Picture.h"
#include "fw/PopupMenu.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Timer.h"
#include "fw/Window.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "controls/lstPopup.h"
#include "printing/cntPrintPreview.h"
#include "runtime/MessageBox.h"
#include "settings/Settingsform.h"
#include "runtime/ZOVShared.h"

namespace {

// Builds an fw::String from the literal, so the key, tag and caption tests below compare text with
// text and not pointers.
bool Is(const fw::String& a, const char* b) { return a == fw::String(b); }
// Gives the code of the key's first character. The handlers below test 13 for Return, 30 for Up
// and 31 for Down.
std::uint32_t Code(const fw::String& key) { return fw::Asc(key); }
fw::String Today() { return DateToText(fw::New<fw::Date>()); }

// Null while no preferences are loaded or they have no root dictionary. Callers test the pointer
// and bring their own default; the dictionary stays owned by ZOVShared::Prefs.
plistDict* Prefs() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

// Pads a month to two places: 3 becomes "03", 11 stays "11".
fw::String TwoDigits(int n) { return n < 10 ? "0" + fw::Str(n) : fw::Str(n); }
// Pads a year on the left to four places, so 987 becomes "0987". A longer number is returned
// unchanged, as nothing is cut off.
fw::String FourDigits(int n) {
  fw::String s = fw::Str(n);
  while (fw::Len(s) < 4) s = "0" + s;
  return s;
}

// The main window's content position plus the view's in it: where a point of
// the view lies on the screen.
void ScreenOrigin(const fw::RectControl& view, int& left, int& top) {
  left = view.Left();
  top = view.Top();
  // A view that is not in a window yet keeps its own position as the result, so callers always get
  // defined values.
  if (fw::Window* w = view.Window()) {
    left += w->Left();
    top += w->Top();
  }
}

}  // namespace

// Focus to a control of the view; a control on another page or hidden keeps
// the focus where it is. The key counts as handled either way.
bool Dokucontrol::FocusTo(const char* name) {
  // The constant true lets key handlers return this call directly: even when the target is missing
  // or hidden, the key is swallowed and does not end up as text in the field.
  fw::RectControl* c = FindControl(name);
  if (c && c->IsShown()) c->SetFocus();
  return true;
}

// ---- the view's own events ----------------------------------------------------------------

void Dokucontrol::Event_Open() {
  // A container of the layer never erases its background: nothing to switch.
  try {
    // Each setting is read with the same fallback whether the preferences are missing or only the
    // key is passed a default. Without preferences the view therefore starts with a rate of 22,
    // Arial, AutoSave on and zoom entry 3.
    plistDict* p = Prefs();
    WhitIVA = p ? p->GetBoolean("MitIVA", false) : false;
    Sammelrechnung = p ? p->GetBoolean("Sammelrechnung", false) : false;
    ZOVShared::DocListFont = p ? p->GetString("ListDoksFont", "Arial") : fw::String("Arial");
    AutoSave = p ? p->GetBoolean("AutoSave", true) : true;
    ZOVShared::InputHelpOff = p ? p->GetBoolean("Noauto", false) : false;
    SMwst = p ? p->GetInteger("iva", 22) : 22;
    // The type list is emptied before it is loaded, so filling it cannot add to entries already
    // there. Without a database it keeps what it has.
    if (ZOVShared::DataDB) {
      cboTyp().DeleteAllRows();
      LoadDocTypePopup(cboTyp());
    }
    Typ = ZOVShared::Zovart;
    LoadDetailgrid();
    fw::PopupMenu& zoom = cntReports().lstZoom();
    int z = p ? p->GetInteger("zoom", 3) : 3;
    // A stored value outside the popup falls back to 3: with five entries, 7 becomes 3 while 4 is
    // kept. The second test covers a popup with fewer than four entries, where even 3 would be no
    // valid row.
    if (z < 0 || z >= zoom.ListCount()) z = 3;  // the viewer's slider stores 0 to 10 here
    if (z < zoom.ListCount()) zoom.SetListIndex(z);
    // A new Date stands at the current moment. Year and month are kept as padded texts, so March
    // gives "03".
    fw::Date today;
    TagesinkassoJahr = FourDigits(today.Year());
    TagesInkassoMonat = TwoDigits(today.Month());
    if (ZOVShared::Prefs) ApplyWindowStyle(*this);
  } catch (const std::exception&) {
    ShowErrorBox("Error Open Event Controlsuper", "", nullptr);
  }
  ActionBar& bar = SelectAnsichtBar();
  // SelectAnsicht_Open adds the preview button first and the edit button second, so this marks
  // edit mode as active. The size test skips the marking while the bar has no buttons.
  if (bar.BarObject.size() >= 2) {
    bar.BarObject[0]->selected = false;
    bar.BarObject[1]->selected = true;
  }
  bar.Invalidate(false);
  // Stands behind the try block, so an error in reading the settings cannot leave the view marked
  // as loading.
  isLoading = false;
  Setheader(false);
  ContainerControl::Event_Open();
}

void Dokucontrol::Event_Close() {
  // The AutoSave switch in the row menu changes only the member; here it reaches the preferences.
  // The zoom is stored as the popup's row under the key that Event_Open reads.
  if (plistDict* p = Prefs()) {
    p->SetInteger("Doklistewidth", DokListe().Width());
    p->SetBoolean("AutoSave", AutoSave);
    p->SetInteger("zoom", cntReports().lstZoom().ListIndex());
  }
  ContainerControl::Event_Close();
}

bool Dokucontrol::Event_MouseDown(int x, int y) {
  // Presses are passed on by hand only while page 4, the one handled here with the calendar, is
  // showing. On other pages the base class decides.
  if (ViewPanel().Value() != 4) return ContainerControl::Event_MouseDown(x, y);
  Calendar& cal = Get<Calendar>("cKalender");
  // The calendar's place in the view: its own is relative to the page panel
  // it stands in. (While that panel is disabled, a press on the calendar
  // comes to the view.)
  int left = 0, top = 0;
  // Adds up the offsets of the calendar and its parents until the view itself is reached. A
  // calendar at 10, 20 in a panel at 200, 50 gives 210, 70.
  for (const fw::RectControl* c = &cal; c && c != this; c = c->Parent()) {
    left += c->Left();
    top += c->Top();
  }
  // The left and top edges are excluded, the right and bottom ones included. With the calendar at
  // 210 and 100 wide, x from 211 to 310 counts as a hit.
  if (!(left < x && top < y)) return false;
  const int rx = x - left, ry = y - top;
  if (cal.Width() < rx || cal.Height() < ry) return false;
  cal.MouseSET(rx, ry);
  return true;
}

void Dokucontrol::cntReports_Open(cntPrintPreview&) {}

// ---- toolbar and view bars ----------------------------------------------------------------

void Dokucontrol::Dokuheader_Open(ActionBar& sender) {
  struct Button {
    const char* caption;
    const char* key;
  };
  static const Button kButtons[] = {{"Suchen", "Search"},        {"Neuer Datensatz", "New"},
                                    {"Datensatz speichern", "Save"}, {"Datensatz löschen", "Delete"},
                                    {"Drucken", "Print"},        {"PDF", "PDF"},
                                    {"Mail PDF", "MailPDF"},     {"Einstellungen", "Options"}};
  for (const Button& b : kButtons) {
    // Only "New" gets a left value, the width of the document list, which puts it beyond that
    // list's column. The width is taken once, when the bar opens.
    const int left = Is(b.key, "New") ? DokListe().Width() : 0;
    sender.addRow(b.caption, left, b.key, 3);
    // addRow appends, so back() is the button just made. The styling has to follow its own addRow
    // before the next button is added.
    Actionbutton& added = *sender.BarObject.back();
    added.TextSize = 15;
    if (Is(b.key, "New")) added.Marked = true;
    // Both PDF buttons are added like the others but start hidden. Dokuheader_PressButton answers
    // their keys once they are shown.
    if (Is(b.key, "PDF") || Is(b.key, "MailPDF")) added.Visibile = false;
    if (Is(b.key, "Options")) {
      added.Rightsite = true;
    }
  }
}

// Branches on the button's key and not on its caption, so a caption can be reworded in
// Dokuheader_Open without touching this method. A key changed there must be changed here too.
void Dokucontrol::Dokuheader_PressButton(ActionBar&, const fw::String&, const fw::String& key, int) {
  if (Is(key, "New")) NewButton();
  else if (Is(key, "Save")) SaveButton();
  else if (Is(key, "Delete")) DelButton();
  else if (Is(key, "Print")) {
    // On page 8 Print means the list lbInkasso; on the other pages it prints through PrintButton.
    if (ViewPanel().Value() == 8) {
      // The user table from its column 3 on, at the columns' own widths.
      ListboxPrinter printer(3);
      printer.print(Get<fw::Listbox>("lbInkasso"), false);
    } else {
      PrintButton();
    }
  } else if (Is(key, "PDF")) PDFButton();
  else if (Is(key, "MailPDF")) PDFMailButton();
  else if (Is(key, "Search")) SearchButton();
  else if (Is(key, "Options")) ShowSettingsDialog();
}

void Dokucontrol::SelectAnsicht_Open(ActionBar& sender) {
  // The order of the two buttons matters: Event_Open selects the second by its position in
  // BarObject.
  sender.addRow("Vorschaumodus", 10, "Ansicht", 1);
  sender.BarObject.back()->TextSize = 15;
  sender.addRow("Bearbeitungsmodus", 0, "Bearbeiten", 1);
  sender.BarObject.back()->TextSize = 15;
}

void Dokucontrol::SelectAnsicht_PressButton(ActionBar&, const fw::String&, const fw::String& key, int) {
  if (Is(key, "Ansicht")) Ansichtreport();
  else if (Is(key, "Bearbeiten")) Bearbeitereport();
}

void Dokucontrol::ListBar_Open(ActionBar&) {}
void Dokucontrol::ListBar_PressButton(ActionBar&, const fw::String& text, const fw::String&, int) {
  fw::MsgBox(text);
}
void Dokucontrol::findtimer_Action(fw::Timer&) {}

// ---- frame fields ---------------------------------------------------------------------------

bool Dokucontrol::txtdata_KeyDown(fw::TextField& sender, const fw::String& key) {
  // A paid document is write-protected. Returning true swallows the key, so nothing typed reaches
  // the field; the other handlers that start with this test work the same way.
  if (cpagato().Value()) return true;
  switch (Code(key)) {
    case 13:
    case 31:
      return FocusTo("txtnummero");
    case 30:
      return FocusTo("txtNome");
    // Key 29 writes today's date into an empty field. A date already there is kept, and the key is
    // swallowed in both cases.
    case 29:
      if (sender.Text().IsEmpty()) sender.SetText(Today());
      return true;
    default:
      return false;
  }
}

// The document date cannot stay unreadable: text that gives no date is reported and replaced by
// today. An empty text has no exemption here, unlike in CheckDateField.
void Dokucontrol::txtdata_LostFocus(fw::TextField& sender) {
  fw::Ref<fw::Date> d = ParseDateText(sender.Text());
  if (!d) {
    ShowWarningBox("Datum nicht gültig!", "Das eingegebene Datum ist nicht konform!", "Datum " + sender.Text(), nullptr);
    d = fw::New<fw::Date>();
  }
  // Writes the date back in the common format, then derives year and month from the same value. 7
  // March 2025 gives "2025" in txtAnno and "03" in txtMese, so the three fields agree.
  sender.SetText(DateToText(d));
  Get<fw::TextField>("txtAnno").SetText(FourDigits(d->Year()));
  Get<fw::TextField>("txtMese").SetText(TwoDigits(d->Month()));
}

bool Dokucontrol::txtNome_KeyDown(fw::TextArea&, const fw::String&) { return false; }
bool Dokucontrol::txtNome_ContextualMenuAction(fw::TextArea&, fw::MenuItem&) { return false; }

bool Dokucontrol::cLager_MouseDown(fw::Canvas& sender, int, int) {
  // Hides the canvas for this view and repaints dokoben, where it stood. Nothing is written to the
  // preferences here.
  sender.SetVisible(false);
  ShowInfoBox("Lagerverwaltung deaktivieren", "Lager wird kurzfristig deaktiviert!", "", nullptr);
  Get<fw::RectControl>("dokoben").Invalidate(true);
  return false;
}

// ---- row action bar and header bar ----------------------------------------------------------

void Dokucontrol::ActionDetail_Open(ActionBar& sender) {
  sender.addRow("Hinzufügen", 8, "add", 1);
  sender.addRow("Löschen", 0, "delete", 1);
  sender.addRow("Tabelle Einstellungen", 0, "settings", 1);
  sender.BarObject.back()->Rightsite = true;
  // A hint text and no action: its tag "lb" matches no branch of ActionDetail_PressButton, so
  // pressing it does nothing.
  sender.addRow("Um Kommentare einzugeben einfach die Beschreibung mit *** beginnen!", 180, "lb", 2);
}

void Dokucontrol::ActionDetail_PressButton(ActionBar&, const fw::String&, const fw::String& tag, int) {
  if (Is(tag, "add")) return AddListrow();
  if (Is(tag, "delete")) return DeleteListrow();
  if (!Is(tag, "settings")) return;
  plistDict* p = Prefs();
  struct Entry {
    const char* caption;
    const char* tag;
    const char* icon;
    int check;  // -1 none
  };
  // The line settings are read afresh each time the menu opens, because the view keeps no member
  // for them; the preferences hold the current state.
  const bool verti = p ? p->GetBoolean("Verti", true) : true;
  const bool hori = p ? p->GetBoolean("Hori", false) : false;  // the list's own default
  // Two check marks show the opposite of their flag, following the captions. The input help is
  // checked while InputHelpOff is false, and "deaktivieren" is checked while AutoSave is false.
  const Entry entries[] = {
      {"Alles neu berechnen", "Calc", "picTextLineWrap_builder", -1},
      {"-", "", "", -1},
      {"Eingabehilfe anzeigen", "AutoInsert", "picBtnFieldInsert", !ZOVShared::InputHelpOff},
      {"Automatisches einfügen und speichern der Artikel deaktivieren", "AutoSave", "picCmdCopy_161", !AutoSave},
      {"Vertikale Linien anzeigen", "Verti", "", verti},
      {"Horizontale Linien anzeigen", "Hori", "", hori},
      {"Alternierende Farben", "Alter", "", ZOVShared::ListboxalternateColor},
      {"-", "", "", -1},
      {"Alle Posten löschen!", "DelAll", "picBtnDelete", -1},
  };
  fw::Ref<fw::MenuItem> menu = fw::New<fw::MenuItem>();
  for (const Entry& e : entries) {
    // The tag identifies the entry after the menu closes. Separators carry an empty tag, which
    // matches none of the branches below.
    fw::Ref<fw::MenuItem> item = fw::New<fw::MenuItem>(e.caption, fw::String(e.tag));
    if (*e.icon) item->SetIcon(e.icon);
    if (e.check >= 0) item->SetChecked(e.check != 0);
    menu->Append(item);
  }
  fw::Ref<fw::MenuItem> chosen = menu->PopUp();
  // Null means the menu was closed without a choice, and all settings stay as they are.
  if (!chosen) return;
  const fw::String choice = chosen->Tag().StringValue();
  fw::Listbox& list = ListRechnungsdetail();
  if (Is(choice, "AutoSave")) {
    AutoSave = !AutoSave;
  } else if (Is(choice, "Alter")) {
    ZOVShared::ListboxalternateColor = !ZOVShared::ListboxalternateColor;
    if (p) p->SetBoolean("ListboxalternateColor", ZOVShared::ListboxalternateColor);
    list.Invalidate(true);
  } else if (Is(choice, "Verti") || Is(choice, "Hori")) {
    // The check mark shows the state from before the click, so the new state is its opposite. A
    // checked "Verti" gives false: the preference is cleared and the vertical lines go to
    // GridNone. The tag doubles as the preference key, so renaming one renames the other.
    const bool now = !chosen->Checked();
    if (p) p->SetBoolean(choice, now);
    const int style = now ? fw::Listbox::GridThinDotted : fw::Listbox::GridNone;
    if (Is(choice, "Verti")) list.SetGridLinesVertical(style);
    else list.SetGridLinesHorizontal(style);
  } else if (Is(choice, "AutoInsert")) {
    ZOVShared::InputHelpOff = !ZOVShared::InputHelpOff;
    if (p) p->SetBoolean("Noauto", ZOVShared::InputHelpOff);
  } else if (Is(choice, "Calc")) {
    if (!cpagato().Value()) RecalcList();  // a paid document keeps its amounts
  } else if (Is(choice, "DelAll")) {
    // Deleting would change the amounts of a write-protected document, so the entry ends here
    // before the question is asked.
    if (cpagato().Value()) return;
    if (!AskOkCancel("Achtung Löschvorgang!", "Wollen sie alle Posten des Dokumentes löschen?", "Achtung!", Window()))
      return;
    if (list.ListCount() == 0) return;
    std::vector<fw::String> ids;
    // Column 0 holds the row's ID. The IDs are collected for the whole list first, then handed
    // over in one call, so no row moves while the list is being read.
    for (int r = 0; r < list.ListCount(); ++r) ids.push_back(fw::Trim(list.Cell(r, 0)));
    DeleteRowsAndTotal(ids);
  }
}

void Dokucontrol::HeaderBar_Open(ActionBar& sender) {
  sender.addRow("Kunde ändern", 10, "Client", 1);
  sender.addRow("Datum ändern", 0, "Data", 1);
  sender.addRow("Nummer ändern", 0, "Nummer", 1);
}

void Dokucontrol::HeaderBar_PressButton(ActionBar& sender, const fw::String&, const fw::String& tag, int) {
  // None of the three header changes is offered on a paid document.
  if (cpagato().Value()) return;
  if (Is(tag, "Client")) {
    // Passes false for the document's customer; the carrier menu opens the same chooser with true.
    // Without a host the button does nothing.
    if (DocumentHost* host = Host()) host->ShowClientChooser(false);
  } else if (Is(tag, "Data")) {
    int left = 0, top = 0;
    // The picker wants screen coordinates and is placed at the bar's lower left corner. A window
    // at 100, a view at 20 and a bar at 5 from the left give 125.
    ScreenOrigin(*this, left, top);
    const fw::String picked =
        ShowDatePicker(left + sender.Left(), top + sender.Top() + sender.Height());
    if (picked.IsEmpty()) return;
    txtdata().SetText(picked);
    // PickedDate is used when it is set; the returned text is parsed only as a substitute. If
    // neither gives a date, month and year keep their old texts.
    fw::Ref<fw::Date> d = PickedDate ? PickedDate : ParseDateText(picked);
    if (d) {
      Get<fw::TextField>("txtMese").SetText(TwoDigits(d->Month()));
      Get<fw::TextField>("txtAnno").SetText(FourDigits(d->Year()));
    }
    // The field was filled by code and not left by the user, so its LostFocus has not derived
    // month and year. That is why both are written above, before the document is saved.
    SaveButton();
    ShowInfoBox("Datumänderung", "Dokumente müssen neu geladen werden!", "", nullptr);
    LoadDoks("", false, {});
  } else if (Is(tag, "Nummer")) {
    // The number field is shown only for this change. It hides itself again after Return or when
    // it loses the focus.
    txtnummero().SetVisible(true);
    txtnummero().SetFocus();
  }
}

void Dokucontrol::dokoben_PressButton(ActionBar&, const fw::String&, const fw::String&, int) {}

// ---- the number field --------------------------------------------------------------------

bool Dokucontrol::txtnummero_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (cpagato().Value()) return true;
  if (Code(key) != 13) return false;
  const fw::String text = sender.Text();
  // Reads the running number from the text. "15" gives 15, and "2024/15" gives the part behind the
  // slash, also 15. The slash must stand at position 2 or later, so something has to precede it.
  std::int32_t n = static_cast<std::int32_t>(fw::Val(text));
  const int slash = fw::InStr(text, "/");
  if (slash >= 2) n = static_cast<std::int32_t>(fw::Val(fw::NthField(text, "/", 2)));
  // The answer decides only whether the counter moves. The document is saved with the typed text
  // either way, and a counter that cannot be stored is reported without stopping the save.
  if (AskYesNo("Nummerierung geändert",
               "Die Nummerierung wurde geändert! Soll die eingegebene Nummer  '" + fw::Str(n) +
                   "' als fortlaufende Nummer verwendet werden?",
               "", Window())) {
    if (!SaveDocNumber(fw::Str(n), TextField17().Text(), "", "", false, false))
      ShowErrorBox("Fehler beim Speichern", "Es trat ein Fehler auf beim Speichern der fortlaufenden Nummer!");
  }
  // The new text becomes the accepted one before the field is hidden. Hiding it can take the focus
  // away, and txtnummero_LostFocus would then put the old number back.
  shownNumber_ = text;
  SaveButton();
  LoadDoks("", false, {});
  sender.SetVisible(false);
  return true;
}

void Dokucontrol::txtnummero_LostFocus(fw::TextField& sender) {
  // Only a number confirmed with Return is kept.
  if (!sender.Text().Exact(shownNumber_)) sender.SetText(shownNumber_);
  sender.SetVisible(false);
}

// ---- dates and the paid box ---------------------------------------------------------------

bool Dokucontrol::PickDateInto(fw::TextField& field) {
  // Returning false leaves an ordinary click to the field, so the cursor can still be placed with
  // the mouse.
  if (!fw::IsContextualClick()) return false;
  int left = 0, top = 0;
  ScreenOrigin(*this, left, top);
  // The field's place in the view's coordinates.
  int fx = 0, fy = 0;
  // The field may stand in nested panels, so its offsets are added up until the view is reached.
  // ScreenOrigin then contributes the part from the view to the screen.
  for (const fw::RectControl* c = &field; c && c != this; c = c->Parent()) {
    fx += c->Left();
    fy += c->Top();
    if (c->Parent() == this) break;
  }
  const fw::String picked = ShowDatePicker(left + fx, top + fy + field.Height());
  // A cancelled picker returns an empty text and the old date stays. The click still counts as
  // handled, so no other menu follows.
  if (!picked.IsEmpty()) field.SetText(picked);
  return true;
}

// Shared by the due date and the payment date; next and previous name the controls for Return or
// Down and for Up. It does not test the paid box, since the payment date is itself what sets that
// box.
bool Dokucontrol::DateKeys(fw::TextField& sender, const fw::String& key, const char* next, const char* previous) {
  switch (Code(key)) {
    case 13:
    case 31:
      return FocusTo(next);
    case 30:
      return FocusTo(previous);
    case 29:
      if (sender.Text().IsEmpty()) sender.SetText(Today());
      return true;
    default:
      return false;
  }
}

void Dokucontrol::CheckDateField(fw::TextField& field) {
  // Empty is a valid state here and means that no date is set. Only a text that cannot be read is
  // reported and replaced by today.
  if (fw::Trim(field.Text()).IsEmpty()) return;
  fw::Ref<fw::Date> d = ParseDateText(field.Text());
  if (!d) {
    ShowWarningBox("Datum nicht gültig!", "Das eingegebene Datum ist nicht konform!", "Datum " + field.Text(), nullptr);
    d = fw::New<fw::Date>();
  }
  field.SetText(DateToText(d));
}

// An empty field explains its purpose with emptyTag. A readable date is spelled out in long form,
// and an unreadable one clears the tag so that no old date remains in it.
void Dokucontrol::DateHelpTag(fw::TextField& field, const char* emptyTag) {
  if (field.Text().IsEmpty()) {
    field.SetHelpTag(emptyTag);
    return;
  }
  fw::Ref<fw::Date> d = ParseDateText(field.Text());
  field.SetHelpTag(d ? d->LongDate() : fw::String());
}

bool Dokucontrol::txtscadenza_KeyDown(fw::TextField& sender, const fw::String& key) {
  return DateKeys(sender, key, "txtpagato", "txtnummero");
}
bool Dokucontrol::txtscadenza_MouseDown(fw::TextField& sender, int, int) { return PickDateInto(sender); }
void Dokucontrol::txtscadenza_TextChange(fw::TextField& sender) {
  // The reminder fields and their button belong to a due date, so they appear with its first
  // character and vanish when it is emptied. The names must exist in the layout.
  const bool v = !sender.Text().IsEmpty();
  for (const char* name : {"lMl", "txM1", "txM2", "txM3", "btnMahnung"}) FindControl(name)->SetVisible(v);
}
bool Dokucontrol::txtscadenza_DragEnter(fw::TextField& sender, fw::Object&, int) {
  DateHelpTag(sender, "Fällig am");
  return false;
}
void Dokucontrol::txtscadenza_LostFocus(fw::TextField& sender) { CheckDateField(sender); }

bool Dokucontrol::txtpagato_KeyDown(fw::TextField& sender, const fw::String& key) {
  return DateKeys(sender, key, "cboGrund", "txtscadenza");
}
void Dokucontrol::txtpagato_LostFocus(fw::TextField& sender) {
  // The box follows the field: any text means paid, none means unpaid. This is taken before
  // CheckDateField, which may replace the text by today but never empties it, so the result still
  // holds.
  const bool paid = !sender.Text().IsEmpty();
  if (cpagato().Value() != paid) {
    cpagato().SetValue(paid);
    InfoCanvas().Invalidate(true);
  }
  CheckDateField(sender);
}
bool Dokucontrol::txtpagato_MouseDown(fw::TextField& sender, int, int) { return PickDateInto(sender); }
void Dokucontrol::txtpagato_MouseEnter(fw::TextField& sender) { DateHelpTag(sender, "Bezahldatum"); }

// The reminder dates offer the picker on a contextual click, as the due date
// does; their keys are the field's.
bool Dokucontrol::txM3_KeyDown(fw::TextField&, const fw::String&) { return false; }
void Dokucontrol::txM3_LostFocus(fw::TextField& sender) { CheckDateField(sender); }
bool Dokucontrol::txM2_ContextualMenuAction(fw::TextField&, fw::MenuItem&) { return false; }
void Dokucontrol::txM2_LostFocus(fw::TextField& sender) { CheckDateField(sender); }
bool Dokucontrol::txM1_ContextualMenuAction(fw::TextField&, fw::MenuItem&) { return false; }
void Dokucontrol::txM1_LostFocus(fw::TextField& sender) { CheckDateField(sender); }
bool Dokucontrol::txM_MouseDown(fw::TextField& sender, int, int) { return PickDateInto(sender); }

// The paid box stores what it shows: checking saves at once; unchecking asks
// the lock question first, and "Abbrechen" keeps it checked, saving nothing.
// A click on the checked box asks in its MouseDown: the question is modal,
// so the click's release never reaches the box, which is unchecked (and the
// document saved) here once the question is answered with OK.
bool Dokucontrol::cpagato_MouseDown(fw::CheckBox& sender, int, int) {
  // An unchecked box needs no question. The click goes on to the box, which checks itself and
  // calls cpagato_Action.
  if (!sender.Value()) return false;
  if (!AskUnlock()) return true;  // the box stays checked
  // Tells cpagato_Action that the question has been answered; without it the user would be asked
  // twice for one click.
  unlockConfirmed_ = true;
  sender.SetValue(false);
  cpagato_Action(sender);
  return true;
}

void Dokucontrol::cpagato_Action(fw::CheckBox& sender) {
  if (sender.Value()) {
    // Checking the box by itself dates the payment today. A date entered earlier is kept.
    if (txtpagato().Text().IsEmpty()) txtpagato().SetText(Today());
  } else {
    // The flag is good for one change only: it replaces the question here and is reset at once, so
    // the next unchecking asks again.
    const bool confirmed = unlockConfirmed_ || AskUnlock();
    unlockConfirmed_ = false;
    if (!confirmed) {
      sender.SetValue(true);
      return;
    }
  }
  SaveHeader();
  InfoCanvas().Invalidate(true);
}

bool Dokucontrol::AskUnlock() {
  return AskOkCancel("Achtung!", "Das Dokument steht unter Schreibschutz! Ingorieren?\nOK speichert die Änderungen", "",
                     Window());
}

// ---- transport and notes ----------------------------------------------------------------

bool Dokucontrol::cboDurch_KeyDown(fw::ComboBox&, const fw::String& key) {
  // Serves both transport combo boxes, as cboGrund_KeyDown passes its keys on to this method.
  // Either box leads down to the start of transport and up to the payment date.
  if (cpagato().Value()) return true;
  if (Code(key) == 13 || Code(key) == 31) return FocusTo("txtiniziotrasporto");
  if (Code(key) == 30) return FocusTo("txtpagato");
  return false;
}
bool Dokucontrol::cboGrund_KeyDown(fw::ComboBox& sender, const fw::String& key) { return cboDurch_KeyDown(sender, key); }
// True keeps the click from the box, so its list does not open on a paid document.
bool Dokucontrol::cboDurch_MouseDown(fw::ComboBox&, int, int) { return cpagato().Value(); }
bool Dokucontrol::cboGrund_MouseDown(fw::ComboBox&, int, int) { return cpagato().Value(); }

void Dokucontrol::cboDurch_TextChanged(fw::ComboBox& sender) {
  // The text is lowercased because the words searched for are lowercase. "Durch Frächter" contains
  // "frächter", so the carrier label and field are shown; without such a word both are hidden.
  const fw::String t = fw::Lowercase(sender.Text());
  bool carrier = false;
  for (const char* word : {"frächter", "vettore", "transporteur", "carriers"})
    if (fw::InStr(t, word) > 0) carrier = true;
  FindControl("lbF")->SetVisible(carrier);
  txtfraechter().SetVisible(carrier);
}

bool Dokucontrol::txtiniziotrasporto_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (cpagato().Value()) return true;
  switch (Code(key)) {
    case 13:
    case 31:
      return FocusTo("txtnote");
    case 30:
      return FocusTo("cboGrund");
    case 29:
      // Only an empty field is filled with the current date and time. Unlike in the date fields,
      // the key is then passed on to the field.
      if (sender.Text().IsEmpty()) {
        fw::Date now;
        sender.SetText(now.ShortDate() + " " + now.ShortTime());
      }
      return false;
    default:
      return false;
  }
}

bool Dokucontrol::txtiniziotrasporto_ConstructContextualMenu(fw::TextField&, fw::MenuItem& base, int, int) {
  // A paid document gets none of these entries, so the start of transport cannot be changed
  // through the menu either.
  if (cpagato().Value()) return false;
  base.Append(fw::New<fw::MenuItem>("Jetzt", fw::String("Now")));
  base.Append(fw::New<fw::MenuItem>("-"));
  base.Append(fw::New<fw::MenuItem>("In einer Stunde", fw::String("1h")));
  return true;
}

bool Dokucontrol::txtiniziotrasporto_ContextualMenuAction(fw::TextField& sender, fw::MenuItem& item) {
  const fw::String tag = item.Tag().StringValue();
  if (!Is(tag, "Now") && !Is(tag, "1h")) return false;
  fw::Date when;
  // Counts in total seconds, so the hour carries over midnight: at 23:30 the result is 00:30 on
  // the following day.
  if (Is(tag, "1h")) when.SetTotalSeconds(when.TotalSeconds() + 3600);
  sender.SetText(when.AbbreviatedDate() + "  " + when.ShortTime());
  return true;
}

bool Dokucontrol::txtfraechter_KeyDown(fw::TextArea&, const fw::String& key) {
  // Return is not intercepted because the carrier's address has several lines. Down leaves the
  // field and goes back to the name at the top.
  if (cpagato().Value()) return true;
  if (Code(key) == 31) return FocusTo("txtNome");
  return false;
}

// The carrier's name stands out: bold, dark red and larger; the second line
// in Arial, the rest grey in the box's own font. Only the look changes: the
// lines are joined again with one line end each, so the text stays as it is.
void Dokucontrol::txtfraechter_TextChange(fw::TextArea& sender) {
  // styling_ is true while this method itself sets the text. Without the test, SetStyledText could
  // raise the change event again and the method would call itself without end.
  if (styling_ || sender.Text().IsEmpty()) return;
  const fw::String eol = fw::EndOfLine;
  // Line ends are unified first so that one separator splits any input. "A", "B" and "C" on three
  // lines become three runs in the first, second and remaining style.
  const auto lines = fw::Split(fw::ReplaceLineEndings(sender.Text(), eol), eol);
  fw::StyledText st;
  for (int i = 0; i < lines.Count(); ++i) {
    fw::StyleRun run;
    run.SetText(i + 1 < lines.Count() ? lines[i] + eol : lines[i]);
    if (i == 0) {
      run.SetFont("Trebuchet MS");
      run.SetSize(13);
      run.SetBold(true);
      run.SetTextColor(fw::Color(0x800000));
    } else if (i == 1) {
      run.SetFont("Arial");
      run.SetSize(11);
      run.SetTextColor(fw::Color(0x191919));
    } else {
      run.SetFont(sender.TextFont());
      run.SetSize(10);
      run.SetTextColor(fw::Color(0x4C4C4C));
    }
    st.AppendStyleRun(run);
  }
  styling_ = true;
  sender.SetStyledText(st);
  styling_ = false;
}

bool Dokucontrol::txtfraechter_ConstructContextualMenu(fw::TextArea&, fw::MenuItem& base, int, int) {
  // Both entries change the carrier, so a paid document does not offer them.
  if (cpagato().Value()) return false;
  base.Append(fw::New<fw::MenuItem>("Neu", fw::String("New")));
  base.Append(fw::New<fw::MenuItem>("Löschen", fw::String("Del")));
  return true;
}

bool Dokucontrol::txtfraechter_ContextualMenuAction(fw::TextArea& sender, fw::MenuItem& item) {
  const fw::String tag = item.Tag().StringValue();
  if (Is(tag, "New")) {
    if (DocumentHost* host = Host()) host->ShowClientChooser(true);
    return true;
  }
  if (Is(tag, "Del")) {
    // The change event that may follow does nothing, because txtfraechter_TextChange returns at
    // once on an empty text.
    sender.SetText("");
    return true;
  }
  return false;
}

bool Dokucontrol::txtnote_KeyDown(fw::TextArea&, const fw::String& key) {
  // Return stores the row details and adds no line break to the note.
  if (Code(key) == 13) {
    SaveRechnungsdetail();
    return true;
  }
  if (Code(key) == 30) return FocusTo("txtiniziotrasporto");
  return false;
}

// ---- bottom page selector --------------------------------------------------------------------

void Dokucontrol::SelectBar_Open(ActionBar& sender) {
  static const char* const kPages[][2] = {{"Übersicht", "start"},       {"Fälligkeiten", "Faellig"},
                                          {"Erweitert", "Erweitert"},   {"Transport", "Transport"},
                                          {"Bermerkungen", "Bemerkungen"}, {"Kopf/Fußzeilen", "Zeilen"},
                                          {"FatturaPA", "PA"}};
  // The position in kPages is also the page of DokuBotton, because SelectBar_PressButton uses the
  // button's index as the panel's value. Reordering the entries means reordering the pages.
  for (const auto& page : kPages) {
    sender.addRow(page[0], 0, page[1], 1);
    // True only right after the first button is added, so the bar starts with the overview marked.
    if (sender.BarObject.size() == 1) sender.BarObject[0]->selected = true;
    sender.BarObject.back()->TextSize = 13;
  }
}

void Dokucontrol::SelectBar_PressButton(ActionBar& sender, const fw::String&, const fw::String&, int index) {
  DokuBotton().SetValue(index);
  sender.Deselect(index);
  sender.Invalidate(false);
}
