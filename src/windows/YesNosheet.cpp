/*
 * Asks a yes/no question and stores the answer in the static Fensterstatus, which outlives the
 * window. Ask sets the text, blocks in a modal call and then compares the status with 1. Both
 * buttons store their answer and set answered_ before closing; Event_Close turns a close without
 * that flag into a "Nein".
 */
#include "windows/YesNosheet.h"

#include "common/WindowStyle.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/PushButton.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Textfeld", -1, "Label", nullptr, 0, 20, 33, 417, 51, "", -1, "Sicher",
     {{"TextAlign", 0}, {"TextColor", fw::Color(0x000000)}, {"TextFont", "System"}}},
    {"btnNein", -1, "PushButton", nullptr, 0, 120, 117, 80, 20, "", 2, "Nein", {{"Cancel", true}}},
    {"btnYes", -1, "PushButton", nullptr, 0, 257, 117, 80, 20, "", 1, "Ja", {{"Default", true}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(btnYes, Action, &YesNosheet::btnYes_Action),
    FW_ON(btnNein, Action, &YesNosheet::btnNein_Action),
};

}  // namespace

YesNosheet::YesNosheet() {
  Layout();
  CreateControls();
}

YesNosheet::~YesNosheet() = default;

YesNosheet& YesNosheet::Instance() { return fw::Shared<YesNosheet>(); }

bool YesNosheet::Ask(const fw::String& question, fw::Window* parent) {
  YesNosheet& sheet = Instance();
  // Set before the window is shown, since the modal call blocks until the question is answered.
  sheet.Textfeld().SetText(question);
  if (parent) sheet.ShowModalWithin(*parent);
  else sheet.ShowModal();
  // Reads the static value and not the sheet, which has closed by now. Both 2 and the initial 0
  // count as no.
  return Fensterstatus == 1;
}

void YesNosheet::Layout() {
  SetTitle("ZOV - Achtung!");
  SetFrame(8);
  SetWidth(464);
  SetHeight(172);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(true);
  SetPlacement(0);
}

void YesNosheet::CreateControls() { _CreateControls0(); }

void YesNosheet::_CreateControls0() { fw::BuildForm(*this, kControls, kHandlers); }

fw::Label& YesNosheet::Textfeld() const { return Get<fw::Label>("Textfeld"); }
fw::PushButton& YesNosheet::btnNein() const { return Get<fw::PushButton>("btnNein"); }
fw::PushButton& YesNosheet::btnYes() const { return Get<fw::PushButton>("btnYes"); }

void YesNosheet::btnYes_Action(fw::PushButton&) {
  Fensterstatus = 1;
  // Has to be set before Close; otherwise Event_Close would overwrite the "Ja" with 2.
  answered_ = true;
  Close();
}

void YesNosheet::btnNein_Action(fw::PushButton&) {
  Fensterstatus = 2;
  answered_ = true;
  Close();
}

void YesNosheet::Event_Open() {
  ApplyWindowStyle(*this);
  fw::Window::Event_Open();
}

void YesNosheet::Event_Close() {
  // The close box (or any other way out than the buttons) is a "Nein".
  if (!answered_) Fensterstatus = 2;
  fw::Window::Event_Close();
}
