/*
 * Asks the user for one name, checks that it can serve as an SQL identifier and leaves the result
 * in ZOVShared::PickedID. The constructor builds the table-name form; PrepareNewColumn turns the
 * same form into the column-name one and has to run before the modal call blocks. OK cleans the
 * text, checks it against the rule of the current mode and, if cleaning altered it, asks for a
 * confirmation; a refusal at either point returns to the open window. The flag answered_ tells
 * Event_Close whether a button has already settled PickedID.
 */
#include "windows/Inputwindow.h"

#include "runtime/PickedID.h"
#include "runtime/MessageBox.h"
#include "common/TextConversions.h"
#include "common/WindowStyle.h"
#include "controls/ActionBar.h"
#include "controls/labDescription.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "fw/TextField.h"

namespace {

// The texts here are those of the table-name mode; PrepareNewColumn overwrites them. The names in
// the first column are the keys that the accessors below pass to Get, so both have to change
// together.
const fw::ControlSpec kControls[] = {
    {"Headerbar", -1, "ActionBar", nullptr, 0, 0, 0, 567, 68, "LTR", -1, nullptr,
     {{"HeaderText", "Neu zu anlegenden Tabellenname eingeben"},
      {"Typ", 1},
      {"Flat", true},
      {"Border", true},
      {"HeaderTextHeight", 15},
      {"NextX", 5},
      {"HeaderCenter", false},
      {"Resizeable", false},
      {"Transparent", true}}},
    {"txName", -1, "TextField", nullptr, 0, 20, 143, 267, 22, "LT", 0, "",
     {{"AutomaticallyCheckSpelling", false}, {"TextFont", "System"}, {"Border", true}}},
    {"PushButton1", -1, "PushButton", nullptr, 0, 455, 241, 92, 20, "RB", 1, "OK", {{"Default", true}}},
    {"PushButton2", -1, "PushButton", nullptr, 0, 336, 241, 100, 20, "RB", 2, "Abbrechen", {{"Cancel", true}}},
    {"labDescription1", -1, "labDescription", nullptr, 0, 336, 119, 211, 84, "LT", -1,
     "Eine neue Tabelle mit dem ausgewählten Name wird erstellt, beachten sie das der Name nur einmal vorkomen "
     "darf.",
     {{"Multiline", true}}},
    {"Label1", -1, "Label", nullptr, 0, 20, 118, 239, 20, "LT", -1, "Tabellenname", {}},
    {"labDescription2", -1, "labDescription", nullptr, 0, 20, 177, 267, 60, "LT", -1,
     "Keine Umlaute (ä,ö usw.), keine Sonderzeichen (!\"§$ usw.) und keine Leerzeichen.", {{"Multiline", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(PushButton1, Action, &Inputwindow::PushButton1_Action),
    FW_ON(PushButton2, Action, &Inputwindow::PushButton2_Action),
};

const char kTableRule[] = "Erlaubt sind nur Buchstaben (ohne Umlaute), Ziffern und \"_\", am Anfang ein Buchstabe.";

// Compares plain byte ranges, so the result does not depend on the locale and no byte of a UTF-8
// umlaut counts as a letter.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

Inputwindow::Inputwindow() {
  SetTitle("Eingabe");
  SetFrame(8);
  SetWidth(567);
  SetHeight(281);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(true);
  SetHasBackColor(true);
  SetBackColor(fw::Color(0xFFFFFF));
  SetMenuBarVisible(true);
  fw::BuildForm(*this, kControls, kHandlers);
}

Inputwindow::~Inputwindow() = default;

Inputwindow& Inputwindow::Instance() { return fw::Shared<Inputwindow>(); }

fw::String Inputwindow::AskTableName() {
  Inputwindow& w = Instance();
  w.ShowModal();
  return ZOVShared::PickedID;
}

fw::String Inputwindow::AskColumnName() {
  Inputwindow& w = Instance();
  // Has to come before ShowModal, which returns only after the user is done with the window.
  w.PrepareNewColumn();
  w.ShowModal();
  return ZOVShared::PickedID;
}

fw::String Inputwindow::CleanInput(const fw::String& typed) {
  // The letters of German and Italian names keep their sound in ASCII
  // ("Rückgabe" -> "Rueckgabe", "Città" -> "Citta") before the rest goes.
  static const char* const kSpelled[][2] = {
      {"ä", "ae"}, {"ö", "oe"}, {"ü", "ue"}, {"Ä", "Ae"}, {"Ö", "Oe"}, {"Ü", "Ue"}, {"ß", "ss"},
      {"à", "a"},  {"á", "a"},  {"è", "e"},  {"é", "e"},  {"ì", "i"},  {"í", "i"},  {"ò", "o"},
      {"ó", "o"},  {"ù", "u"},  {"ú", "u"},  {"À", "A"},  {"È", "E"},  {"É", "E"},  {"Ì", "I"},
      {"Ò", "O"},  {"Ù", "U"}};
  // Only the first blank is replaced: "Preis pro Kilo" becomes "Preis_pro Kilo". The remaining
  // blank passes the column rule but not the table rule.
  fw::String text = fw::Replace(typed, " ", "_");
  // Has to run before StripNonASCII, which would drop the letters instead of spelling them:
  // "Rückgabe" would end as "Rckgabe". The replacement is case-sensitive, hence the separate pairs
  // for "ä" and "Ä".
  for (const auto& pair : kSpelled) text = fw::ReplaceAllExact(text, pair[0], pair[1]);
  return StripNonASCII(text);
}

const std::vector<fw::String>& Inputwindow::ProgramTables() {
  static const std::vector<fw::String> tables = {"Artikel", "Clients",       "Database", "Docentries",
                                                 "Docs",    "Firma",         "Lieferscheine", "Nr",
                                                 "Prices",  "Tabellen"};
  return tables;
}

bool Inputwindow::IsAllowedColumnName(const fw::String& name) {
  const std::string& s = name.Utf8();
  // The empty test comes first so that s[0] is read only when there is a first character.
  if (s.empty() || !IsAsciiLetter(s[0])) return false;
  // Walks bytes, not characters. Each byte of a multi-byte UTF-8 character lies above 0x7F and
  // fails the test, so "Größe" is refused if it gets here without CleanInput.
  for (char c : s)
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_' && c != ' ') return false;
  return true;
}

bool Inputwindow::IsAllowedTableName(const fw::String& name) {
  return IsAcceptableTableName(name, ProgramTables());
}

// Nothing here switches back to the table mode. That relies on Instance() making a new window,
// with newColumn_ false, after this one has closed.
void Inputwindow::PrepareNewColumn() {
  Headerbar().SetHeaderText("Neuen Spaltennamen eingeben");
  labDescription1().SetVisible(false);
  Label1().SetText("Spaltennamen eingeben");
  labDescription2().SetText("Keine Umlaute (ä,ö usw.) und keine Sonderzeichen (!\"§$ usw.).");
  newColumn_ = true;
}

ActionBar& Inputwindow::Headerbar() const { return Get<ActionBar>("Headerbar"); }
fw::TextField& Inputwindow::txName() const { return Get<fw::TextField>("txName"); }
fw::PushButton& Inputwindow::PushButton1() const { return Get<fw::PushButton>("PushButton1"); }
fw::PushButton& Inputwindow::PushButton2() const { return Get<fw::PushButton>("PushButton2"); }
labDescription& Inputwindow::labDescription1() const { return Get<labDescription>("labDescription1"); }
fw::Label& Inputwindow::Label1() const { return Get<fw::Label>("Label1"); }
labDescription& Inputwindow::labDescription2() const { return Get<labDescription>("labDescription2"); }

void Inputwindow::PushButton1_Action(fw::PushButton&) {
  fw::String name = CleanInput(txName().Text());
  // An empty name skips both the rule check and the confirmation below and is handed back as "",
  // the same answer as Abbrechen.
  if (!name.IsEmpty() && !(newColumn_ ? IsAllowedColumnName(name) : IsAllowedTableName(name))) {
    // The name becomes an SQL identifier: only plain names get through.
    ShowWarningBox("Name nicht erlaubt!",
                   newColumn_ ? fw::String(kColumnRule) : fw::String(kTableRule),
                   newColumn_ ? fw::String() : fw::String("Die Namen der Programmtabellen sind vergeben."), this);
    // Clears any name left from an earlier question, so PickedID holds no stale answer while the
    // window stays open.
    ZOVShared::PickedID = "";
    txName().SetFocus();
    return;
  }
  // A name the cleaning changed is told before it is used: Abbrechen keeps
  // the window open for another name.
  if (!name.IsEmpty() && !name.Exact(fw::Trim(txName().Text()))) {
    // Reached when cleaning changed more than the trimmed blanks: "Rückgabe" turned into
    // "Rueckgabe" asks first, while "Kunden" goes straight through.
    const fw::String what = newColumn_ ? "Die Spalte" : "Die Tabelle";
    if (!AskOkCancel(newColumn_ ? "Spaltenname" : "Tabellenname",
                     what + " erhält den Namen \"" + name + "\".",
                     fw::String(newColumn_ ? "Umlaute und Sonderzeichen" : "Umlaute, Sonderzeichen und Leerzeichen") +
                         " sind in diesem Namen nicht möglich. Mit \"Abbrechen\" können Sie den Namen ändern.",
                     this)) {
      ZOVShared::PickedID = "";
      txName().SetFocus();
      return;
    }
  }
  ZOVShared::PickedID = name;
  // Set before Close, because Event_Close empties PickedID as long as the flag is false and would
  // discard the accepted name.
  answered_ = true;
  Close();
}

void Inputwindow::PushButton2_Action(fw::PushButton&) {
  ZOVShared::PickedID = "";
  answered_ = true;
  Close();
}

void Inputwindow::Event_Open() {
  ApplyWindowStyle(*this);
  fw::Window::Event_Open();
}

void Inputwindow::Event_Close() {
  // Closed by the window's own close button: the same as Abbrechen.
  if (!answered_) ZOVShared::PickedID = "";
  fw::Window::Event_Close();
}
