/*
 * Shows the ordinary account's mail window and passes its menu items on to the mailbox control.
 * Opening and closing arrive through the handler table given to BuildForm, whereas keys and the
 * question before closing come through overrides. Window_Open copies the account from the
 * preferences into the control and then starts the connection; Window_Close winds the mailbox up
 * again. The preference "OnlyMail" changes two paths: Escape no longer closes the window, and the
 * send item shows a composer instead of sending.
 */
#include "mail/POPMail.h"

#include "common/MailAccounts.h"
#include "controls/ActionBar.h"
#include "fw/FormBuilder.h"
#include "fw/System.h"
#include "mail/MailSending_p.h"
#include "mail/MailWindows.h"
#include "mail/Obenmenu.h"
#include "mail/PopMailcontrol.h"
#include "mail/sendmail.h"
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

const fw::HandlerSpec kHandlers[] = {
    FW_ON_SELF(Open, &POPMail::Window_Open),
    FW_ON_SELF(Close, &POPMail::Window_Close),
};

// Looked up at each use, not cached, and null when preferences or their root are missing; callers
// test it before reading.
plistDict* Root() { return ZOVShared::Prefs && ZOVShared::Prefs->root ? ZOVShared::Prefs->root.get() : nullptr; }

}  // namespace

const char* const POPMail::kMenuItems[] = {"MailMailnachunten", "MailMailnachoben", "MailMailzurückschreiben",
                                           "MailPDFAnhangzeigen", "MailMailsenden", nullptr};

POPMail::POPMail() {
  SetTitle("ZOV Mail");
  SetWidth(1271);
  SetHeight(786);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  SetResizeable(true);
  SetMenuBar(SharedObenmenu());
  // Member function pointers let one lambda serve all the bound items; each call logs the name
  // first and passes the handler's answer back to the menu.
  const auto bind = [this](const char* name, bool (POPMail::*handler)()) {
    AddMenuHandler(name, [this, name, handler] {
      menuLog.push_back(name);
      return (this->*handler)();
    });
  };
  bind("MailMailnachunten", &POPMail::_MailMailnachunten_Action);
  bind("MailMailnachoben", &POPMail::_MailMailnachoben_Action);
  bind("MailMailzurückschreiben", &POPMail::_MailMailzurückschreiben_Action);
  bind("MailMailsenden", &POPMail::_MailMailsenden_Action);
  bind("MailPDFAnhangzeigen", &POPMail::_MailPDFAnhangzeigen_Action);
  // "Abbrechen - Zurück" is Escape's item: the application's handler would
  // take the key and do nothing here.
  AddMenuHandler("AblageEingabeabbrechen", [this] { return CloseByEscape(); });
  fw::BuildForm(*this, kControls, kHandlers);
}

PopMailcontrol& POPMail::Mailbox() const { return Get<PopMailcontrol>("Mailbox"); }
ActionBar& POPMail::ActionBar1() const { return Get<ActionBar>("ActionBar1"); }

void POPMail::Window_Open(fw::Window&) {
  PopMailcontrol& box = Mailbox();
  box.smtp = 0;
  box.currentindex = 0;
  plistDict* p = Root();
  OpenMailboxWindow(*this, box, false, p, "m");
  // Without preferences neither user nor server is set here, so a control that has none yet ends
  // in POPmailmessages with the message about missing settings.
  bool secure = false;
  if (p) {
    box.user = p->GetString("user", "");
    box.pass = ReadMailPassword("pass");
    // A password still in the preferences moves to the credential store
    // (kept where it is when the store cannot take it).
    MovePasswordOutOfPreferences("pass");
    box.pop = mailsending::PortSetting(*p, "popport", 995);
    box.smtp = mailsending::PortSetting(*p, "smtpport", 465);
    box.server = p->GetString("popserver", "");
    secure = p->GetBoolean("SSLpop", false);
  } else {
    box.pop = 995;
    box.smtp = 465;
  }
  box.TrustedCAFile = fw::System::EnvironmentVariable("ZOV_TRUSTED_CA");
  // Comes after every field is filled, since the control hands the account to the socket within
  // this call.
  box.POPmailmessages(secure);
}

bool POPMail::Event_CancelClose(bool appQuitting) {
  // A refusal by the base class wins at once. After that the window stays open exactly when
  // CancelComposersWithin answers False.
  if (fw::Window::Event_CancelClose(appQuitting)) return true;
  return !MailComposer::CancelComposersWithin(*this);
}

// The answer tells whether the key was used up. False lets Event_KeyDown pass Escape on to the
// base class and lets the menu item report itself as not handled.
bool POPMail::CloseByEscape() {
  plistDict* p = Root();
  if (p && p->GetBoolean("OnlyMail", false)) return false;  // the program's window
  Close();
  return true;
}

bool POPMail::Event_KeyDown(const fw::String& key) {
  if (key == fw::Chr(27) && CloseByEscape()) return true;
  return fw::Window::Event_KeyDown(key);
}

void POPMail::Window_Close(fw::Window&) {
  plistDict* p = Root();
  if (p) p->GetBoolean("OnlyMail", false);
  // The ending "m" has to match the one given to OpenMailboxWindow, or the stored place would not
  // be found again; the certified window uses "mp", which keeps the two apart.
  CloseMailboxWindow(*this, Mailbox(), p, "m");
}

bool POPMail::_MailMailnachunten_Action() {
  Mailbox().Todown();
  return true;
}

bool POPMail::_MailMailnachoben_Action() {
  Mailbox().Toup();
  return true;
}

bool POPMail::_MailMailzurückschreiben_Action() {
  ComposerOpen = true;
  Mailbox().RespondMail(this);
  return true;
}

bool POPMail::_MailMailsenden_Action() {
  plistDict* p = Root();
  // Returns before the sending branch, so in this mode the item opens a composer and sends nothing
  // itself.
  if (p && p->GetBoolean("OnlyMail", false)) {
    fw::Shared<sendmail>().ShowWithinHost(*this);
    return true;
  }
  // Only an open composer sends; none is ever made here to send empty.
  if (ComposerOpen) {
    if (sendmail* composer = sendmail::OpenComposer()) composer->Send();
  }
  return true;
}

bool POPMail::_MailPDFAnhangzeigen_Action() {
  Mailbox().ShowPDF();
  return true;
}
