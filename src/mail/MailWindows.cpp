#include "mail/MailWindows.h"

#include "common/WindowStyle.h"
#include "fw/FormBuilder.h"
#include "fw/HTMLViewer.h"
#include "fw/PagePanel.h"
#include "fw/PushButton.h"
#include "fw/Screen.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/PopMailcontrol.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

void ApplyMailWindowStyle(fw::Window& window) {
  if (ZOVShared::Prefs && ZOVShared::Prefs->root) ApplyWindowStyle(window);
}

// ---- Passform -------------------------------------------------------------------

namespace {

const fw::ControlSpec kPassControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 14, 300, 20, "", -1, "Passwort für das Mailkonto:", {}},
    {"TextField1", -1, "TextField", nullptr, 0, 20, 40, 300, 22, "LTR", 0, "", {{"Password", true}}},
    {"btCancel", -1, "PushButton", nullptr, 0, 130, 76, 90, 24, "", 2, "Abbrechen", {{"Cancel", true}}},
    {"btok", -1, "PushButton", nullptr, 0, 230, 76, 90, 24, "", 1, "OK", {{"Default", true}}},
};
const fw::HandlerSpec kPassHandlers[] = {
    FW_ON_SELF(Open, &Passform::Window_Open),
    FW_ON(btok, Action, &Passform::btok_Action),
    FW_ON(btCancel, Action, &Passform::btCancel_Action),
};

const fw::ControlSpec kDetailControls[] = {
    {"txtDaten", -1, "TextArea", nullptr, 0, 10, 10, 680, 440, "LTRB", 0, "",
     {{"MultiLine", true}, {"ReadOnly", true}, {"ScrollbarVertical", true}}},
    {"btEnd", -1, "PushButton", nullptr, 0, 600, 460, 90, 24, "RB", 1, "Schließen", {{"Default", true}, {"Cancel", true}}},
};
const fw::HandlerSpec kDetailHandlers[] = {
    FW_ON_SELF(Open, &Detailwindow::Window_Open),
    FW_ON(btEnd, Action, &Detailwindow::btEnd_Action),
};

const fw::ControlSpec kViewerControls[] = {
    {"ViewPanel", -1, "PagePanel", nullptr, 0, 0, 0, 900, 700, "LTRB", 0, nullptr, {{"PanelCount", 2}, {"Value", 0}}},
    {"HTMLViewer1", -1, "HTMLViewer", "ViewPanel", 1, 0, 0, 900, 700, "LTRB", 0, nullptr, {}},
    {"txtnormal", -1, "TextArea", "ViewPanel", 2, 0, 0, 900, 700, "LTRB", 0, "",
     {{"MultiLine", true}, {"ReadOnly", true}, {"ScrollbarVertical", true}}},
};
const fw::HandlerSpec kViewerHandlers[] = {
    FW_ON_SELF(Open, &MailViewer::Window_Open),
};

}  // namespace

Passform::Passform() {
  SetTitle("Passwort");
  SetWidth(340);
  SetHeight(112);
  SetResizeable(false);
  fw::BuildForm(*this, kPassControls, kPassHandlers);
}

fw::TextField& Passform::TextField1() const { return Get<fw::TextField>("TextField1"); }
fw::PushButton& Passform::btok() const { return Get<fw::PushButton>("btok"); }
fw::PushButton& Passform::btCancel() const { return Get<fw::PushButton>("btCancel"); }
void Passform::Window_Open(fw::Window&) { ApplyMailWindowStyle(*this); }

void Passform::btok_Action(fw::PushButton&) {
  if (Target) Target->pass = TextField1().Text();
  Close();
}

void Passform::btCancel_Action(fw::PushButton&) { Close(); }

// ---- Detailwindow ---------------------------------------------------------------

Detailwindow::Detailwindow() {
  SetTitle("Mail Quelltext");
  SetWidth(700);
  SetHeight(494);
  fw::BuildForm(*this, kDetailControls, kDetailHandlers);
}

fw::TextArea& Detailwindow::txtDaten() const { return Get<fw::TextArea>("txtDaten"); }
fw::PushButton& Detailwindow::btEnd() const { return Get<fw::PushButton>("btEnd"); }
void Detailwindow::Window_Open(fw::Window&) { ApplyMailWindowStyle(*this); }
void Detailwindow::btEnd_Action(fw::PushButton&) { Close(); }

// ---- MailViewer -----------------------------------------------------------------

MailViewer::MailViewer() {
  SetTitle("Mail");
  SetWidth(900);
  SetHeight(700);
  fw::BuildForm(*this, kViewerControls, kViewerHandlers);
}

fw::PagePanel& MailViewer::ViewPanel() const { return Get<fw::PagePanel>("ViewPanel"); }
fw::HTMLViewer& MailViewer::HTMLViewer1() const { return Get<fw::HTMLViewer>("HTMLViewer1"); }
fw::TextArea& MailViewer::txtnormal() const { return Get<fw::TextArea>("txtnormal"); }

void MailViewer::Window_Open(fw::Window&) {
  const fw::DisplayScreen screen = fw::Screen(0);
  SetLeft(screen.Left() + (screen.Width() - Width()) / 2);
  ApplyMailWindowStyle(*this);
}
