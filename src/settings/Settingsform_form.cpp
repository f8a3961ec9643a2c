// The settings dialog's controls: six tables in the order of creation, and
// the handler table. Coordinates are the window's; the tab panel's pages
// start below its tabs (y 60).
#include "settings/Settingsform.h"

#include <deque>

#include "common/MailAccounts.h"
#include "controls/FontPopupMenu.h"
#include "controls/ImageWellex.h"
#include "controls/PSButton.h"
#include "controls/class_iOS_Button.h"
#include "controls/cntColorPicker.h"
#include "controls/labDescription.h"
#include "fw/Canvas.h"
#include "fw/CheckBox.h"
#include "fw/Color.h"
#include "fw/ComboBox.h"
#include "fw/FormBuilder.h"
#include "fw/GroupBox.h"
#include "fw/Label.h"
#include "fw/Line.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RadioButton.h"
#include "fw/Rectangle.h"
#include "fw/Slider.h"
#include "fw/TabPanel.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"

namespace {

using fw::Color;

// Dark blue (15, 44, 128) for the question on the update tab, labDescription17. That control is a
// plain Label in spite of its name, so its row sets the text colour itself. Like the two colours
// below, it is copied into a batch table when that table is first built, so a change here reaches
// the dialog without touching the rows.
const Color kDarkBlue = Color::RGB(0x0F, 0x2C, 0x80);
// Mid grey (175, 175, 175) for Line1, the rule on the "Grundeinstellung" page. The line lies at y
// 240, between the button that deletes the report templates (y 185) and the factory reset (y 265).
const Color kLine = Color::RGB(0xAF, 0xAF, 0xAF);
// Pale yellow (255, 253, 236) behind txNummer, which sets the next document number apart from the
// other entry fields.
const Color kNumberBack = Color::RGB(0xFF, 0xFD, 0xEC);

// Label alignment: right, so that a label ends next to its field.
constexpr int kRight = 3;
// Goes to the text field property "Alignment" (txNummer), whereas kRight goes to the labels'
// "TextAlign". The two constants are therefore used under different property names.
constexpr int kCentre = 2;

// Help text shared by the password fields of both mail tabs: txtpass, txtpass1 and txtpass3. It
// tells the user that an empty password is allowed and leads to a prompt at each fetch, so the
// wording has to change if an empty field is ever treated differently.
const char* const kPasswordHelp =
    "Wird kein Passwort eingegeben, so wird bei jedem Abrufen das Passwort abgefragt!";

// The preset hosts as a list's rows, one a line. The form table holds the
// text: it is kept for the run.
const char* Rows(const std::vector<fw::String>& hosts) {
  // A deque, because push_back leaves references to its existing elements valid. A vector could
  // move its strings when it grows, and pointers handed out by earlier calls could then dangle.
  // Each call adds one text and none is removed. The four calls sit in the static tables of Batch1
  // and Batch5, so each runs once and the store stops growing at four texts.
  static std::deque<fw::String> made;
  fw::String out;
  // Every host is followed by a line break, the last one too: hosts "a" and "b" give "a\nb\n", and
  // an empty list gives an empty text. The lists written by hand in Batch3 have no break at their
  // end, so both forms reach "InitialValue".
  for (const fw::String& h : hosts) out += h + "\n";
  // The text moves into the store before its address is taken. A pointer taken from the local
  // string would be dead as soon as the function returns.
  made.push_back(std::move(out));
  // The pointer belongs to the stored string, not to the caller. It stays good as long as that
  // string is neither changed nor removed, so stored texts must not be edited later.
  return made.back().c_str();
}

// Pages of TabPanel1.
enum Page {
  // Pages count from 1 and must follow the order of the tab captions in the TabPanel1 row:
  // "Nummerierung" is 1, "Berechnung" 2, and so on. Moving a caption without moving its name here
  // would put that page's controls under the wrong tab. In the rows, 0 stands for no page: it is
  // used for controls inside a group or rectangle and for those placed directly on the window.
  kNummerierung = 1,
  kBerechnung,
  // The rows of this page are spread over Batch2 to Batch5: mode popup, template deletion, factory
  // reset and invoice template. Anyone rearranging the page has to look through all four tables,
  // as the batches follow the order of creation and not the tabs.
  kGrundeinstellung,
  // Built from three tables: the colours in Batch2, list font, sizes and menu slider in Batch3,
  // and the program font in Batch5, although that one stands at the top of the page (y 70).
  kFarben,
  kFirma,
  // Holds two groups from different tables: Gtank from Batch0 ends at y 298 (76 + 222), and
  // GroupBox6 from Batch2 starts at y 325. Making the upper group taller by more than 27 would run
  // it into the lower one.
  kDrucker,
  kDatenbank,
  kMail,
  kPec,
  // Comes out as 10, which equals the number of captions in the panel's row. A new page needs an
  // entry in both places, at the same position.
  kUpdates
};

// Parent name for controls that lie directly on a tab page; such rows also give a page number.
// Controls in a group name the group instead and give page 0, so they appear with their group: r1
// names "Gtank", and only Gtank's row says kDrucker. The text must match the name in the panel's
// own row.
const char* const T = "TabPanel1";

// Each batch is a table made when the dialog is first built: the preset
// hosts' lists and the colours are texts and values made at run time, which
// a table at namespace scope would make at every start of the program.

// Batch 0: the tab panel, the receipt printer's group, the firm's fields.
std::span<const fw::ControlSpec> Batch0() {
  // Each row gives name, kind, parent, page, left, top, width, height, anchors, tab position, text
  // and properties. Positions are measured from the window even for nested controls: r1 at (60,
  // 100) lies inside Gtank, which starts at (43, 76), so moving a group means moving its
  // children's rows too. Row order is not tab order: txttel (4) comes before txtadresse3 (3),
  // which sits above it on the page. Labels have -1 as their tab position. Name and kind must
  // agree with the control list in the header, from which the typed accessors are made.
  static const fw::ControlSpec kBatch0[] = {
      {"TabPanel1", -1, "TabPanel", nullptr, 0, 16, 25, 865, 520, "LTRB", 0,
       "Nummerierung\tBerechnung\tGrundeinstellung\tFarben - Schrift\tFirma\tDrucker\tDatenbank\tMail\tPEC\tUpdates",
       {{"Value", 0}, {"SmallTabs", false}}},
      {"Gtank", -1, "GroupBox", T, kDrucker, 43, 76, 669, 222, "LT", 0,
       "Lieferschein drucken - über POS Drucker", {}},
      {"r1", -1, "RadioButton", "Gtank", 0, 60, 100, 400, 20, "LT", 0, "Über seriellen POS Drucker drucken",
       {{"Value", true}}},
      {"r2", -1, "RadioButton", "Gtank", 0, 60, 232, 400, 20, "LT", 4, "Normaler Drucker", {}},
      {"Label5", -1, "Label", "Gtank", 0, 80, 130, 222, 20, "LT", -1, "Serieller Anschluss des Druckers",
       {{"TextAlign", kRight}}},
      {"Label6", -1, "Label", "Gtank", 0, 80, 158, 610, 36, "LT", -1,
       "Über den seriellen Anschluß kann ein POS Kassendrucker verwendet werden - Er muß nicht im System "
       "installiert werden, er wird direkt angesprochen über ESC-POS!",
       {{"TextSize", 9}, {"Multiline", true}}},
      {"Label7", -1, "Label", "Gtank", 0, 80, 256, 610, 20, "LT", -1,
       "Den Standartdrucker vom Betriebssystem nehmen (langsam) empfohlen wird ein Laserdrucker",
       {{"TextSize", 9}}},
      {"cboSerial", -1, "PopupMenu", "Gtank", 0, 310, 130, 220, 20, "LT", 1, nullptr, {}},
      {"cPapier", -1, "CheckBox", "Gtank", 0, 80, 200, 300, 20, "LT", 3, "Papier ganz abtrennen", {}},
      // The firm group grows with the window, so that the logo well (anchored
      // to the bottom) moves down with the window's bottom edge.
      {"GroupBox2", -1, "GroupBox", T, kFirma, 33, 73, 686, 448, "LTB", 0, "Firmadaten für Druck", {}},
      {"Label1", -1, "Label", "GroupBox2", 0, 45, 100, 110, 20, "LT", -1, "Firma", {{"TextAlign", kRight}}},
      {"txtfirma", -1, "TextField", "GroupBox2", 0, 160, 100, 330, 22, "LT", 0, "", {}},
      {"Label2", -1, "Label", "GroupBox2", 0, 45, 130, 110, 20, "LT", -1, "Adresse", {{"TextAlign", kRight}}},
      {"txtadresse", -1, "TextField", "GroupBox2", 0, 160, 130, 330, 22, "LT", 1, "", {}},
      {"txtadresse2", -1, "TextField", "GroupBox2", 0, 160, 160, 330, 22, "LT", 2, "", {}},
      {"txttel", -1, "TextField", "GroupBox2", 0, 160, 220, 330, 22, "LT", 4, "", {}},
      {"Label3", -1, "Label", "GroupBox2", 0, 45, 160, 110, 20, "LT", -1, "Adresse", {{"TextAlign", kRight}}},
      {"Label4", -1, "Label", "GroupBox2", 0, 45, 220, 110, 20, "LT", -1, "Tel. - Fax", {{"TextAlign", kRight}}},
      {"Label8", -1, "Label", "GroupBox2", 0, 45, 370, 110, 20, "LT", -1, "Email", {{"TextAlign", kRight}}},
      {"txtemail", -1, "TextField", "GroupBox2", 0, 160, 370, 330, 22, "LT", 10, "", {}},
      {"Label9", -1, "Label", "GroupBox2", 0, 45, 400, 110, 20, "LT", -1, "Bank", {{"TextAlign", kRight}}},
      {"Label10", -1, "Label", "GroupBox2", 0, 45, 250, 110, 20, "LT", -1, "MwSt. Nr.", {{"TextAlign", kRight}}},
      {"txtiva", -1, "TextField", "GroupBox2", 0, 160, 250, 330, 22, "LT", 5, "", {{"Mask", ">"}}},
      {"Label11", -1, "Label", "GroupBox2", 0, 45, 280, 110, 20, "LT", -1, "Steuernummer",
       {{"TextAlign", kRight}}},
      {"txtsteuer", -1, "TextField", "GroupBox2", 0, 160, 280, 330, 22, "LT", 6, "", {{"Mask", ">"}}},
      {"Label12", -1, "Label", "GroupBox2", 0, 45, 310, 110, 20, "LT", -1, "Handelskammer",
       {{"TextAlign", kRight}}},
      {"txthandel", -1, "TextField", "GroupBox2", 0, 160, 310, 330, 22, "LT", 7, "", {}},
      {"txtbank", -1, "TextArea", "GroupBox2", 0, 160, 400, 330, 94, "LT", 11, "",
       {{"MultiLine", true},
        {"ScrollbarVertical", true},
        {"ScrollbarHorizontal", false},
        {"Styled", true},
        {"SpellCheck", true},
        {"HideSelection", true},
        {"LineSpacing", 1}}},
      {"Pics", -1, "ImageWellex", "GroupBox2", 0, 530, 350, 165, 151, "LB", 12, nullptr,
       {{"HelpTag", "Logo per Drag und Drop auf dieses Feld ziehen (Bild - jpg, png)"}, {"DataField", "Pic03"}}},
      {"labDescription2", -1, "labDescription", "GroupBox2", 0, 530, 330, 146, 15, "LT", -1, "Logo für Druck",
       {}},
      {"txtadresse3", -1, "TextField", "GroupBox2", 0, 160, 190, 330, 22, "LT", 3, "", {}},
      {"Label24", -1, "Label", "GroupBox2", 0, 45, 190, 110, 20, "LT", -1, "Adresse", {{"TextAlign", kRight}}},
      {"txtWeb", -1, "TextField", "GroupBox2", 0, 160, 340, 330, 22, "LT", 9, "", {}},
      {"Label54", -1, "Label", "GroupBox2", 0, 45, 340, 110, 20, "LT", -1, "Web", {{"TextAlign", kRight}}},
  };
  // The span only points at the table, which is why the array is static: a plain local array would
  // be gone on return. The first call builds it and later calls hand out the same rows.
  return kBatch0;
}

// Batch 1: the database tab, the mail tab.
std::span<const fw::ControlSpec> Batch1() {
  // The login names in the mail tab are easy to mix up: txtuser and txtpass (y 360 and 390) belong
  // to the POP server, txtuser1 and txtpass1 (y 225 and 255) to the SMTP server above it. Both
  // server boxes start with the first preset host as their text, so each preset list must contain
  // at least one host. The ports start as 25 and 110, the values for connections without SSL,
  // matching the two SSL boxes, which start unticked. lblDB lies directly on the database page,
  // below both groups, and so names the panel as its parent.
  static const fw::ControlSpec kBatch1[] = {
      {"GroupBox3", -1, "GroupBox", T, kDatenbank, 41, 77, 668, 136, "LT", 0, "Datenbankort", {}},
      {"txtPfad", -1, "TextField", "GroupBox3", 0, 60, 105, 630, 22, "LT", 0, "", {}},
      {"PillButton1", -1, "PSButton", "GroupBox3", 0, 60, 145, 204, 28, "LT", 1, "Datenbank ändern",
       {{"ButtonStyle", 0}}},
      {"GroupBox4", -1, "GroupBox", T, kDatenbank, 41, 225, 668, 129, "LT", 1, "Datenbank aufräumen", {}},
      {"btVakuum", -1, "PSButton", "GroupBox4", 0, 60, 285, 204, 28, "LT", 0, "Datenbank aufräumen",
       {{"ButtonStyle", 0}}},
      {"Label13", -1, "Label", "GroupBox4", 0, 280, 275, 420, 70, "LT", -1,
       "Falls die Datenbank langsam wird, kann man hiermit die Datenbank neu aufbauen (sie wird defragmentiert). "
       "Kann bei großen Datenbanken einen enormen Geschwindigkeitsvorteil haben.",
       {{"TextSize", 10}, {"Multiline", true}, {"Transparent", true}}},
      {"lblsize", -1, "Label", "GroupBox4", 0, 60, 250, 630, 20, "LT", -1, "-", {}},
      {"lblDB", -1, "Label", T, kDatenbank, 44, 392, 665, 20, "LT", -1, "Version", {}},
      {"GroupBox5", -1, "GroupBox", T, kMail, 50, 97, 801, 409, "LT", 0, "Serverdaten", {}},
      {"Label15", -1, "Label", "GroupBox5", 0, 70, 165, 150, 20, "LT", -1, "SMTP Server", {{"TextAlign", kRight}}},
      {"cbosmtp", -1, "ComboBox", "GroupBox5", 0, 230, 165, 300, 22, "LT", 1, SmtpPresetHosts()[0].Utf8().c_str(),
       {{"InitialValue", Rows(SmtpPresetHosts())}, {"AutoComplete", true}}},
      {"Label16", -1, "Label", "GroupBox5", 0, 70, 300, 150, 20, "LT", -1, "POP Server", {{"TextAlign", kRight}}},
      {"cbopop", -1, "ComboBox", "GroupBox5", 0, 230, 300, 300, 22, "LT", 6, PopPresetHosts()[0].Utf8().c_str(),
       {{"InitialValue", Rows(PopPresetHosts())}, {"AutoComplete", true}}},
      {"Label17", -1, "Label", "GroupBox5", 0, 70, 360, 150, 20, "LT", -1, "Benutzername",
       {{"TextAlign", kRight}}},
      {"txtuser", -1, "TextField", "GroupBox5", 0, 230, 360, 300, 22, "LT", 9, "", {}},
      {"Label18", -1, "Label", "GroupBox5", 0, 70, 390, 150, 20, "LT", -1, "Passwort", {{"TextAlign", kRight}}},
      {"txtpass", -1, "TextField", "GroupBox5", 0, 230, 390, 300, 22, "LT", 10, "",
       {{"Password", true}, {"HelpTag", kPasswordHelp}}},
      {"Label19", -1, "Label", "GroupBox5", 0, 70, 125, 150, 20, "LT", -1, "Absendeeradresse",
       {{"TextAlign", kRight}}},
      {"txtmy", -1, "TextField", "GroupBox5", 0, 230, 125, 300, 22, "LT", 0, "", {}},
      {"Label20", -1, "Label", "GroupBox5", 0, 230, 195, 40, 20, "LT", -1, "Port", {}},
      {"txtsport", -1, "TextField", "GroupBox5", 0, 275, 195, 80, 22, "LT", 2, "25",
       {{"HelpTag", "Normalerweise 25 (nicht SSL)"}}},
      {"Label21", -1, "Label", "GroupBox5", 0, 230, 330, 40, 20, "LT", -1, "Port", {}},
      {"txtpport", -1, "TextField", "GroupBox5", 0, 275, 330, 80, 22, "LT", 7, "110",
       {{"HelpTag", "Normalerweise 110 (nicht SSL)"}}},
      {"chkPass", -1, "CheckBox", "GroupBox5", 0, 230, 425, 450, 20, "LT", 11,
       "Passwort muß beim Empfang immer eingegeben werden", {{"TextSize", 10}}},
      {"chkSSL", -1, "CheckBox", "GroupBox5", 0, 430, 195, 100, 20, "LT", 3, "SSL v3", {}},
      {"Label41", -1, "Label", "GroupBox5", 0, 70, 225, 150, 20, "LT", -1, "Benutzername",
       {{"TextAlign", kRight}}},
      {"txtuser1", -1, "TextField", "GroupBox5", 0, 230, 225, 300, 22, "LT", 4, "", {}},
      {"txtpass1", -1, "TextField", "GroupBox5", 0, 230, 255, 300, 22, "LT", 5, "",
       {{"Password", true}, {"HelpTag", kPasswordHelp}}},
      {"Label42", -1, "Label", "GroupBox5", 0, 70, 255, 150, 20, "LT", -1, "Passwort", {{"TextAlign", kRight}}},
      {"Canvas1", -1, "Canvas", "GroupBox5", 0, 790, 110, 48, 52, "LT", -1, nullptr,
       {{"Transparent", true}, {"AcceptFocus", false}, {"Backdrop", "mail1.png"}}},
      {"chkSSLpop", -1, "CheckBox", "GroupBox5", 0, 430, 330, 100, 20, "LT", 8, "SSL v3", {}},
  };
  // The preset hosts are read only while this table is first built. A list that changed later in
  // the run would not show up in the boxes, because every further call returns the finished rows.
  return kBatch1;
}

// Batch 2: rows per page, the numbering tab's first controls, the mode, the colours.
std::span<const fw::ControlSpec> Batch2() {
  // Tab positions count per parent and run across tables. On the numbering page popTyp is 0 and
  // txNummer 1, then Batch4 supplies PSButton1 (2), txAnrede (3) and txFustext (4), and btSave
  // from this table closes with 5. A control inserted there means renumbering rows in both. popTyp
  // and pArt bring no list rows with them; each has an Open handler in kHandlers, unlike
  // lfontsize, whose rows stand in its table. txrows takes two characters, so the rows per page
  // can be at most 99.
  static const fw::ControlSpec kBatch2[] = {
      {"Label22", -1, "Label", T, kGrundeinstellung, 40, 80, 220, 20, "LT", -1, "Programmbetriebsart wählen:",
       {}},
      {"GroupBox6", -1, "GroupBox", T, kDrucker, 43, 325, 669, 172, "LT", 1, "Drucken - Vorschau Rechnung", {}},
      {"Label23", -1, "Label", "GroupBox6", 0, 60, 345, 640, 36, "LT", -1,
       "Falls im Formualrdesigner die Schriftgröße der Zeilen geändert wird bzw. die Anzahl der Zeilen zu einer "
       "Seite nicht mehr stimmt, hier die richtige Zeilenanzahl pro Seite angeben",
       {{"Multiline", true}}},
      {"txrows", -1, "TextField", "GroupBox6", 0, 60, 390, 40, 22, "LT", 0, "", {{"LimitText", 2}}},
      {"labDescription1", -1, "labDescription", "GroupBox6", 0, 110, 392, 200, 20, "LT", -1, "24 = Original",
       {}},
      {"labDescription15", -1, "labDescription", "GroupBox6", 0, 60, 420, 640, 60, "LT", -1,
       "Achtung!\rFalls die Summe auf den Dokumenten nicht wie vorgesehen ist auf dem letzten Blatt angezeigt "
       "wird, bitte die anzahl der Zeilen der ersten Seite abzählen und hier eingeben!",
       {{"Multiline", true}}},
      {"labDescription5", -1, "labDescription", T, kGrundeinstellung, 270, 104, 420, 20, "LT", -1,
       "Konfiguration wählen", {{"Multiline", true}}},
      {"popTyp", -1, "PopupMenu", T, kNummerierung, 165, 80, 200, 20, "LT", 0, nullptr, {}},
      {"Label26", -1, "Label", T, kNummerierung, 40, 80, 120, 20, "LT", -1, "Dokument Typ:", {}},
      {"Label27", -1, "Label", T, kNummerierung, 40, 120, 300, 20, "LT", -1,
       "Nächstes Dokument erhält folgende Nummer:", {}},
      {"txNummer", -1, "TextField", T, kNummerierung, 345, 120, 120, 22, "LT", 1, "",
       {{"BackColor", kNumberBack}, {"Alignment", kCentre}, {"SpellCheck", false}}},
      {"btSave", -1, "PushButton", T, kNummerierung, 740, 505, 121, 24, "LT", 5, "Speichern",
       {{"ButtonStyle", 3}}},
      {"labDescription6", -1, "labDescription", T, kNummerierung, 40, 150, 420, 60, "LT", -1,
       "Hier kann die fortlaufende Nummerierung geändert werden, gewählten Typ auswählen und nächste "
       "einzusetzende Nummer eingeben und Speichern drücken.",
       {{"Multiline", true}}},
      {"Line1", -1, "Line", T, kGrundeinstellung, 30, 240, 830, 1, "LT", -1, nullptr,
       {{"BorderColor", kLine}, {"BorderWidth", 1}}},
      {"pArt", -1, "PopupMenu", T, kGrundeinstellung, 270, 80, 420, 20, "LT", 0, nullptr, {}},
      {"Label28", -1, "Label", T, kFarben, 40, 110, 200, 20, "LT", -1, "Alternierende Farbe in Listen", {}},
      {"cAlt", -1, "cntColorPicker", T, kFarben, 250, 108, 80, 24, "LT", 1, nullptr,
       {{"Transparent", true}, {"HasBackColor", false}, {"AcceptFocus", false}}},
      {"Label29", -1, "Label", T, kFarben, 40, 145, 420, 20, "LT", -1,
       "Wird in einer Liste ausgewählt, so hat die Auswahl folgende Farbe", {}},
      {"cSel", -1, "cntColorPicker", T, kFarben, 470, 143, 80, 24, "LT", 2, nullptr,
       {{"Transparent", true}, {"HasBackColor", false}, {"AcceptFocus", false}}},
      {"labDescription9", -1, "labDescription", T, kFarben, 340, 112, 500, 20, "LT", -1,
       "Zur Besserung hat jede 2. Zeile in der LIste ein andere Farbe....", {}},
      {"labDescription10", -1, "labDescription", T, kFarben, 40, 170, 800, 30, "LT", -1,
       "Ausgewähltes Element hat folgende Hintergrundfarbe (ausgenommen ist die Eingabehilfeliste..)",
       {{"Multiline", true}}},
      {"Label30", -1, "Label", T, kFarben, 40, 210, 400, 20, "LT", -1,
       "Schriftart für Liste (Dokument und Kundenauswahl)", {}},
  };
  // The length of the span comes from the array itself. A row added to the table is therefore
  // picked up by Controls() with no count to adjust.
  return kBatch2;
}

// Batch 3: the fonts and sizes, the templates' deletion, the update tab, the calculation tab's boxes.
std::span<const fw::ControlSpec> Batch3() {
  // List positions count from 0: lfontsize lists 8 to 14, so ListIndex 2 is size 10, and by the
  // hint below it the large type is then 12. pHeight starts at position 0, which is 55. These are
  // only starting values; the stored settings are loaded when the dialog opens. lbex is a child of
  // Rectangle1, so the sample text belongs to its white box. The rows of the calculation page run
  // from bottom to top (chknoauto at y 330, chkMenge at y 160), while their tab positions 4 to 1
  // give the order seen on screen.
  static const fw::ControlSpec kBatch3[] = {
      {"lfont", -1, "FontPopupMenu", T, kFarben, 450, 210, 250, 20, "LT", 3, nullptr,
       {{"Visible", false},
        {"DoChangeEvent", true},
        {"EnterStop", false},
        {"FixWidthWin32", false},
        {"HelpTagWithValue", true}}},
      {"Rectangle1", -1, "Rectangle", T, kFarben, 40, 235, 400, 40, "LT", -1, nullptr,
       {{"FillColor", Color::RGB(0xFF, 0xFF, 0xFF)}, {"BorderColor", Color::RGB(0, 0, 0)}, {"BorderWidth", 1}}},
      {"lbex", -1, "Label", "Rectangle1", 0, 50, 244, 380, 24, "LT", -1, "Beispiel 1,2,3,4,5,6,7,8,9,0 aeiou", {}},
      {"lfontsize", -1, "PopupMenu", T, kFarben, 570, 240, 70, 20, "LT", 4, nullptr,
       {{"InitialValue", "8\n9\n10\n11\n12\n13\n14"}, {"ListIndex", 2}}},
      {"labDescription11", -1, "labDescription", T, kFarben, 460, 242, 100, 20, "LT", -1, "Schriftgröße",
       {{"TextAlign", kRight}}},
      {"labDescription12", -1, "labDescription", T, kFarben, 40, 282, 780, 40, "LT", -1,
       "Dies betrifft die Liste mit der Auswahl von Dokumenten oder Kunden. Die Schriftgröße bezieht sich auf "
       "die kleine Schrift! Die große Schrift bekommt 2 Punkte mehr.",
       {{"Multiline", true}}},
      {"Label32", -1, "Label", T, kFarben, 40, 340, 200, 20, "LT", -1, "Hauptmenu links - Größe ", {}},
      {"Menusize", -1, "Slider", T, kFarben, 250, 340, 200, 22, "LT", 6, nullptr,
       {{"Minimum", 25},
        {"Value", 26},
        {"Maximum", 32},
        {"LineStep", 1},
        {"PageStep", 20},
        {"LiveScroll", true},
        {"TickStyle", 0}}},
      {"labDescription13", -1, "labDescription", T, kFarben, 650, 242, 100, 20, "LT", -1, "Zeilenhöhe",
       {{"TextAlign", kRight}}},
      {"pHeight", -1, "PopupMenu", T, kFarben, 760, 240, 70, 20, "LT", 5, nullptr,
       {{"InitialValue", "55\n56\n57\n58\n59\n60\n61\n62\n63\n64\n65\n66\n67\n68\n69\n70"}, {"ListIndex", 0}}},
      {"labDescription14", -1, "labDescription", T, kFarben, 460, 342, 380, 30, "LT", -1,
       "Betrifft das blaue Auswahlmenu ganz links", {{"Multiline", true}}},
      {"delReports", -1, "PushButton", T, kGrundeinstellung, 40, 185, 200, 24, "LT", 2, "Druckvorlagen löschen",
       {}},
      {"labDescription16", -1, "labDescription", T, kGrundeinstellung, 250, 189, 560, 20, "LT", -1,
       "Dadurch werden eventuell aktualisierte Versionen heruntergeladen...", {}},
      {"labDescription17", -1, "Label", T, kUpdates, 40, 105, 400, 40, "LT", -1,
       "Soll ZOV bei jedem Programmstart nach Updates prüfen?", {{"TextColor", kDarkBlue}, {"Multiline", true}}},
      {"Label34", -1, "Label", T, kUpdates, 40, 75, 400, 20, "LT", -1, "Automatisches Programmupdate:", {}},
      {"btnupdate", -1, "class_iOS_Button", T, kUpdates, 460, 108, 68, 25, "LT", -1, nullptr,
       {{"Transparent", true}, {"TabStop", false}, {"AcceptFocus", false}}},
      {"labDescription18", -1, "labDescription", T, kUpdates, 40, 160, 780, 50, "LT", -1,
       "Das Betriebssystem meldet bei einer Firewall wenn ein Programm auf das Internet zugreifen will, bei der "
       "Aktivierung des Automatischen Updates muß ZOV in der Firewall freigeschaltet werden!",
       {{"Multiline", true}}},
      {"PushButton1", -1, "PushButton", T, kUpdates, 40, 225, 220, 24, "LT", 0, "Auf Updates überprüfen", {}},
      {"labDescription7", -1, "labDescription", T, kBerechnung, 60, 352, 760, 30, "LT", -1,
       "Die Autovervollständigungsbox bei der Eingabe von Posten deaktivieren.", {{"Multiline", true}}},
      {"chknoauto", -1, "CheckBox", T, kBerechnung, 40, 330, 400, 20, "LT", 4, "Eingabehilfe deaktivieren", {}},
      {"labDescription19", -1, "labDescription", T, kBerechnung, 60, 292, 760, 30, "LT", -1,
       "Sammelrechnungen erstellen mit direkten Layout für Datum und Nummer des Lieferscheines.",
       {{"Multiline", true}}},
      {"chkSammel", -1, "CheckBox", T, kBerechnung, 40, 270, 500, 20, "LT", 3,
       "Sammelrechnungen mit Lieferschein Nr. und Datum verwenden", {}},
      {"labDescription3", -1, "labDescription", T, kBerechnung, 60, 212, 760, 50, "LT", -1,
       "Wird ein Produkt eingegeben oder geändert wird eine Frage gestellt ob die MwSt abgezogen werden soll, "
       "bzw. ob der eingegebene Preis mit oder ohne MwSt. ist.\rAngezeigt wird jedoch immer der Preis ohne MwSt !",
       {{"Multiline", true}}},
      {"chkMitIva", -1, "CheckBox", T, kBerechnung, 40, 190, 400, 20, "LT", 2,
       "Bei Betragseingabe ist der Betrag mit MwSt.", {}},
      {"chkMenge", -1, "CheckBox", T, kBerechnung, 40, 160, 400, 20, "LT", 1, "Menge mit 3 Kommastellen", {}},
  };
  return kBatch3;
}

// Batch 4: the decimal places, the numbering tab's texts, the factory reset.
std::span<const fw::ControlSpec> Batch4() {
  // cboKomma starts with "2", the same value the header gives komma_, the last accepted entry.
  // Keep the two equal: KommaValue falls back on komma_ when the box holds anything but a whole
  // number from 0 to 9, and a different start would make a first wrong entry fall back on a number
  // the user never saw. The two text areas stand side by side, x 40 to 440 and 460 to 860, at
  // equal height, with "Styled" off, whereas txtbank in the firm's group has it on.
  static const fw::ControlSpec kBatch4[] = {
      {"labDescription20", -1, "labDescription", T, kBerechnung, 40, 126, 700, 30, "LT", -1,
       "Bei der Berechnung mit/ohne Mwst werden foldende Kommastellen für die Genauigkeit verwendet.",
       {{"Multiline", true}}},
      {"cboKomma", -1, "ComboBox", T, kBerechnung, 250, 100, 80, 22, "LT", 0, "2", {{"AutoComplete", false}}},
      {"Label36", -1, "Label", T, kBerechnung, 40, 100, 200, 20, "LT", -1, "Einzelpreis Kommastellen", {}},
      {"Label35", -1, "Label", T, kBerechnung, 40, 395, 200, 20, "LT", -1, "Standart MwSt. Satz:", {}},
      {"txtmwst", -1, "TextField", T, kBerechnung, 250, 395, 80, 22, "LT", 5, "", {{"SpellCheck", false}}},
      {"Label37", -1, "Label", T, kBerechnung, 40, 70, 800, 20, "LT", -1,
       "Einstellungen zur Änderung der Genauigkeit der Berechnungen.", {}},
      {"txAnrede", -1, "TextArea", T, kNummerierung, 40, 272, 400, 160, "LT", 3, "",
       {{"MultiLine", true},
        {"ScrollbarVertical", false},
        {"ScrollbarHorizontal", false},
        {"Styled", false},
        {"SpellCheck", true},
        {"HideSelection", true}}},
      {"txFustext", -1, "TextArea", T, kNummerierung, 460, 272, 400, 160, "LT", 4, "",
       {{"MultiLine", true},
        {"ScrollbarVertical", false},
        {"ScrollbarHorizontal", false},
        {"Styled", false},
        {"SpellCheck", true},
        {"HideSelection", true}}},
      {"Label38", -1, "Label", T, kNummerierung, 40, 250, 380, 20, "LT", -1, "Dokumentkopf Hinweis", {}},
      {"Label39", -1, "Label", T, kNummerierung, 460, 250, 380, 20, "LT", -1, "Fustext für Dokument", {}},
      {"PSButton1", -1, "PSButton", T, kNummerierung, 40, 222, 260, 20, "LT", 2, "Vorlage für gewähltes Dokument",
       {{"ButtonStyle", 0}, {"MenuDX", 0}, {"MenuDY", 0}, {"Transparent", true}}},
      {"labDescription21", -1, "labDescription", T, kNummerierung, 40, 440, 680, 60, "LT", -1,
       "Kopf- und Fuszeile werden - falls eingegeben jedem Dokument hinzugefügt! \rBei jedem Dokument kann die "
       "Kopf- und Fuszeile nochmals individuell angepasst werden.\rKopfzeilen dürfen maximal 6 Zeilen ausmachen!",
       {{"Multiline", true}, {"Transparent", true}}},
      {"iosLager", -1, "class_iOS_Button", T, kNummerierung, 720, 78, 68, 25, "LT", -1, nullptr,
       {{"Transparent", true}, {"TabStop", false}, {"AcceptFocus", false}}},
      {"Label43", -1, "Label", T, kNummerierung, 560, 80, 150, 20, "LT", -1, "Beinflusst Lager",
       {{"TextAlign", kRight}}},
      {"labDescription22", -1, "labDescription", T, kNummerierung, 480, 112, 380, 70, "LT", -1,
       "Normalerweise beeinflusst nur die Ausstellung von Lieferscheinen oder Rechnungen das Lager. Hier können "
       "weitere Typen manuell hinzugefügt werden.",
       {{"Multiline", true}}},
      {"btWerk", -1, "PushButton", T, kGrundeinstellung, 40, 265, 200, 24, "LT", 3, "Werkseinstellungen", {}},
      {"labDescription23", -1, "labDescription", T, kGrundeinstellung, 250, 265, 560, 40, "LT", -1,
       "Alle Einstellungen zurücksetzen\rDie Konfigurationsdatei wird gelöscht.", {{"Multiline", true}}},
  };
  // The table is constant and describes the starting state only. What a user types lives in the
  // controls, so a dialog built again starts from these rows and not from the last input.
  return kBatch4;
}

// Batch 5: the certified-mail tab, the template popup, the program font, the window's buttons.
std::span<const fw::ControlSpec> Batch5() {
  // Certified mail has one login, txtuser3 and txtpass3, for both servers, where the mail tab has
  // two. Its SSL boxes are ticked and disabled, so the user cannot switch SSL off, and the ports
  // start as 465 and 995 to match. bOK carries "Cancel", which makes Escape press it and so save;
  // moving the property to bCancel would make Escape discard the input. The last three rows have
  // no parent and lie below the panel, which ends at y 545, so they stay visible on every tab. The
  // two buttons are anchored right and bottom to follow the window's corner.
  static const fw::ControlSpec kBatch5[] = {
      {"GroupBox7", -1, "GroupBox", T, kPec, 48, 90, 801, 409, "LT", 0, "ARUBA PEC Mail Einstellungen", {}},
      {"Label44", -1, "Label", "GroupBox7", 0, 70, 160, 150, 20, "LT", -1, "SMTP Server", {{"TextAlign", kRight}}},
      {"cbosmtp1", -1, "ComboBox", "GroupBox7", 0, 230, 160, 300, 22, "LT", 1,
       CertifiedSmtpPresetHosts()[0].Utf8().c_str(),
       {{"InitialValue", Rows(CertifiedSmtpPresetHosts())}, {"AutoComplete", true}}},
      {"Label45", -1, "Label", "GroupBox7", 0, 70, 195, 150, 20, "LT", -1, "POP Server", {{"TextAlign", kRight}}},
      {"cbopop1", -1, "ComboBox", "GroupBox7", 0, 230, 195, 300, 22, "LT", 3,
       CertifiedPopPresetHosts()[0].Utf8().c_str(),
       {{"InitialValue", Rows(CertifiedPopPresetHosts())}, {"AutoComplete", true}}},
      {"Label40", -1, "Label", "GroupBox7", 0, 70, 120, 150, 20, "LT", -1, "Absendeeradresse",
       {{"TextAlign", kRight}}},
      {"txtmypec", -1, "TextField", "GroupBox7", 0, 230, 120, 300, 22, "LT", 0, "", {}},
      {"Label48", -1, "Label", "GroupBox7", 0, 545, 160, 40, 20, "LT", -1, "Port", {}},
      {"txtsport1", -1, "TextField", "GroupBox7", 0, 590, 160, 80, 22, "LT", 2, "465", {}},
      {"Label49", -1, "Label", "GroupBox7", 0, 545, 195, 40, 20, "LT", -1, "Port", {}},
      {"txtpport1", -1, "TextField", "GroupBox7", 0, 590, 195, 80, 22, "LT", 4, "995", {}},
      {"chkPasspec", -1, "CheckBox", "GroupBox7", 0, 230, 300, 450, 20, "LT", 7,
       "Passwort muß beim Empfang immer eingegeben werden", {{"TextSize", 10}}},
      {"chkSSL1", -1, "CheckBox", "GroupBox7", 0, 685, 160, 90, 20, "LT", -1, "SSL v3",
       {{"Value", true}, {"Enabled", false}}},
      {"Label50", -1, "Label", "GroupBox7", 0, 70, 235, 150, 20, "LT", -1, "Benutzername",
       {{"TextAlign", kRight}}},
      {"txtuser3", -1, "TextField", "GroupBox7", 0, 230, 235, 300, 22, "LT", 5, "", {}},
      {"txtpass3", -1, "TextField", "GroupBox7", 0, 230, 265, 300, 22, "LT", 6, "",
       {{"Password", true}, {"HelpTag", kPasswordHelp}}},
      {"Label51", -1, "Label", "GroupBox7", 0, 70, 265, 150, 20, "LT", -1, "Passwort", {{"TextAlign", kRight}}},
      {"Canvas2", -1, "Canvas", "GroupBox7", 0, 790, 105, 48, 52, "LT", -1, nullptr,
       {{"Transparent", true}, {"AcceptFocus", false}, {"Backdrop", "mail1.png"}}},
      {"chkSSLpop1", -1, "CheckBox", "GroupBox7", 0, 685, 195, 90, 20, "LT", -1, "SSL v3",
       {{"Value", true}, {"Enabled", false}}},
      {"Label52", -1, "Label", T, kGrundeinstellung, 40, 140, 220, 20, "LT", -1,
       "Standart Druckvorlage für Rechnung", {}},
      {"popTemplate", -1, "PopupMenu", T, kGrundeinstellung, 270, 140, 300, 20, "LT", 1, nullptr, {}},
      {"Label53", -1, "Label", T, kFarben, 40, 70, 200, 20, "LT", -1, "Programmfont ZOV", {}},
      {"sysfontpop", -1, "FontPopupMenu", T, kFarben, 250, 70, 250, 20, "LT", 0, nullptr,
       {{"DoChangeEvent", true}, {"EnterStop", false}, {"FixWidthWin32", false}, {"HelpTagWithValue", true}}},
      {"labDescription24", -1, "labDescription", T, kFarben, 510, 72, 340, 20, "LT", -1,
       "Ändert den gesamt Font des Programms", {}},
      {"bOK", -1, "PushButton", nullptr, 0, 760, 557, 121, 20, "RB", 3, "OK", {{"Cancel", true}}},
      {"bCancel", -1, "PushButton", nullptr, 0, 627, 557, 121, 20, "RB", 2, "Abbrechen", {}},
      {"lblinfo", -1, "Label", nullptr, 0, 29, 557, 562, 20, "LT", 4, "", {}},
  };
  return kBatch5;
}

// Each entry ties a control's event to a member function, whose signature has to suit the event:
// KeyUp and KeyDown return a bool, Action takes the control that fired. A handler declared in the
// header but not entered here is not connected by this table. Controls without an entry, such as
// pHeight or cbopop, run no code of this form when they change. The disabled boxes chkSSL1 and
// chkSSLpop1 have none, unlike chkSSL and chkSSLpop. The window's own events are virtual overrides
// and need no entry.
const fw::HandlerSpec kHandlers[] = {
    FW_ON(txthandel, KeyUp, &Settingsform::txthandel_KeyUp),
    FW_ON(Pics, Open, &Settingsform::Pics_Open),
    FW_ON(Pics, DropObject, &Settingsform::Pics_DropObject),
    FW_ON(Pics, KeyDown, &Settingsform::Pics_KeyDown),
    FW_ON(Pics, MouseDown, &Settingsform::Pics_MouseDown),
    FW_ON(PillButton1, Action, &Settingsform::PillButton1_Action),
    FW_ON(btVakuum, Open, &Settingsform::btVakuum_Open),
    FW_ON(btVakuum, Action, &Settingsform::btVakuum_Action),
    FW_ON(cbosmtp, LostFocus, &Settingsform::cbosmtp_LostFocus),
    FW_ON(chkSSL, Action, &Settingsform::chkSSL_Action),
    FW_ON(chkSSLpop, Action, &Settingsform::chkSSLpop_Action),
    FW_ON(popTyp, Open, &Settingsform::popTyp_Open),
    FW_ON(popTyp, Change, &Settingsform::popTyp_Change),
    FW_ON(btSave, Action, &Settingsform::btSave_Action),
    FW_ON(pArt, Open, &Settingsform::pArt_Open),
    FW_ON(pArt, Change, &Settingsform::pArt_Change),
    FW_ON(lfont, OnCanChange, &Settingsform::lfont_OnCanChange),
    FW_ON(lfontsize, Change, &Settingsform::lfontsize_Change),
    FW_ON(Menusize, ValueChanged, &Settingsform::Menusize_ValueChanged),
    FW_ON(delReports, Action, &Settingsform::delReports_Action),
    FW_ON(btnupdate, Open, &Settingsform::btnupdate_Open),
    FW_ON(PushButton1, Action, &Settingsform::PushButton1_Action),
    FW_ON(cboKomma, LostFocus, &Settingsform::cboKomma_LostFocus),
    FW_ON(cboKomma, Open, &Settingsform::cboKomma_Open),
    FW_ON(PSButton1, Action, &Settingsform::PSButton1_Action),
    FW_ON(iosLager, Open, &Settingsform::iosLager_Open),
    FW_ON(btWerk, Action, &Settingsform::btWerk_Action),
    FW_ON(cbosmtp1, LostFocus, &Settingsform::cbosmtp1_LostFocus),
    FW_ON(popTemplate, Open, &Settingsform::popTemplate_Open),
    FW_ON(sysfontpop, OnCanChange, &Settingsform::sysfontpop_OnCanChange),
    FW_ON(bOK, Action, &Settingsform::bOK_Action),
    FW_ON(bCancel, Action, &Settingsform::bCancel_Action),
};

}  // namespace

namespace settings_form {

// Joins the six tables into one list in the order of creation. The order has to stay: TabPanel1
// comes first in Batch0 and is the parent of rows in all later batches, and each group or
// rectangle stands before its children in its own table. The first call also builds the tables,
// and with them the texts made by Rows.
std::vector<fw::ControlSpec> Controls() {
  std::vector<fw::ControlSpec> all;
  // The braces run all six functions from left to right before the loop starts. The list holds
  // only spans, so nothing is copied until the insert, and the spans stay good because they point
  // at static arrays.
  for (std::span<const fw::ControlSpec> batch : {Batch0(), Batch1(), Batch2(), Batch3(), Batch4(), Batch5()})
    all.insert(all.end(), batch.begin(), batch.end());
  // The caller gets its own copy of the rows and may change or sort it without touching the
  // tables. Texts given as pointers are not duplicated: they still lead to the literals or to the
  // store in Rows, both of which last for the run.
  return all;
}

// Hands out a view of the one handler table, with no copy, since there are no parts to join as in
// Controls(). The array has static storage, so the view may be kept.
std::span<const fw::HandlerSpec> Handlers() { return kHandlers; }

}  // namespace settings_form
