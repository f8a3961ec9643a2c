/*
 * Lays out and wires the mail composer window from two constant tables. The constructor sets the
 * window's frame and then hands both tables to fw::BuildForm, which creates the controls, the
 * non-visual socket among them, and attaches the events. Control names are the link between the
 * parts: child rows, handler entries and accessors refer to a control by the name in its kControls
 * row. A static lookup finds a composer that is already open.
 */
#include "mail/sendmail.h"

#include "controls/ActionBar.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Smtp.h"
#include "mail/MailComposerForm_p.h"

namespace {

using fw::Color;
using mailcomposer::kBandProps;

// Places of the resizable composer; the locks make the body, attachment
// row, hint and buttons follow the window's edges.
const fw::ControlSpec kControls[] = {
    {"cnvVerlauf1", -1, "ActionBar", nullptr, 0, 0, 1, 1035, 96, "LTR", 18, nullptr, kBandProps},
    {"lbvon", -1, "Label", "cnvVerlauf1", 0, 20, 38, 83, 20, "", -1, "Von",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}, {"Transparent", true}}},
    {"fromAddressFld", -1, "TextField", "cnvVerlauf1", 0, 115, 37, 303, 22, "", 1, "",
     {{"BackColor", Color::RGB(0xE6, 0xE6, 0xE6)}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"lban", -1, "Label", nullptr, 0, 20, 122, 83, 20, "", -1, "An",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"txtan", -1, "AutoComplete", nullptr, 0, 115, 120, 303, 22, "", 0, "", {{"TextFont", "System"}}},
    {"lbtext", -1, "Label", nullptr, 0, 480, 123, 306, 20, "LT", -1, "", {{"TextAlign", 3}, {"TextFont", "System"}}},
    {"Canvas1", -1, "Canvas", nullptr, 0, 874, 122, 128, 134, "LT", -1, nullptr,
     {{"Backdrop", "mail.png"}, {"Transparent", true}, {"AcceptFocus", false}}},
    {"Label4", -1, "Label", nullptr, 0, 20, 160, 83, 20, "", -1, "Betreff",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"subjectFld", -1, "AutoComplete", nullptr, 0, 115, 158, 303, 22, "LT", 20, "", {{"TextFont", "System"}}},
    {"Label5", -1, "Label", nullptr, 0, 20, 195, 83, 20, "", -1, "Text",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"txtBody", -1, "MailDropTextArea", nullptr, 0, 115, 193, 684, 294, "LTRB", 16, "", mailcomposer::kBodyProps},
    {"Label7", -1, "Label", nullptr, 0, 20, 511, 83, 20, "LB", -1, "Anhang",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"fileFld", -1, "MailDropField", nullptr, 0, 115, 511, 684, 22, "LRB", 10, "",
     {{"ReadOnly", true}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"Label1", -1, "Label", nullptr, 0, 115, 537, 533, 12, "LB", -1, mailcomposer::kDropHint,
     {{"TextFont", "System"}, {"TextSize", 9}}},
    {"mailbar", -1, "ProgressBar", nullptr, 0, 115, 570, 592, 20, "LRB", -1, nullptr,
     {{"Value", 0}, {"Maximum", 0}, {"Visible", false}}},
    {"btnClose", -1, "PushButton", nullptr, 0, 747, 570, 115, 20, "RB", 19, "Abbrechen",
     {{"Cancel", true}, {"TextFont", "System"}}},
    {"btclose", -1, "PushButton", nullptr, 0, 874, 570, 120, 20, "RB", 12, "Senden", {{"TextFont", "System"}}},
    // The SMTP socket (non-visual), created with the window.
    {"Mailsocket", -1, "SMTPSecureSocket", nullptr, 0, 0, 0, 0, 0, "", -1, nullptr,
     {{"Secure", true}, {"ConnectionType", 2}, {"SMTPConnectionMode", 1}}},
};

// The shared composer's entries come first, then the events of this window's own socket. Each
// FW_ON names its control as kControls does, so renaming the Mailsocket row means changing these
// entries too.
const fw::HandlerSpec kHandlers[] = {
    MAILCOMPOSER_HANDLERS,
    FW_ON(Mailsocket, ConnectionEstablished, &sendmail::Mailsocket_ConnectionEstablished),
    FW_ON(Mailsocket, MailSent, &sendmail::Mailsocket_MailSent),
    FW_ON(Mailsocket, ServerError, &sendmail::Mailsocket_ServerError),
    FW_ON(Mailsocket, Error, &sendmail::Mailsocket_Error),
    FW_ON(Mailsocket, MessageSent, &sendmail::Mailsocket_MessageSent),
    FW_ON(Mailsocket, SendProgress, &sendmail::Mailsocket_SendProgress),
};

}  // namespace

sendmail::sendmail() {
  AddMenuHandlers();
  SetTitle("Mail");
  // The coordinates in kControls are drawn for this size: the header bar is 1035 wide, and the
  // send button ends at 874 + 120 = 994, leaving 41 to the right edge. Change the size and the
  // table together.
  SetWidth(1035);
  SetHeight(642);
  SetResizeable(true);
  SetMinWidth(64);
  SetMinHeight(64);
  SetMaxWidth(32000);
  SetMaxHeight(32000);
  mailcomposer::SetWindowKind(*this);
  // Until this call has run there are no controls, so the accessors below have nothing to find.
  fw::BuildForm(*this, kControls, kHandlers);
}

sendmail::~sendmail() = default;

fw::Label& sendmail::lbtext() const { return Get<fw::Label>("lbtext"); }
// The same name stands in the parent column of lbvon and fromAddressFld and in HeaderBarName(); a
// rename must reach them all.
ActionBar& sendmail::cnvVerlauf1() const { return Get<ActionBar>("cnvVerlauf1"); }

sendmail* sendmail::OpenComposer() {
  // The cast gives nullptr for a window of another class, and && then stops before IsOpen() is
  // called. A composer that exists but isn't open is passed over and the search goes on.
  for (int i = 0; i < fw::WindowCount(); ++i)
    if (auto* w = dynamic_cast<sendmail*>(fw::WindowAt(i)); w && w->IsOpen()) return w;
  // Also reached when there are no windows at all, so callers must test the result before using
  // it.
  return nullptr;
}
