/*
 * Builds the window for certified mail from two tables: one lists the controls with their places
 * and starting properties, the other ties the socket's events to member functions. The constructor
 * sets the fixed frame and hands both tables to fw::BuildForm. Afterwards the accessors fetch
 * controls by name, so a name has to be spelled alike in the tables and the accessors.
 */
#include "mail/sendmailpec.h"

#include "controls/ActionBar.h"
#include "fw/FormBuilder.h"
#include "fw/Label.h"
#include "fw/Smtp.h"
#include "mail/MailComposerForm_p.h"

namespace {

using fw::Color;
using mailcomposer::kBandProps;

// The two button names are easily confused: btnClose is "Abbrechen", while btclose is "Senden",
// the one disabled during a sending. The values in the smtps row are only a start;
// Sendmailmessagespec sets the security, connection type and mode again before it connects, so the
// ConnectionType 2 given here becomes 1.
const fw::ControlSpec kControls[] = {
    {"cnvVerlauf", -1, "ActionBar", nullptr, 0, 0, 0, 989, 96, "", 21, nullptr, kBandProps},
    {"lbvon", -1, "Label", "cnvVerlauf", 0, 20, 37, 83, 20, "", -1, "Von",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}, {"Transparent", true}}},
    {"fromAddressFld", -1, "TextField", "cnvVerlauf", 0, 115, 36, 303, 22, "", 1, "",
     {{"BackColor", Color::RGB(0xE6, 0xE6, 0xE6)}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"lban", -1, "Label", nullptr, 0, 20, 122, 83, 20, "", -1, "An",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"txtan", -1, "AutoComplete", nullptr, 0, 115, 120, 303, 22, "", 0, "", {{"TextFont", "System"}}},
    {"Canvas1", -1, "Canvas", nullptr, 0, 841, 108, 128, 134, "", -1, nullptr,
     {{"Backdrop", "mail.png"}, {"Transparent", true}, {"AcceptFocus", false}}},
    {"Label4", -1, "Label", nullptr, 0, 20, 160, 83, 20, "", -1, "Betreff",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"subjectFld", -1, "AutoComplete", nullptr, 0, 115, 158, 303, 22, "", 20, "", {{"TextFont", "System"}}},
    {"Label5", -1, "Label", nullptr, 0, 20, 195, 83, 20, "", -1, "Text",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"txtBody", -1, "MailDropTextArea", nullptr, 0, 115, 193, 620, 240, "", 16, "", mailcomposer::kBodyProps},
    {"Label7", -1, "Label", nullptr, 0, 20, 458, 83, 20, "", -1, "Anhang",
     {{"TextAlign", 3}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"fileFld", -1, "MailDropField", nullptr, 0, 115, 457, 620, 22, "", 10, "",
     {{"ReadOnly", true}, {"TextFont", "System"}, {"TextSize", 12}}},
    {"Label1", -1, "Label", nullptr, 0, 115, 483, 533, 12, "", -1, mailcomposer::kDropHint,
     {{"TextFont", "System"}, {"TextSize", 9}}},
    {"mailbar", -1, "ProgressBar", nullptr, 0, 115, 507, 620, 20, "", -1, nullptr,
     {{"Value", 0}, {"Maximum", 0}, {"Visible", false}}},
    // The provider's note reaches under the buttons: made before them, so they
    // lie above it and take the clicks.
    {"Label8", -1, "Label", nullptr, 0, 115, 591, 685, 37, "", -1,
     "Unterstützt wird Arubapec PEC Mail mit SSL v3.",
     {{"Multiline", true}, {"TextColor", Color::RGB(0x66, 0x66, 0x66)}, {"TextFont", "System"}}},
    {"btnClose", -1, "PushButton", nullptr, 0, 722, 591, 115, 20, "", 19, "Abbrechen",
     {{"Cancel", true}, {"TextFont", "System"}}},
    {"btclose", -1, "PushButton", nullptr, 0, 849, 591, 120, 20, "", 12, "Senden", {{"TextFont", "System"}}},
    // The SMTP socket (non-visual), created with the window.
    {"smtps", -1, "SMTPSecureSocket", nullptr, 0, 0, 0, 0, 0, "", -1, nullptr,
     {{"Secure", true}, {"ConnectionType", 2}, {"SMTPConnectionMode", 0}}},
};

// smtps_MailSent closes the window, while ServerError and Error hide the progress bar and enable
// "Senden" again; without those two rows a failed sending would leave the button disabled.
const fw::HandlerSpec kHandlers[] = {
    MAILCOMPOSER_HANDLERS,
    FW_ON(smtps, MailSent, &sendmailpec::smtps_MailSent),
    FW_ON(smtps, ServerError, &sendmailpec::smtps_ServerError),
    FW_ON(smtps, Error, &sendmailpec::smtps_Error),
    FW_ON(smtps, MessageSent, &sendmailpec::smtps_MessageSent),
    FW_ON(smtps, SendProgress, &sendmailpec::smtps_SendProgress),
};

}  // namespace

sendmailpec::sendmailpec() {
  AddMenuHandlers();
  SetTitle("PEC MAIL");
  // The size fits the fixed coordinates of kControls: the header bar is 989 wide, and "Senden"
  // ends at 849 + 120 = 969, leaving a margin of 20.
  SetWidth(989);
  SetHeight(648);
  SetResizeable(false);
  mailcomposer::SetWindowKind(*this);
  fw::BuildForm(*this, kControls, kHandlers);
}

sendmailpec::~sendmailpec() = default;

fw::Label& sendmailpec::Label8() const { return Get<fw::Label>("Label8"); }
// HeaderBarName() returns this same name, so renaming the bar means changing it there too.
ActionBar& sendmailpec::cnvVerlauf() const { return Get<ActionBar>("cnvVerlauf"); }

sendmailpec* sendmailpec::OpenComposer() {
  // Searches the existing windows because fw::Shared would create the composer; one that is listed
  // but not open is passed over.
  for (int i = 0; i < fw::WindowCount(); ++i)
    if (auto* w = dynamic_cast<sendmailpec*>(fw::WindowAt(i)); w && w->IsOpen()) return w;
  return nullptr;
}
