/*
 * Takes a composer's input up to the point of sending: it splits the recipient text, checks the
 * fields, builds the message, prepares the SMTP socket and words a failed connection. CheckFields
 * fills the recipient list that BuildMessage takes, and the name SetUpOrdinarySocket gives back
 * fits BuildMessage's mailer argument. CheckFields shows its refusals itself, while BuildMessage
 * returns them as text. Nothing is kept between calls.
 */
#include "mail/MailSending_p.h"

#include <cctype>
#include <memory>

#include "common/MailAccounts.h"
#include "fw/MessageDialog.h"
#include "fw/Mime.h"
#include "fw/Smtp.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "mail/MailComposer.h"
#include "prefs/plistDict.h"

namespace mailsending {

namespace {

// A line feed stops the trimming at either end, so a lone LF stays in the field for the address
// check to refuse: " a \n " becomes "a \n".
std::string Trimmed(const std::string& s) {
  std::size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a])) && s[a] != '\n') ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1])) && s[b - 1] != '\n') --b;
  return s.substr(a, b - a);
}

}  // namespace

std::vector<fw::String> SplitRecipients(const fw::String& text) {
  std::vector<fw::String> out;
  const std::string& s = text.Utf8();
  std::string field;
  // Runs at each separator and once more after the loop, because the last field has no separator
  // behind it. Empty fields add nothing, so "a,,b" gives two recipients.
  auto flush = [&] {
    const std::string t = Trimmed(field);
    if (!t.empty()) out.push_back(fw::String::FromBytes(t));
    field.clear();
  };
  bool quoted = false;  // a "," inside a quoted display name separates nothing
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '"') quoted = !quoted;
    if ((s[i] == ',' && !quoted) || s[i] == '\r') {
      // A line end also closes a quote left open, so a missing quotation mark cannot swallow the
      // recipients on the lines below.
      quoted = false;
      // Steps over the LF of a CR LF pair, which would otherwise become the start of the next
      // field.
      if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
      flush();
    } else {
      field += s[i];
    }
  }
  flush();
  return out;
}

// The list is replaced before the first check, so it holds the new recipients even when a later
// check refuses.
bool CheckFields(MailComposer& composer, std::vector<fw::String>& recipients) {
  recipients = SplitRecipients(composer.txtan().Text());
  if (recipients.empty()) {
    fw::MsgBox("Es fehlt der Empfänger!");
    composer.txtan().SetFocus();
    return false;
  }
  if (composer.txtBody().Text().IsEmpty()) {
    fw::MsgBox("Was soll gesendet werden? Kein Text !?!");
    return false;
  }
  if (composer.fromAddressFld().Text().IsEmpty()) {
    fw::MsgBox("Ihre Absenderadresse fehlt!");
    return false;
  }
  return true;
}

// Works on a message of its own and assigns out only at the end, so a refusal leaves the caller's
// out untouched. ParseMailAddress serves purely as a test: check is thrown away, and the message
// gets each address as it was given.
fw::String BuildMessage(const MailComposer& w, const std::vector<fw::String>& recipients, const char* mailer,
                        fw::Ref<fw::EmailMessage>& out) {
  auto m = std::make_shared<fw::EmailMessage>();
  m->FromAddress = w.fromAddressFld().Text();
  fw::MailAddress check;
  fw::String why;
  if (!fw::ParseMailAddress(m->FromAddress, check, &why)) return "Absender: " + why;
  const fw::String subject = w.subjectFld().Text();
  if (!subject.IsEmpty()) m->Subject = fw::String(fw::EncodeHeaderWords(subject));
  m->BodyPlainText = w.txtBody().Text();
  m->Headers.AppendHeader("X-Mailer", mailer);
  for (const fw::String& r : recipients) {
    if (!fw::ParseMailAddress(r, check, &why)) return "Empfänger: " + why;
    m->AddRecipient(r);
  }
  const fw::String path = w.AttachmentPath();
  if (!path.IsEmpty()) {
    fw::EmailAttachment a;
    if (!a.LoadFromFile(path)) return "Der Anhang kann nicht gelesen werden: " + path;
    m->Attachments.push_back(std::move(a));
  }
  const fw::String problem = m->Problem();
  if (!problem.IsEmpty()) return problem;
  out = fw::Ref<fw::EmailMessage>(m);
  return fw::String();
}

const char* SetUpOrdinarySocket(fw::SMTPSecureSocket& socket, const fw::String& server, const fw::String& user,
                                const fw::String& password, int port, bool ssl) {
  const fw::String host = fw::Trim(server);
  socket.SetAddress(host);
  socket.SetUsername(user);
  socket.SetPassword(password);
  socket.SetTrustedCAFile(TrustedCA());
  // The preset host wins over the caller's port and ssl, which are both ignored in this branch.
  // The comparison uses the trimmed name, so blanks around it do not matter.
  if (host == SmtpPresetHosts()[3]) {
    socket.SetPort(587);
    socket.SetSecure(true);
    socket.SetConnectionType(5);
    socket.SetSMTPConnectionMode(0);
    socket.Connect();
    return "ZOV Mailer";
  }
  if (ssl) {
    socket.SetPort(port);
    socket.SetSecure(true);
    socket.SetConnectionType(2);
    socket.SetSMTPConnectionMode(1);
    socket.Connect();
    return "ZOV Mailer";
  }
  // This branch only configures the socket and does not call Connect, unlike the two above.
  socket.SetPort(port);
  socket.SetSecure(false);
  return "ZOV SMTP";
}

fw::String TrustedCA() { return fw::System::EnvironmentVariable("ZOV_TRUSTED_CA"); }

fw::String ErrorReason(const fw::SMTPSecureSocket& socket, int code) {
  fw::String why;
  switch (code) {
    case fw::SMTPSecureSocket::kNameResolution:
      why = "Der Server \"" + socket.Address() + "\" ist nicht bekannt.";
      break;
    case fw::SMTPSecureSocket::kConnectFailed:
      why = "Der Server \"" + socket.Address() + "\" ist nicht erreichbar.";
      break;
    case fw::SMTPSecureSocket::kTLSFailed:
      why = "Die sichere Verbindung zum Server ist gescheitert (Zertifikat oder Verschlüsselung).";
      break;
    case fw::SMTPSecureSocket::kNoStartTLS:
      why = "Der Server bietet keine verschlüsselte Verbindung (STARTTLS) an; es wurde nichts gesendet.";
      break;
    case fw::SMTPSecureSocket::kCancelled:
      why = "Das Senden wurde abgebrochen.";
      break;
    default:
      why = "Die Verbindung zum Server ist abgebrochen.";
      break;
  }
  const fw::String detail = socket.LastErrorMessage();
  if (!detail.IsEmpty()) why += "\n(" + detail + ")";
  return why;
}

int LeadingPort(const fw::String& text) {
  const std::string& s = text.Utf8();
  std::size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  long long v = 0;
  bool any = false;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
    any = true;
    // The limit keeps v within an int: the last step allowed leads from 99999999 to at most
    // 999999999. Further digits are read but dropped, so "1234567890" gives 123456789. There is no
    // check against the range of real ports.
    if (v < 100000000) v = v * 10 + (s[i] - '0');
    ++i;
  }
  return any ? static_cast<int>(v) : 0;
}

int PortSetting(plistDict& prefs, const char* key, int defaultPort) {
  return LeadingPort(prefs.GetString(key, fw::Str(static_cast<std::int32_t>(defaultPort))));
}

}  // namespace mailsending
