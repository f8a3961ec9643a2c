/*
 * Builds the password prompt, the raw source window and the viewer from control tables, and opens
 * and closes the mailbox windows with their stored place and size. Each constructor sets up its
 * window and then hands its table to BuildForm; the accessors find the controls by the names in
 * that table, so a renamed row needs its accessor changed too. The style is applied in the Open
 * events, after the base class has run.
 */
#include "mail/MailWindows.h"

#include <cmath>

#include "common/WindowStyle.h"
#include "fw/FormBuilder.h"
#include "fw/HTMLViewer.h"
#include "fw/Label.h"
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

void OpenMailboxWindow(fw::Window& window, PopMailcontrol& box, bool certified, plistDict* prefs,
                       const char* suffix) {
  const auto key = [suffix](const char* name) { return fw::String(name) + fw::String(suffix); };
  // The account is cleared ahead of the preferences test, so the mailbox starts empty in a run
  // without preferences too.
  box.server = "";
  box.user = "";
  box.pass = "";
  box.pop = 0;
  box.Bigview = false;
  box.PEC = certified;
  if (!prefs) {
    window.SetWidth(1018);
    window.SetHeight(628);
    return;
  }
  // 0 stands for no stored top; left is then not read either, and the window keeps the place it
  // has. With the suffix "m" the key is "topm".
  const int top = prefs->GetInteger(key("top"), 0);
  if (top != 0) {
    window.SetTop(top);
    window.SetLeft(prefs->GetInteger(key("left"), 0));
  }
  window.SetWidth(prefs->GetInteger(key("width"), 1018));
  window.SetHeight(prefs->GetInteger(key("Height"), 628));
  ApplyMailWindowStyle(window);
}

void CloseMailboxWindow(fw::Window& window, PopMailcontrol& box, plistDict* prefs, const char* suffix) {
  // Comes before the early return, so the connection also ends in a run without preferences.
  if (box.popSocket().IsConnected()) box.popSocket().DisconnectFromServer();
  if (!prefs) return;
  const auto key = [suffix](const char* name) { return fw::String(name) + fw::String(suffix); };
  prefs->SetInteger(key("top"), window.Top());
  prefs->SetInteger(key("left"), window.Left());
  prefs->SetInteger(key("height"), window.Height());
  prefs->SetInteger(key("width"), window.Width());
  // Saves once, after the values are set. It goes through ZOVShared::Prefs, so a caller that
  // passes prefs needs that to be set as well.
  ZOVShared::Prefs->Save();
}

// The names must match the edit items of the menu bar that Obenmenu builds. The handlers hold the
// viewer by reference, so they must not outlive it.
void BindViewerEditItems(fw::HTMLViewer& viewer) {
  viewer.AddMenuHandler("EditCopy", [&viewer] {
    viewer.Copy();
    return true;
  });
  viewer.AddMenuHandler("EditCut", [&viewer] {
    viewer.Copy();
    return true;
  });
  viewer.AddMenuHandler("EditSelectAll", [&viewer] {
    viewer.SelectAll();
    return true;
  });
  viewer.AddMenuHandler("EditPaste", [] { return true; });
  viewer.AddMenuHandler("EditClear", [] { return true; });
}

namespace {

// The buttons are 12 apart (194 + 108 = 302, then 314), and OK ends at 394, which leaves 20 of the
// window's 414 on the right, the same margin as on the left.
const fw::ControlSpec kPassControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 20, 42, 411, 20, "", -1, "Mailpasswort eingeben", {{"TextFont", "System"}}},
    {"TextField1", -1, "TextField", nullptr, 0, 20, 67, 229, 22, "", 0, "",
     {{"Password", true}, {"SpellCheck", false}, {"TextFont", "System"}}},
    {"btCancel", -1, "PushButton", nullptr, 0, 194, 135, 108, 20, "", 2, "Abbrechen",
     {{"Cancel", true}, {"TextFont", "System"}}},
    {"btok", -1, "PushButton", nullptr, 0, 314, 135, 80, 20, "", 1, "OK", {{"Default", true}, {"TextFont", "System"}}},
};
const fw::HandlerSpec kPassHandlers[] = {
    FW_ON(btok, Action, &Passform::btok_Action),
    FW_ON(btCancel, Action, &Passform::btCancel_Action),
};

// Anchored to the top-left corner: a larger window leaves them as they are.
const fw::ControlSpec kDetailControls[] = {
    {"Label1", -1, "Label", nullptr, 0, 29, 21, 765, 20, "LT", -1, "Detaillierte Mailinformationen:",
     {{"TextFont", "System"}}},
    {"txtDaten", -1, "TextArea", nullptr, 0, 29, 46, 765, 470, "LT", 0, "",
     {{"MultiLine", true},
      {"ReadOnly", true},
      {"Styled", false},
      {"ScrollbarVertical", true},
      {"ScrollbarHorizontal", false},
      {"TextFont", "System"}}},
    {"btEnd", -1, "PushButton", nullptr, 0, 659, 534, 135, 20, "LT", 1, "Schließen",
     {{"Cancel", true}, {"TextFont", "System"}}},
};
const fw::HandlerSpec kDetailHandlers[] = {
    FW_ON(btEnd, Action, &Detailwindow::btEnd_Action),
};

// The two views are children of ViewPanel on pages 1 and 2, while the panel's Value counts from 0,
// so Value 0 shows HTMLViewer1. The panel's margins are even: 9 + 913 + 9 = 931 across and 14 +
// 840 + 14 = 868 down, the size set in the constructor.
const fw::ControlSpec kViewerControls[] = {
    {"ViewPanel", -1, "PagePanel", nullptr, 0, 9, 14, 913, 840, "LTRB", 0, nullptr, {{"PanelCount", 2}, {"Value", 0}}},
    {"HTMLViewer1", -1, "HTMLViewer", "ViewPanel", 1, 9, 14, 913, 826, "LTRB", 0, nullptr, {}},
    {"txtnormal", -1, "TextArea", "ViewPanel", 2, 9, 14, 913, 827, "LTRB", 0, "",
     {{"MultiLine", true},
      {"ReadOnly", true},
      {"Styled", false},
      {"ScrollbarVertical", true},
      {"ScrollbarHorizontal", false},
      {"TextFont", "System"}}},
};

}  // namespace

// ---- Passform -------------------------------------------------------------------

Passform::Passform() {
  SetTitle("Passwort für Mail eingeben");
  SetWidth(414);
  SetHeight(175);
  SetFrame(8);
  SetResizeable(false);
  SetMaximizeButton(false);
  fw::BuildForm(*this, kPassControls, kPassHandlers);
}

fw::Label& Passform::Label1() const { return Get<fw::Label>("Label1"); }
fw::TextField& Passform::TextField1() const { return Get<fw::TextField>("TextField1"); }
fw::PushButton& Passform::btok() const { return Get<fw::PushButton>("btok"); }
fw::PushButton& Passform::btCancel() const { return Get<fw::PushButton>("btCancel"); }

void Passform::Event_Open() {
  fw::Window::Event_Open();
  ApplyMailWindowStyle(*this);
}

void Passform::btok_Action(fw::PushButton&) {
  // Target may be unset, and calling an empty std::function would throw. The text is read before
  // the window closes.
  if (Target) Target(TextField1().Text());
  Close();
}

void Passform::btCancel_Action(fw::PushButton&) { Close(); }

std::optional<fw::String> AskMailPassword(fw::Window* host) {
  // Closed below, so each question gets a fresh prompt with an empty field.
  Passform& prompt = fw::Shared<Passform>();
  const fw::Ref<fw::Object> held = prompt.SharedFromThis();  // closed as ShowModal returns
  // Stays without a value unless OK is chosen, which keeps a confirmed empty password apart from a
  // cancelled prompt.
  std::optional<fw::String> typed;
  prompt.Target = [&typed](const fw::String& password) { typed = password; };
  // A host that is already closed is treated like no host at all.
  if (host && !host->IsClosed()) prompt.ShowModalWithin(*host);
  else prompt.ShowModal();
  // Target refers to the local variable typed, so it has to be cleared before this function
  // returns; otherwise the prompt would keep a reference to a variable that is gone.
  prompt.Target = nullptr;
  if (prompt.IsOpen()) prompt.Close();
  return typed;
}

// ---- Detailwindow ---------------------------------------------------------------

Detailwindow::Detailwindow() {
  SetTitle("ZOV Mail Rohdaten");
  SetWidth(831);
  SetHeight(584);
  SetFrame(8);
  SetResizeable(true);
  SetMaximizeButton(false);
  fw::BuildForm(*this, kDetailControls, kDetailHandlers);
}

fw::Label& Detailwindow::Label1() const { return Get<fw::Label>("Label1"); }
fw::TextArea& Detailwindow::txtDaten() const { return Get<fw::TextArea>("txtDaten"); }
fw::PushButton& Detailwindow::btEnd() const { return Get<fw::PushButton>("btEnd"); }

void Detailwindow::Event_Open() {
  fw::Window::Event_Open();
  ApplyMailWindowStyle(*this);
}

void Detailwindow::btEnd_Action(fw::PushButton&) { Close(); }

// ---- MailViewer -----------------------------------------------------------------

MailViewer::MailViewer() {
  SetTitle("ZOV Viewer");
  SetWidth(931);
  SetHeight(868);
  SetResizeable(true);
  SetMaximizeButton(false);
  AddMenuHandler("Beenden", [this] { return _Beenden_Action(); });
  fw::BuildForm(*this, kViewerControls);
  // Has to follow BuildForm, which creates the HTMLViewer1 looked up here.
  BindViewerEditItems(HTMLViewer1());
}

fw::PagePanel& MailViewer::ViewPanel() const { return Get<fw::PagePanel>("ViewPanel"); }
fw::HTMLViewer& MailViewer::HTMLViewer1() const { return Get<fw::HTMLViewer>("HTMLViewer1"); }
fw::TextArea& MailViewer::txtnormal() const { return Get<fw::TextArea>("txtnormal"); }

// floor rounds to the left for negative results too: 1920 and 931 give 494.5 and so 494, while 800
// and 931 give -65.5 and so -66, where the cast alone would give -65.
int MailViewer::CentredLeft(int availableWidth, int windowWidth) {
  return static_cast<int>(std::floor(static_cast<double>(availableWidth) / 2.0 - static_cast<double>(windowWidth) / 2.0));
}

void MailViewer::Event_Open() {
  fw::Window::Event_Open();
  // Uses the width the window has at opening, not the constructor's figure; the top edge is not
  // set here.
  SetLeft(CentredLeft(fw::Screen(0).AvailableWidth(), Width()));
  ApplyMailWindowStyle(*this);
}

bool MailViewer::_Beenden_Action() {
  Close();
  return true;
}
