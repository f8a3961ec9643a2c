/*
 * Lets the user pick a municipality from a semicolon-separated list and hands the row back through
 * shared ZOVShared fields. Opening empties those fields and then loads the file, which fills the
 * list rows and the search field's completion words together. A click or a successful search leads
 * to the map, whose address is built from the text in the search field and not from the selected
 * row, so that text has to be set first. OK or a second Return copies the selected row out and
 * closes.
 */
#include "registry/Comuneform.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/WindowStyle.h"
#include "controls/DWSearchField.h"
#include "controls/btnPushButton.h"
#include "controls/btnToolButton.h"
#include "fw/BevelButton.h"
#include "fw/Encoding.h"
#include "fw/FolderItem.h"
#include "fw/FormBuilder.h"
#include "fw/HTMLViewer.h"
#include "fw/Listbox.h"
#include "fw/Slider.h"
#include "fw/Text.h"
#include "online/Downloadform.h"
#include "registry/Listencontrol.h"
#include "runtime/MessageBox.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

// The names in the first column are the keys that the accessors below pass to Get and that FW_ON
// binds handlers to, so a rename has to be made in those places too. btrefresh starts hidden;
// Loadlist shows it when the file is missing.
const fw::ControlSpec kControls[] = {
    {"lbGemeinde", -1, "Listbox", nullptr, 0, 19, 38, 548, 374, "LT", 0, "Gemeinde\tPLZ\tVorwahl\tProvinz Cod\t",
     {{"ColumnCount", 5}, {"HasHeading", true}, {"SelectionType", 0}, {"ColumnsResizable", false}}},
    {"btnOK", -1, "btnPushButton", nullptr, 0, 487, 479, 80, 20, "LB", 2, "OK", {}},
    {"btnAbbrechen", -1, "btnPushButton", nullptr, 0, 359, 479, 116, 20, "LB", 3, "Abbrechen", {{"Cancel", true}}},
    {"DWSearchField1", -1, "DWSearchField", nullptr, 0, 19, 424, 286, 22, "LB", 1, "",
     {{"LiveSearch", true}, {"HasMenu", true}, {"HasCancelButton", true}, {"Suppress", false},
      {"DrawFocusRing", false}}},
    {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, -2, 0, 1066, 26, "LT", -1, nullptr, {{"HeaderText", ""}}},
    {"ViewIt", -1, "HTMLViewer", nullptr, 0, 591, 64, 453, 435, "LT", -1, nullptr, {}},
    {"sZoom", -1, "Slider", nullptr, 0, 670, 38, 236, 14, "TR", 4, nullptr,
     {{"Minimum", 0}, {"Maximum", 20}, {"Value", 13}, {"LineStep", 1}, {"PageStep", 20}, {"LiveScroll", false}}},
    {"Label1", -1, "Label", nullptr, 0, 591, 35, 67, 20, "LT", -1, "Zoom", {}},
    {"btnDrucken", -1, "btnToolButton", nullptr, 0, 944, 35, 100, 24, "LT", 5, "Drucken",
     {{"HelpTag", "Mappe drucken"}}},
    {"btrefresh", -1, "BevelButton", nullptr, 0, 444, 421, 124, 22, "LT", 6, "Neu laden", {{"Visible", false}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(lbGemeinde, CellBackgroundPaint, &Comuneform::lbGemeinde_CellBackgroundPaint),
    FW_ON(lbGemeinde, CellClick, &Comuneform::lbGemeinde_CellClick),
    FW_ON(DWSearchField1, BeginSearch, &Comuneform::DWSearchField1_BeginSearch),
    FW_ON(DWSearchField1, KeyDown, &Comuneform::DWSearchField1_KeyDown),
    FW_ON(sZoom, ValueChanged, &Comuneform::sZoom_ValueChanged),
    FW_ON(btnOK, Action, &Comuneform::btnOK_Action),
    FW_ON(btnAbbrechen, Action, &Comuneform::btnAbbrechen_Action),
    FW_ON(btnDrucken, Action, &Comuneform::btnDrucken_Action),
    FW_ON(btrefresh, Action, &Comuneform::btrefresh_Action),
};

// Italian name -> German name of the municipalities of South Tyrol.
const char* const kGermanNames[][2] = {
    {"Lagundo", "Algund"}, {"Anterivo", "Altrei"}, {"Andriano", "Andrian"}, {"Ora", "Auer"},
    {"Barbiano", "Barian"}, {"Bolzano", "Bozen"}, {"Bronzolo", "Branzoll"}, {"Brennero", "Brenner"},
    {"Bressanone", "Brixen"}, {"Brunico", "Bruneck"}, {"Postal", "Burgstall"}, {"Corvara in Badia", "Corvara"},
    {"Nova Ponente", "Deutschnofen"}, {"Marebbe", "Enneberg"}, {"Appiano s.S.d.V.", "Eppan"},
    {"Velturno", "Feldthurns"}, {"Fortezza", "Franzensfeste"}, {"Campo di Trens", "Freienfeld"},
    {"Gargazzone", "Gargazon"}, {"Glorenza", "Glurns"}, {"Curon", "Graun"}, {"Valle di Casies", "Gsies"},
    {"Avelengo", "Hafling"}, {"San Candido", "Innichen"}, {"San Genesio", "Jenesien"}, {"Caldaro", "Kaltern"},
    {"Cornedo all'Isarco", "Karneid"}, {"Castelbello-Ciardes", "Kastellbell-Tschars"},
    {"Castelrotto", "Kastelruth"}, {"Chienes", "Kiens"}, {"Chiusa", "Klausen"}, {"Caines", "Kuens"},
    {"Cortaccia", "Kurtatsch"}, {"Cortina s.S.d.V.", "Kurtinig"}, {"Lasa", "Laas"}, {"Laion", "Lajen"},
    {"Laces", "Latsch"}, {"Lauregno", "Laurein"}, {"Laives", "Leifers"}, {"Luson", "Lüsen"},
    {"Malles Venosta", "Mals"}, {"Magré s.S.d.V.", "Margreid a.d.W."}, {"Marlengo", "Marling"},
    {"Martello", "Martell"}, {"Merano", "Meran"}, {"Meltina", "Mölten"}, {"Montagna", "Montan"},
    {"Moso in Passiria", "Moos"}, {"Rio di Pusteria", "Mühlbach"}, {"Selva dei Molini", "Mühlwald"},
    {"Nalles", "Nals"}, {"Naturno", "Naturns"}, {"Naz-Sciaves", "Natz-Schabs"}, {"Egna", "Neumarkt"},
    {"Villa Bassa", "Niederdorf"}, {"Vldaora", "Olang"}, {"Parcines", "Partschins"}, {"Perca", "Percha"},
    {"Falzes", "Pfalzen"}, {"Vadena", "Pfatten"}, {"Val di Vizze", "Pfitsch"},
    {"Prato allo Stelvio", "Prad am Stilfersjoch"}, {"Braies", "Prags"}, {"Predoi", "Prettau"},
    {"Proves", "Proveis"}, {"Rasun-Anterselva", "Rasen-Antholz"}, {"Racines", "Ratschings"},
    {"Rifiano", "Riffian"}, {"Renon", "Ritten"}, {"Rodengo", "Rodeneck"}, {"Salorno", "Salurn"},
    {"Campo Tures", "Sand in Taufers"}, {"S. Cristina Val Gardena", "St. Christian in Gröden"},
    {"S. Leonardo in Passiria", "St. Leonhard in Passeier"}, {"S. Lorenzo di Sebato", "St. Lorenzen"},
    {"S. Martino in Passiria", "St. Martin in Passeier"}, {"S. Martino in Badia", "St. Martin in Thurn"},
    {"S. Pancrazio", "St. Pankraz"}, {"Ortisei", "St. Ulrich in Gröden"}, {"Sarentino", "Sarntal"},
    {"Scena", "Schenna"}, {"Silandro", "Schlanders"}, {"Sluderno", "Schluderns"}, {"Senales", "Schnals"},
    {"Sesto", "Sexten"}, {"Vipiteno", "Sterzing"}, {"Stelvio", "Stilfs"}, {"Tubre", "Taufers im Münstertal"},
    {"Terento", "Terenten"}, {"Terlano", "Terlan"}, {"Tires", "Tiers"}, {"Tirolo", "Tirol"},
    {"Tesimo", "Tisens"}, {"Dobbiaco", "Toblach"}, {"Termeno s.S.d.V.", "Tramin"}, {"Trodena", "Truden"},
    {"Cermes", "Tscherms"}, {"Ultimo", "Ulten"}, {"Senale-San Felice", "Unsere liebe Frau im Walde-St.Felix"},
    {"Varna", "Vahrn"}, {"Villandro", "Villanders"}, {"Funes", "Villnöß"}, {"Vandoies", "Vintl"},
    {"Fiè allo Sciliar", "Völs am Schlern"}, {"Verano", "Vöran"}, {"Ponte Gardena", "Waidbruck"},
    {"Monuelfo", "Welsberg"}, {"Nova Levante", "Welschnofen"}, {"La Valle", "Wengen"},
    {"Selva di Val Gardena", "Wolkenstein"},
    // The official spellings of two names the table above misspells.
    {"Valdaora", "Olang"}, {"Monguelfo", "Welsberg"},
    // The official Italian names (the shipped list's) of municipalities the
    // table above names in short or older forms.
    {"Appiano sulla strada del vino", "Eppan"}, {"Caldaro sulla strada del vino", "Kaltern"},
    {"Cortaccia sulla strada del vino", "Kurtatsch"}, {"Cortina sulla strada del vino", "Kurtinig"},
    {"Curon Venosta", "Graun"}, {"Magrè sulla strada del vino", "Margreid a.d.W."},
    {"Monguelfo-Tesido", "Welsberg"}, {"San Genesio Atesino", "Jenesien"},
    {"San Leonardo in Passiria", "St. Leonhard in Passeier"}, {"San Lorenzo di Sebato", "St. Lorenzen"},
    {"San Martino in Badia", "St. Martin in Thurn"}, {"San Martino in Passiria", "St. Martin in Passeier"},
    {"San Pancrazio", "St. Pankraz"}, {"Santa Cristina Valgardena", "St. Christian in Gröden"},
    {"Termeno sulla strada del vino", "Tramin"}, {"Trodena nel parco naturale", "Truden"},
    {"Villabassa", "Niederdorf"},
};

// The lines of a text whose lines end at LF, CR or CR LF.
std::vector<std::string> Lines(const std::string& text) {
  // Empty lines are kept, so index i is line i + 1 of the file; the message about a NUL byte in
  // Loadlist counts on that. The text a CR LF b CR c gives the three lines a, b and c.
  std::vector<std::string> out;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      out.push_back(line);
      line.clear();
      // Steps over the LF of a CR LF pair, which would otherwise end a second, empty line and
      // shift the line numbers.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

}  // namespace

Comuneform::Comuneform() {
  SetTitle("Gemeindeauswahl");
  SetWidth(1064);
  SetHeight(519);
  SetMinWidth(64);
  SetMinHeight(64);
  SetResizeable(true);
  SetFrame(1);
  SetVisible(false);
  // Creates the controls, so no accessor may be used before this call.
  fw::BuildForm(*this, kControls, kHandlers);
}

Comuneform::~Comuneform() = default;

fw::Listbox& Comuneform::lbGemeinde() const { return Get<fw::Listbox>("lbGemeinde"); }
DWSearchField& Comuneform::DWSearchField1() const { return Get<DWSearchField>("DWSearchField1"); }
fw::Slider& Comuneform::sZoom() const { return Get<fw::Slider>("sZoom"); }
btnPushButton& Comuneform::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& Comuneform::btnAbbrechen() const { return Get<btnPushButton>("btnAbbrechen"); }
btnToolButton& Comuneform::btnDrucken() const { return Get<btnToolButton>("btnDrucken"); }
fw::BevelButton& Comuneform::btrefresh() const { return Get<fw::BevelButton>("btrefresh"); }
fw::HTMLViewer& Comuneform::ViewIt() const { return Get<fw::HTMLViewer>("ViewIt"); }

// goon leaves the fields as they are when no row is selected, so OK without a choice returns what
// is set here.
void Comuneform::Event_Open() {
  // Nothing of an earlier opening counts as this one's choice.
  ZOVShared::ComuneName = ZOVShared::ComunePostcode = ZOVShared::ComunePhonePrefix = ZOVShared::ComuneProvince =
      ZOVShared::ComuneCode = "";
  Loadlist();
  if (ZOVShared::Prefs) ApplyWindowStyle(*this);
}

// Takes the first entry whose Italian spelling matches. Several spellings may lead to one German
// name, as Valdaora and Vldaora both give Olang. Loadlist reads the empty result as no German row.
fw::String Comuneform::Germanname(const fw::String& italian) {
  for (const auto& pair : kGermanNames)
    if (italian == fw::String(pair[0])) return pair[1];
  return {};
}

// The list is hidden while rows are added, so each way out, early or not, has to show it again.
// The file is checked as a whole before the first row is added, so a rejected file leaves the list
// empty and not half filled.
void Comuneform::Loadlist() {
  fw::Listbox& list = lbGemeinde();
  DWSearchField& field = DWSearchField1();
  list.DeleteAllRows();
  field.Words.Redim(-1);  // a reload ("Neu laden") starts the completion afresh
  list.SetVisible(false);
  fw::Ref<fw::FolderItem> db = ZOVShared::DataFolder ? ZOVShared::DataFolder->Child("db") : nullptr;
  if (db && !db->Exists()) db->CreateAsFolder();
  fw::Ref<fw::FolderItem> file = db ? db->Child("cities.csv") : nullptr;
  if (!file || !file->Exists()) {
    list.SetVisible(true);
    btrefresh().SetVisible(true);
    // Nothing is read after the download window closes; the button shown above starts the next
    // attempt through btrefresh_Action.
    fw::New<Downloadform>()->ShowModal();
    return;
  }
  std::ifstream in;
  // A folder that happens to be called cities.csv is not opened and so takes the error path below.
  if (!file->Directory()) in.open(file->NativePath().Utf8(), std::ios::binary);
  std::ostringstream bytes;
  // Inserting an empty stream buffer would set the failure flag of the target, so an empty file is
  // not copied. Its content stays empty and the list ends up without rows and without an error.
  if (in.is_open() && in.peek() != std::ifstream::traits_type::eof()) bytes << in.rdbuf();
  if (!in.is_open() || in.bad()) {
    list.SetVisible(true);
    ShowErrorBox("Kann Datenbank der Gemeinden nicht öffnen!", "", nullptr);
    return;
  }
  std::string content = bytes.str();
  if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) content.erase(0, 3);  // a byte-order mark
  const std::vector<std::string> lines = Lines(content);
  // A NUL byte would cut a name short: such a file is not read.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].find('\0') == std::string::npos) continue;
    list.SetVisible(true);
    // i counts from 0 and the message from 1: a NUL byte in lines[4] is reported as Zeile 5.
    ShowErrorBox("Kann Datenbank der Gemeinden nicht öffnen!",
                 "Die Datei \"cities.csv\" enthält in Zeile " + fw::Str(static_cast<std::int32_t>(i + 1)) +
                     " ein NUL-Zeichen.",
                 nullptr);
    return;
  }
  list.SetColumnCount(4);
  // The name takes what the others leave; each of them is as wide as its
  // heading needs ("Provinz Cod" was cut to "ovinz Co" in 50 pixels), with
  // room after it, so that no heading ends at its column's edge as if cut.
  fw::String widths = "";
  // Takes the larger of a minimum and the heading's width plus 12. A heading of 60 pixels in
  // column 3 gives max(50, 72) = 72, one of 40 in column 1 gives max(70, 52) = 70. The leading
  // comma leaves the entry of column 0 empty.
  for (int c = 1; c <= 3; ++c)
    widths += "," + fw::Str(static_cast<std::int32_t>(std::max(c < 3 ? 70 : 50, list.HeadingWidth(c) + 12)));
  // Width 0 for the fifth entry belongs to the municipality code, which goon reads from cell 4.
  list.SetColumnWidths(widths + ",0");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::string line = lines[i];
    std::erase(line, '"');
    // A line of empty fields (or none) lists nothing.
    if (line.find_first_not_of("; \t") == std::string::npos) continue;
    // UTF-8, or a line of Latin-1 bytes as what they stand for.
    const fw::String text = fw::DecodeAsUTF8OrLatin1(line);
    if (fw::CountFields(text, ";") < 10) continue;  // too short to hold fields 3 to 9
    // Numbers the fields from 0, while NthField counts from 1. A line "a;b;c;d;e;f;g;h;i;j"
    // therefore gives code d, postcode e, name f, province g and prefix j.
    auto field_ = [&](int n) { return fw::Trim(fw::NthField(text, ";", n + 1)); };
    const fw::String code = field_(3), postcode = field_(4), name = field_(5), province = field_(6),
                     prefix = field_(9);
    // A municipality of this province with a known German name is listed twice, German row first:
    // Bolzano appears as Bozen and then as Bolzano. Both rows share postcode, prefix, province and
    // code, so either choice gives the same code.
    if (province == fw::String("BZ")) {
      const fw::String german = Germanname(name);
      if (!german.IsEmpty()) {
        list.AddRow({german, postcode, prefix, province, code});
        field.Words.Append(german);
      }
    }
    // The cell order here and in the German row above must stay the same, as goon reads cells 0 to
    // 4 back by position.
    list.AddRow({name, postcode, prefix, province, code});
    field.Words.Append(name);
  }
  list.SetVisible(true);
  field.SetFocus();
}

void Comuneform::ShowMap() {
  maptype = "roadmap";
  // Writes ß as ss for the request; the text in the field itself stays unchanged.
  const fw::String place = fw::ReplaceAllExact(DWSearchField1().Text(), "ß", "ss");
  mapurl = gDirections.GetMapByAddress(place, sZoom().Value(), 500, 500, maptype, false);
  ViewIt().LoadURL(mapurl);
}

// Without a selected row the index is below 0 and the copying is skipped. The copying comes before
// Close, because Fiscaleform reads the fields as soon as ShowModal returns.
void Comuneform::goon() {
  fw::Listbox& list = lbGemeinde();
  const int row = list.ListIndex();
  if (row >= 0) {
    ZOVShared::ComuneName = list.Cell(row, 0);
    ZOVShared::ComunePostcode = list.Cell(row, 1);
    ZOVShared::ComunePhonePrefix = list.Cell(row, 2);
    ZOVShared::ComuneProvince = list.Cell(row, 3);
    ZOVShared::ComuneCode = list.Cell(row, 4);
  }
  Close();
}

bool Comuneform::lbGemeinde_CellBackgroundPaint(fw::Listbox& sender, fw::Graphics& g, int row, int) {
  PaintPickerRowBackground(sender, g, row);
  return true;
}

bool Comuneform::lbGemeinde_CellClick(fw::Listbox& sender, int row, int, int, int) {
  if (row < 0 || row >= sender.ListCount()) return false;
  DWSearchField1().SetText(sender.Cell(row, 0));
  DWSearchField1().SetFocus();
  ShowMap();
  return false;
}

// Looks for a row whose name equals the whole text, apart from case, and stops at the first one.
// "bozen" finds Bozen, while "boz" does not and, with no other match, leaves the selection and the
// map as they were.
bool Comuneform::DWSearchField1_BeginSearch(DWSearchField&, const fw::String& text) {
  fw::Listbox& list = lbGemeinde();
  const fw::String wanted = fw::Uppercase(text);
  for (int r = 0; r < list.ListCount(); ++r) {
    if (fw::Uppercase(list.Cell(r, 0)).Exact(wanted)) {
      list.SetListIndex(r);
      ShowMap();
      break;
    }
  }
  return false;
}

// fistclick records a first Return, and a different key resets it: Return, Return takes the row
// and closes, but Return, a letter, Return ends armed and still open. With an empty field or no
// selected row the key is not looked at and fistclick keeps its value.
bool Comuneform::DWSearchField1_KeyDown(fw::RectControl&, const fw::String& key) {
  if (DWSearchField1().Text().IsEmpty() || lbGemeinde().ListIndex() < 0) return false;
  if (fw::Asc(key) != 13)
    fistclick = false;
  else if (!fistclick)
    fistclick = true;
  else
    goon();
  return false;
}

void Comuneform::sZoom_ValueChanged(fw::Slider&) { ShowMap(); }

void Comuneform::btnOK_Action(fw::PushButton&) { goon(); }

void Comuneform::btnAbbrechen_Action(fw::PushButton&) {
  // Emptied before closing, so the caller sees no choice; Fiscaleform then keeps the municipality
  // it had.
  ZOVShared::ComuneName = ZOVShared::ComunePostcode = ZOVShared::ComunePhonePrefix = ZOVShared::ComuneProvince =
      ZOVShared::ComuneCode = "";
  Close();
}

void Comuneform::btnDrucken_Action(fw::BevelButton&) { ViewIt().Print(); }

void Comuneform::btrefresh_Action(fw::BevelButton&) {
  // Still no file: say what is missing rather than offering the same
  // download window again.
  fw::Ref<fw::FolderItem> db = ZOVShared::DataFolder ? ZOVShared::DataFolder->Child("db") : nullptr;
  // Looks the file up as Loadlist does, but without creating the folder. A null data folder gives
  // a null db, and the message then names "db" instead of a full path.
  fw::Ref<fw::FolderItem> file = db ? db->Child("cities.csv") : nullptr;
  if (!file || !file->Exists()) {
    ShowErrorBox("Die Liste der Gemeinden fehlt noch.",
                 "Die Datei \"cities.csv\" ist nicht im Ordner " + (db ? db->NativePath() : fw::String("\"db\"")) +
                     ". Laden Sie sie mit \"Hilfe\" > \"Fehlende Dateien downloaden\" herunter.",
                 this);
    return;
  }
  Loadlist();
}
