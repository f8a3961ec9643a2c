/*
 * Lets the user pick a data field and returns it as a bracketed placeholder. ChooseDomainField
 * puts the offered domains into the shared DialogValues and runs the dialog; Load fills the domain
 * popup from them, and a change of domain refills the field list. OK writes the choice back to
 * DialogValues, where ChooseDomainField reads it once the dialog has ended. Both directions use
 * the global DialogValues and DialogResult, so nothing else may reset them during the run.
 */
#include "designer/dlgChoice_Felder.h"

#include "common/TextUtilities.h"
#include "controls/CNamedValues.h"
#include "controls/DialogRoutines.h"
#include "controls/FocusNavigation.h"
#include "controls/btnPushButton.h"
#include "controls/labLabel.h"
#include "controls/lstListBox.h"
#include "controls/lstPopup.h"
#include "designer/CFelder.h"
#include "fw/FormBuilder.h"
#include "fw/Listbox.h"
#include "fw/Text.h"

namespace {

// Neither button is marked as default or cancel button; Enter in the field list is answered by
// lstFields_OnKeyDown instead.
const fw::ControlSpec kControls[] = {
    {"btnOK", -1, "btnPushButton", nullptr, 0, 170, 380, 80, 24, "", 0, "btnOK",
     {{"Default", false}, {"Cancel", false}}},
    {"btnCancel", -1, "btnPushButton", nullptr, 0, 286, 380, 80, 24, "", 1, "btnCancel",
     {{"Default", false}, {"Cancel", false}}},
    {"labLabel1", -1, "labLabel", nullptr, 0, 20, 15, 100, 20, "", 2, "Daten:", {}},
    {"lstDomain", -1, "lstPopup", nullptr, 0, 86, 15, 180, 20, "", 3, nullptr,
     {{"HelpTagWithValue", true}, {"DoChangeEvent", true}, {"EnterStop", false}, {"FixWidthWin32", true}}},
    {"labLabel2", -1, "labLabel", nullptr, 0, 20, 50, 100, 20, "", 4, "Felder:", {}},
    {"lstFields", -1, "lstListBox", nullptr, 0, 20, 75, 380, 290, "", 5, nullptr, {}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnOK, Action, &dlgChoice_Felder::btnOK_Action),
    FW_ON(btnCancel, Action, &dlgChoice_Felder::btnCancel_Action),
    FW_ON(lstDomain, OnKeyChanged, &dlgChoice_Felder::lstDomain_OnKeyChanged),
    FW_ON(lstFields, DoubleClick, &dlgChoice_Felder::lstFields_DoubleClick),
    FW_ON(lstFields, OnKeyDown, &dlgChoice_Felder::lstFields_OnKeyDown),
};

// The domains the dialog knows, in the order they are offered.
struct Domain {
  // The caption is what the popup shows; the key is what AddDomain compares with the offered list
  // and what LoadFields receives.
  const char* caption;
  const char* key;
};
const Domain kDomains[] = {
    {"Adresse", "adresse"},     {"Arbeitsgruppe", "gruppe"}, {"Klasse", "klasse"},
    {"Schüler", "schueler"},    {"Schulfach", "fach"},       {"Semester", "semester"},
    {"Lernkontrolle", "lernkontrolle"}, {"Resultate", "resultat"}, {"Zeugnis", "zeugnis"},
};

}  // namespace

fw::String ChooseDomainField(const fw::String& domains, fw::Window* parent) {
  fw::String offered = domains;
  // A single domain is widened by related ones: "klasse" becomes "klasse;semester;weiteres". The
  // whole string is compared, so a list that is already joined, such as "klasse;fach", stays as it
  // is.
  if (offered == "klasse") offered = offered + ";semester;weiteres";
  if (offered == "schueler") offered = offered + ";klasse;semester;zeugnis;weiteres";
  if (!DialogValues) DialogValues = fw::New<CNamedValues>();
  // Removes everything earlier dialogs left, so an old "field" cannot be returned as the answer of
  // this run.
  DialogValues->Clear();
  DialogValues->Append("domaine", offered, false);
  dlgChoice_Felder& dlg = fw::Shared<dlgChoice_Felder>();
  fw::Ref<fw::Object> keep = dlg.SharedFromThis();
  ShowDialog(&dlg, 0, parent);
  // DialogResult alone does not prove a choice: OK without a selected field also ends above 0, and
  // then no "field" entry was written.
  if (DialogResult > 0 && DialogValues) return DialogValues->ValueOfName("field").StringValue();
  return fw::String();
}

dlgChoice_Felder::dlgChoice_Felder() {
  SetTitle("Feld einfügen");
  SetWidth(420);
  SetHeight(420);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetFrame(1);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetVisible(false);
  SetMenuBarVisible(true);
  fw::BuildForm(*this, kControls, kHandlers, false);
  lstFields().SetHasHeading(false);
  lstFields().SetColumnCount(1);
}

dlgChoice_Felder::~dlgChoice_Felder() = default;

btnPushButton& dlgChoice_Felder::btnOK() const { return Get<btnPushButton>("btnOK"); }
btnPushButton& dlgChoice_Felder::btnCancel() const { return Get<btnPushButton>("btnCancel"); }
labLabel& dlgChoice_Felder::labLabel1() const { return Get<labLabel>("labLabel1"); }
lstPopup& dlgChoice_Felder::lstDomain() const { return Get<lstPopup>("lstDomain"); }
labLabel& dlgChoice_Felder::labLabel2() const { return Get<labLabel>("labLabel2"); }
lstListBox& dlgChoice_Felder::lstFields() const { return Get<lstListBox>("lstFields"); }

fw::Ref<CFelder> dlgChoice_Felder::GetFelder() { return fw::New<CFelder>(); }

std::int32_t dlgChoice_Felder::Load() {
  // Cancel closes without setting a result, so this 0 is what marks a cancelled run.
  DialogResult = 0;
  const fw::String offered = DialogValues ? DialogValues->ValueOfName("domaine").StringValue() : fw::String();
  // The popup follows the order of kDomains, not the order in which the caller listed the domains.
  for (const Domain& d : kDomains) AddDomain(d.caption, d.key, offered);
  fw::String rest = offered;
  // The caller's first domain is preselected, wherever it stands in the popup:
  // "schueler;klasse;semester" selects "schueler", although "klasse" is listed above it. The
  // cutting works on a copy, and offered stays whole.
  const fw::String first = CutAtSeparator(rest, ";");
  lstDomain().Sel_Key(first, 0);
  lstFields().SetFocus();
  return 0;
}

void dlgChoice_Felder::AddDomain(const fw::String& caption, const fw::String& key, const fw::String& offered) {
  // An empty list offers every domain. The semicolons around both strings make only whole keys
  // match: "fach" is found in ";klasse;fach;" but not in ";hauptfach;". InStr gives 0 when nothing
  // is found.
  if (!offered.IsEmpty() && fw::InStr(";" + offered + ";", ";" + key + ";") == 0) return;
  lstDomain().Data_Add(caption, key, -1, false);
}

void dlgChoice_Felder::LoadFields(const fw::String& domain) {
  lstListBox& list = lstFields();
  // Cleared before the catalogue is asked, so a domain without a list leaves no fields of the
  // previous domain behind.
  list.Data_Clear();
  fw::Ref<CNamedValues> fields = GetFelder()->Liste(domain, "F", true, true);
  if (!fields) return;
  // Liste gives a new list here (filter and flags set): it may be changed.
  for (int i = fields->Last(); i >= 0; --i) {
    // The loop runs from the last entry down, because deleting entry i moves the later ones, which
    // have been checked already, and not those still to come.
    const fw::String name = fields->Name(i);
    // Fields whose names contain one of these two parts are not offered.
    if (fw::InStr(name, ".MMDDYYYY") > 0 || fw::InStr(name, ".yearly") > 0) fields->Delete(i);
  }
  list.Data_AddNamedValues(fields, false);
  // The column has to be set before Sort, and the selection comes last so that it falls on the top
  // row of the sorted list.
  list.SetSortedColumn(0);
  list.Sort();
  list.Sel_First();
}

void dlgChoice_Felder::lstDomain_OnKeyChanged(lstPopup& sender) { LoadFields(sender.Data_Key(-1).StringValue()); }

void dlgChoice_Felder::lstFields_DoubleClick(fw::Listbox&) {
  // Goes through the button rather than calling its handler, so a disabled OK button also blocks
  // the double click.
  if (btnOK().Enabled()) btnOK().Push();
}

bool dlgChoice_Felder::lstFields_OnKeyDown(lstListBox&, const fw::String& key) {
  if (IsEnterKey(&lstFields(), key)) btnOK().Push();
  return false;
}

void dlgChoice_Felder::btnOK_Action(fw::PushButton&) {
  // The row's key, not its visible caption, becomes the placeholder: the key "klasse.name" is
  // stored as "[klasse.name]".
  const fw::String key = lstFields().Data_Key(-1).StringValue();
  if (!key.IsEmpty()) {
    if (!DialogValues) DialogValues = fw::New<CNamedValues>();
    DialogValues->Change("field", "[" + key + "]", true);
  }
  // Set with or without a selected field; without one the caller gets an empty string.
  DialogResult = 1;
  Close();
}

void dlgChoice_Felder::btnCancel_Action(fw::PushButton&) { Close(); }
