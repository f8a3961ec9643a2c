/*
 * Builds the choice window from two static tables and turns each way of answering it into one
 * number in the global SaveformChoice. The button handlers and the key handler meet in Answer,
 * which stores the number and closes the window. The position of an entry in the list is at once
 * the answer code and the value kept in the preferences, so the order of the entries matters
 * beyond the display.
 */
#include "documents/Saveform.h"

#include "common/WindowStyle.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/Text.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace {

// Position of "Nur Drucken" in the InitialValue of cbolist, counted from 0; it must follow if
// entries are moved.
constexpr int kPrintOnly = 4;

// Each "\n" in InitialValue starts a new entry. Moving an entry changes the meaning of stored
// `Latestpref` values and of the indexes in SetRechnung, and a tenth entry would get index 9, the
// code of "Abbrechen".
const fw::ControlSpec kControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 26, 436, 20, "LT", -1, "Druckauswahl", {}},
    {"cbolist", -1, "PopupMenu", nullptr, 0, 26, 67, 430, 25, "LT", 2, nullptr,
     {{"InitialValue",
       "Speichern + Drucken (Für Rechnung)\nSpeichern + Drucken (Ohne Rechnung)\nNur Speichern (für Rechnung)\n"
       "Nur Speichern (Ohne Rechnung)\nNur Drucken\nSpeichern + Normaler A5 Druck"}}},
    {"btCancel", -1, "PushButton", nullptr, 0, 72, 138, 103, 20, "LT", 1, "Abbrechen", {}},
    {"btBack", -1, "PushButton", nullptr, 0, 187, 138, 103, 20, "LT", 3, "Zurück", {}},
    {"btOK", -1, "PushButton", nullptr, 0, 302, 138, 103, 20, "LT", 0, "OK", {{"Default", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(cbolist, Open, &Saveform::cbolist_Open),
    FW_ON(btOK, Action, &Saveform::btOK_Action),
    FW_ON(btCancel, Action, &Saveform::btCancel_Action),
    FW_ON(btBack, Action, &Saveform::btBack_Action),
};

// Null when there is no preferences object or it has no root, so each use tests the pointer first.
plistDict* Prefs() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

}  // namespace

Saveform::Saveform() {
  SetTitle("Speichern - Drucken");
  SetFrame(2);  // modal, no close, minimise or maximise button
  SetWidth(482);
  SetHeight(198);
  SetResizeable(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetPlacement(2);
  fw::BuildForm(*this, kControls, kHandlers);
}

Saveform::~Saveform() = default;

Saveform& Saveform::Instance() { return fw::Shared<Saveform>(); }

fw::Label& Saveform::Label1() const { return Get<fw::Label>("Label1"); }
fw::PopupMenu& Saveform::cbolist() const { return Get<fw::PopupMenu>("cbolist"); }
fw::PushButton& Saveform::btCancel() const { return Get<fw::PushButton>("btCancel"); }
fw::PushButton& Saveform::btBack() const { return Get<fw::PushButton>("btBack"); }
fw::PushButton& Saveform::btOK() const { return Get<fw::PushButton>("btOK"); }

void Saveform::SetRechnung(bool forInvoice) { cbolist().SetListIndex(forInvoice ? 0 : 1); }

// `Printout` is tested first, and in that case `Latestpref` is not read at all.
void Saveform::cbolist_Open(fw::PopupMenu& sender) {
  plistDict* prefs = Prefs();
  if (prefs && prefs->GetString("Printout", "Serial") == fw::String("Normal")) {
    sender.SetListIndex(kPrintOnly);
    return;
  }
  std::int32_t last = prefs ? prefs->GetInteger("Latestpref", 1) : 1;
  // Only a hand-edited file holds another value; the window writes indexes.
  if (last < 0 || last >= sender.ListCount()) last = 1;
  sender.SetListIndex(last);
}

// The choice is stored before Close, so it is already in place when the window goes.
void Saveform::Answer(std::int32_t choice) {
  SaveformChoice = choice;
  Close();
}

void Saveform::btOK_Action(fw::PushButton&) { Answer(cbolist().ListIndex()); }
// 9 and 10 lie outside the list's indexes 0 to 5 and cannot be mistaken for an entry.
void Saveform::btCancel_Action(fw::PushButton&) { Answer(9); }
void Saveform::btBack_Action(fw::PushButton&) { Answer(10); }

void Saveform::Event_Open() {
  ApplyWindowStyle(*this);
  fw::Window::Event_Open();
}

bool Saveform::Event_KeyDown(const fw::String& key) {
  fw::PopupMenu& list = cbolist();
  switch (fw::Asc(key)) {
    case 30:  // Up
      if (list.ListIndex() > 0) list.SetListIndex(list.ListIndex() - 1);
      break;
    case 31:  // Down
      if (list.ListIndex() + 1 < list.ListCount()) list.SetListIndex(list.ListIndex() + 1);
      break;
    case 13:  // Return, as OK
      Answer(list.ListIndex());
      break;
    case 27:  // Escape is "Zurück", not "Abbrechen"
      Answer(10);
      break;
    default:
      break;
  }
  return true;
}

// The preselection counts as well: after SetRechnung(true), an untouched list left with Escape
// stores 0.
void Saveform::Event_Close() {
  if (plistDict* prefs = Prefs()) prefs->SetInteger("Latestpref", cbolist().ListIndex());
  fw::Window::Event_Close();
}
