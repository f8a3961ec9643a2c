/*
 * Runs the certified-mail window as a thin shell around its mailbox control. The constructor sets
 * the frame, binds the menu and builds the controls, while the mail work itself is done by
 * PopMailcontrol. Opening fills the control's account fields first and calls POPmailmessages last,
 * because that call copies them into the socket. Preferences are fetched afresh through Root for
 * each use and may be absent, so opening has a path that works with defaults alone.
 */
#include "mail/PECMail.h"

#include "common/MailAccounts.h"
#include "controls/ActionBar.h"
#include "fw/Application.h"
#include "fw/FormBuilder.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "mail/MailSending_p.h"
#include "mail/MailWindows.h"
#include "mail/Obenmenu.h"
#include "mail/PopMailcontrol.h"
#include "mail/sendmailpec.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"

namespace {

const fw::ControlSpec kControls[] = {
    {"Mailbox", -1, "PopMailcontrol", nullptr, 0, 8, 51, 1263, 733, "LTRB", 0, nullptr,
     {{"Transparent", true}, {"AcceptFocus", false}}},
    {"ActionBar1", -1, "ActionBar", nullptr, 0, 0, 0, 1277, 47, "LTR", 1, nullptr,
     {{"HeaderText", ""},
      {"HeaderCenter", true},
      {"Resizeable", false},
      {"Border", false},
      {"Flat", false},
      {"ActionBar", false},
      {"Typ", 1},
      {"NextX", 5},
      {"HeaderTextHeight", 12},
      {"RowTextHeight", 0}}},
};

// Null both when there are no preferences and when they have no root, so one test by the caller
// covers the two. The pointer is borrowed from Prefs and must not be deleted.
plistDict* Root() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

// With no preset host the result is empty, and POPmailmessages then stops with its message about
// missing settings instead of connecting.
fw::String PresetPopHost() {
  const auto& hosts = CertifiedPopPresetHosts();
  return hosts.empty() ? fw::String() : hosts.front();
}

}  // namespace

const char* const PECMail::kMenuItems[] = {"MailMailnachunten", "MailMailnachoben", "MailMailzurückschreiben",
                                           "MailMailsenden",    "ExtrasEinstellungen", "MailPDFAnhangzeigen",
                                           nullptr};

PECMail::PECMail() {
  SetTitle("ZOV PEC Mail");
  SetWidth(1271);
  SetHeight(786);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(true);
  SetMaximizeButton(false);
  AddMenuHandlers();
  fw::BuildForm(*this, kControls);
}

void PECMail::AddMenuHandlers() {
  SetMenuBar(SharedObenmenu());
  SetMenuBarVisible(true);
  // The item is logged before its handler runs, so menuLog also has items whose handler does
  // nothing. Only the pointer to the name is captured; that holds because the names passed are
  // string literals.
  const auto bind = [this](const char* name, bool (PECMail::*handler)()) {
    AddMenuHandler(name, [this, name, handler] {
      menuLog.push_back(name);
      return (this->*handler)();
    });
  };
  bind("MailMailnachunten", &PECMail::_MailMailnachunten_Action);
  bind("MailMailnachoben", &PECMail::_MailMailnachoben_Action);
  bind("MailMailzurückschreiben", &PECMail::_MailMailzurückschreiben_Action);
  bind("MailMailsenden", &PECMail::_MailMailsenden_Action);
  bind("ExtrasEinstellungen", &PECMail::_ExtrasEinstellungen_Action);
  bind("MailPDFAnhangzeigen", &PECMail::_MailPDFAnhangzeigen_Action);
  // "Abbrechen - Zurück" (Escape) closes the window, as Escape does elsewhere.
  AddMenuHandler("AblageEingabeabbrechen", [this] {
    Close();
    return true;
  });
}

PopMailcontrol& PECMail::Mailbox() const { return Get<PopMailcontrol>("Mailbox"); }
ActionBar& PECMail::ActionBar1() const { return Get<ActionBar>("ActionBar1"); }

void PECMail::Event_Open() {
  fw::Window::Event_Open();
  PopMailcontrol& box = Mailbox();
  plistDict* p = Root();
  OpenMailboxWindow(*this, box, true, p, "mp");
  if (p) {
    box.user = p->GetString("userpec", "");
    box.pass = ReadMailPassword("passpec");
    // A password still in the preferences moves to the credential store
    // (kept where it is when the store cannot take it).
    MovePasswordOutOfPreferences("passpec");
    box.pop = mailsending::PortSetting(*p, "popportpec", 995);
    box.server = p->GetString("poppec", PresetPopHost());
  } else {
    box.pop = 995;
    box.server = PresetPopHost();
  }
  box.TrustedCAFile = fw::System::EnvironmentVariable("ZOV_TRUSTED_CA");
  // Must stay the last step: the control reads its account fields during this call. True selects
  // TLS from the first byte, which is what port 995 expects.
  box.POPmailmessages(true);
}

bool PECMail::Event_CancelClose(bool appQuitting) {
  // True means "do not close". If the base class already refuses, the composers are not asked;
  // otherwise a composer that stays open turns into a refusal here.
  if (fw::Window::Event_CancelClose(appQuitting)) return true;
  return !MailComposer::CancelComposersWithin(*this);
}

bool PECMail::Event_KeyDown(const fw::String& key) {
  if (key == fw::Chr(27)) {
    Close();
    return true;
  }
  return fw::Window::Event_KeyDown(key);
}

void PECMail::Event_Close() {
  CloseMailboxWindow(*this, Mailbox(), Root(), "mp");
  fw::Window::Event_Close();
}

bool PECMail::_MailMailnachunten_Action() {
  Mailbox().Todown();
  return true;
}

bool PECMail::_MailMailnachoben_Action() {
  Mailbox().Toup();
  return true;
}

bool PECMail::_MailMailzurückschreiben_Action() {
  // Set before the reply is opened; the handler for sending tests this flag before it looks for a
  // composer.
  ComposerOpen = true;
  Mailbox().RespondMail(this);
  return true;
}

bool PECMail::_MailMailsenden_Action() {
  // Only an open certified composer sends; none is ever made here to send
  // empty (an open ordinary composer, a reply say, is not this one's).
  if (ComposerOpen) {
    if (sendmailpec* composer = sendmailpec::OpenComposer()) composer->Send();
  }
  return true;
}

bool PECMail::_ExtrasEinstellungen_Action() {
  // The settings dialog lives above the mail windows: the application's
  // handler shows it.
  fw::App().InvokeMenuHandler("ExtrasEinstellungen");
  return true;
}

bool PECMail::_MailPDFAnhangzeigen_Action() {
  Mailbox().ShowPDF();
  return true;
}
