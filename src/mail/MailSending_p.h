// What the two composers' send operations share: the recipients of the
// "An" field, the message built from the composer's fields, and the words
// for a failed connection; and the ports of the accounts, which the
// mailboxes read too. Private to the mail folder.
#pragma once

#include <vector>

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class EmailMessage;
class SMTPSecureSocket;
}  // namespace fw

class MailComposer;
class plistDict;

namespace mailsending {

// The recipients of the text: "," (outside a quoted display name) and line
// ends (CR LF or CR) separate the fields, blanks around each are removed
// and empty fields are dropped. A
// lone LF or a ";" separates nothing (such a field is then refused as an
// address).
std::vector<fw::String> SplitRecipients(const fw::String& text);

// The checks before a sending, in order: the recipients of txtan (none:
// "Es fehlt der Empfänger!" and the focus to txtan), a body and a sender
// address, each refusal with its message. True with `recipients` set when
// the composer may send.
bool CheckFields(MailComposer& composer, std::vector<fw::String>& recipients);

// The message of the composer's fields: sender, subject (as RFC 2047 words,
// only when not empty), body, the header X-Mailer `mailer`, the recipients
// and the attachment (AttachmentPath). "" and `out` set when it can be sent;
// otherwise the text to show: an address refused (control characters,
// angle brackets outside the address, no address) or an attachment file
// missing or unreadable.
fw::String BuildMessage(const MailComposer& composer, const std::vector<fw::String>& recipients,
                        const char* mailer, fw::Ref<fw::EmailMessage>& out);

// Sets the ordinary composer's socket up by the first row that applies:
// the preset provider (its host as `server`: port 587, STARTTLS required),
// SSL (`ssl`: TLS from the start on `port`) or plain (`port`, STARTTLS when
// offered); with the account and the trusted CA. Gives the X-Mailer value:
// "ZOV Mailer" for the first two, "ZOV SMTP" for plain.
const char* SetUpOrdinarySocket(fw::SMTPSecureSocket& socket, const fw::String& server, const fw::String& user,
                                const fw::String& password, int port, bool ssl);

// The CA file the sockets trust besides the system's: ZOV_TRUSTED_CA, "" for
// none.
fw::String TrustedCA();

// The explanation of a socket error for the user (German, with the
// technical reason).
fw::String ErrorReason(const fw::SMTPSecureSocket& socket, int code);

// The port at the start of a text ("465", " 587 x"); 0 when it does not start
// with a number (blanks before it are skipped).
int LeadingPort(const fw::String& text);

// The port stored under `key` ("smtpport", "popport", "smtpportpec",
// "popportpec"): the settings dialog keeps each as the text typed into its
// field, and every reader takes it as that text, so that a missing key gets
// `defaultPort` as text, never a number the dialog could not write over. The
// port is the number at the start of the text (LeadingPort: 0 for an empty
// text, which the windows report as missing settings); an entry stored as a
// number, as earlier versions did, is read the same way.
int PortSetting(plistDict& prefs, const char* key, int defaultPort);

}  // namespace mailsending
