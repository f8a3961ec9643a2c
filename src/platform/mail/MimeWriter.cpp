// The MIME writer: EmailMessage, EmailAttachment, address reading and RFC 2047
// encoded words. Every header line of a sent message is written here.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

#include "fw/Encoding.h"
#include "fw/FolderItem.h"
#include "fw/Mime.h"
#include "fw/SafeFile.h"

namespace fw {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool HasControl(std::string_view s) {
  for (unsigned char c : s)
    if (IsControl(c)) return true;
  return false;
}

bool PrintableAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

std::string TrimBlanks(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

// The text for a message box: control characters shown as "?".
String Shown(std::string_view s) {
  std::string out;
  for (unsigned char c : s) out += IsControl(c) ? '?' : static_cast<char>(c);
  return String::FromBytes(out);
}

String Refused(std::string_view text, const char* reason) {
  return String("Ungültige Adresse \"") + Shown(text) + "\": " + reason;
}

// local@domain in printable ASCII without blanks, brackets, quotes or list
// separators.
bool BareAddressOk(std::string_view a) {
  if (a.empty() || a.size() > 254) return false;
  const std::size_t at = a.rfind('@');
  if (at == std::string_view::npos || at == 0 || at + 1 == a.size()) return false;
  // The range test must come before strchr, which also finds the terminating NUL of its list. With
  // no blanks, brackets or line breaks left, the address can go between "<" and ">" in a header
  // without escaping.
  for (unsigned char c : a)
    if (c <= 0x20 || c >= 0x7F || std::strchr("<>()[]\\,;:\"", c)) return false;
  const std::string_view domain = a.substr(at + 1);
  if (domain.front() == '.' || domain.back() == '.' || domain.find("..") != std::string_view::npos) return false;
  return true;
}

std::string RandomHex(int n) {
  // One generator per thread, so no lock is needed.
  static thread_local std::mt19937_64 gen{std::random_device{}()};
  std::string s;
  while (static_cast<int>(s.size()) < n) {
    std::uint64_t v = gen();
    // Each 64-bit number gives up to 16 digits, lowest four bits first; 24 digits take one whole
    // number and half of a second.
    for (int i = 0; i < 16 && static_cast<int>(s.size()) < n; ++i, v >>= 4) s += kHex[v & 15];
  }
  return s;
}

std::string DateHeader() {
  // Fixed English names, because strftime would follow the program's locale and mail dates must be
  // English.
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_gmtoff is in seconds. The sign is taken off before the division so the minutes stay
  // positive: -12600 gives 210 minutes and prints as -0330.
  long off = tm.tm_gmtoff / 60;
  const char sign = off < 0 ? '-' : '+';
  if (off < 0) off = -off;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, sign, off / 60, off % 60);
  return buf;
}

// One header line, folded at blanks so lines stay within 78 characters
// where the words allow it.
void PutHeader(std::string& out, std::string_view name, std::string_view value) {
  std::string line(name);
  line += ": ";
  std::size_t col = line.size();
  std::size_t i = 0;
  bool first = true;
  // "<=" lets an empty value pass through once. The first word always stays on the line of the
  // header name.
  while (i <= value.size()) {
    std::size_t sp = value.find(' ', i);
    if (sp == std::string_view::npos) sp = value.size();
    const std::string_view word = value.substr(i, sp - i);
    if (!first) {
      // The line break goes in front of the blank and does not replace it, so unfolding gives back
      // the same value. The new line starts at column 1, after that blank. A word longer than the
      // limit is not split.
      if (col + 1 + word.size() > 78) {
        line += "\r\n ";
        col = 1;
      } else {
        line += ' ';
        ++col;
      }
    }
    line += word;
    col += word.size();
    first = false;
    i = sp + 1;
  }
  out += line;
  out += "\r\n";
}

// A display name: a quoted string when it is plain ASCII, else encoded words.
std::string PhraseFor(const String& name) {
  const std::string& n = name.Utf8();
  // Quoting lets commas and brackets stand in a name without being read as part of the address
  // list.
  if (PrintableAscii(n)) {
    std::string q = "\"";
    for (char c : n) {
      if (c == '"' || c == '\\') q += '\\';
      q += c;
    }
    return q + "\"";
  }
  return EncodeHeaderWords(name);
}

std::string MailboxFor(const MailAddress& a) {
  // The address goes out as it is, so it must have passed ParseMailAddress.
  if (a.Name.IsEmpty()) return a.Address.Utf8();
  return PhraseFor(a.Name) + " <" + a.Address.Utf8() + ">";
}

// A file name as a parameter: name= (quoted, or encoded words) and the RFC
// 2231 filename*= for names beyond plain ASCII.
std::string SafeFileName(const String& name) {
  std::string n = name.Utf8();
  // Only the last path component is sent: "docs/a.pdf" becomes "a.pdf". A name that ends in "/"
  // has nothing left and becomes "attachment" below.
  const std::size_t slash = n.find_last_of('/');
  if (slash != std::string::npos) n = n.substr(slash + 1);
  for (char& c : n)
    if (IsControl(static_cast<unsigned char>(c))) c = '_';
  if (n.empty()) n = "attachment";
  return n;
}

// Escapes the two characters that would end or alter a quoted string; `a"b` becomes `"a\"b"`.
std::string QuotedParam(const std::string& v) {
  std::string q = "\"";
  for (char c : v) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

std::string Rfc2231(const std::string& v) {
  std::string out = "UTF-8''";
  for (unsigned char c : v) {
    // Expects a name from SafeFileName, without control characters: strchr would also match a NUL.
    // Other bytes are written as hex, so "Ö" becomes %C3%96.
    if (std::isalnum(c) || std::strchr("!#$&+-.^_`|~", c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool EndsWithCRLF(const std::string& s) { return s.size() >= 2 && s.compare(s.size() - 2, 2, "\r\n") == 0; }

// A text part; it ends where the text ends (a line break closing the text
// is its last line end): inside a multipart the boundary's line end follows.
std::string TextPart(const String& text, const char* subtype) {
  std::string norm;
  const std::string& s = text.Utf8();
  // Normalising never makes the text longer, so this reservation is enough.
  norm.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    // CR LF and a lone CR both become LF, so the encoder sees one kind of line end whatever the
    // text came with.
    if (s[i] == '\r') {
      norm += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      norm += s[i];
    }
  }
  // Begins with the part's own headers, so the result fits directly after a boundary line or after
  // the top-level headers.
  std::string out = std::string("Content-Type: text/") + subtype + "; charset=UTF-8\r\n";
  out += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
  out += EncodeQuotedPrintable(norm);
  return out;
}

// These headers are written by BuildSource, or would disturb what it writes, so Problem refuses
// them among the extra ones. The prefix test covers every Content- header, since those must match
// the body that is built here.
bool ReservedHeader(const String& name) {
  static const char* const kBuilt[] = {"From", "To", "Cc", "Bcc", "Subject", "Date", "Message-ID", "MIME-Version",
                                       "Sender", "Reply-To", "Return-Path"};
  for (const char* b : kBuilt)
    if (name == b) return true;
  const std::string& n = name.Utf8();
  return n.size() >= 8 && String(n.substr(0, 8)) == "Content-";
}

bool HeaderNameOk(const std::string& n) {
  // 76 characters and ": " fill the 78 columns at which PutHeader folds.
  if (n.empty() || n.size() > 76) return false;
  for (unsigned char c : n)
    if (c <= 0x20 || c >= 0x7F || c == ':') return false;
  return true;
}

// Base64 of `data` appended to `out` in lines of 76 characters, each ended
// by CR LF (the last one too), written in place.
void AppendBase64Lines(std::string& out, std::string_view data) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // Rounds up to whole lines: 58 bytes make 2 lines, and the size is 20 * 4 + 2 * 2 = 84
  // characters.
  const std::size_t lines = (data.size() + 56) / 57;
  const std::size_t start = out.size();
  out.resize(start + (data.size() + 2) / 3 * 4 + lines * 2);
  // Taken after the resize, which may move the buffer.
  char* p = out.data() + start;
  const auto* in = reinterpret_cast<const unsigned char*>(data.data());
  std::size_t left = data.size();
  while (left > 0) {
    const std::size_t n = left < 57 ? left : 57;  // 57 bytes give 76 characters
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
      // Three bytes become a 24-bit number that is cut into four 6-bit indexes; the top one needs
      // no mask because nothing lies above bit 23.
      const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
      p[0] = kAlphabet[v >> 18];
      p[1] = kAlphabet[(v >> 12) & 63];
      p[2] = kAlphabet[(v >> 6) & 63];
      p[3] = kAlphabet[v & 63];
      p += 4;
    }
    // Only the last line can get here, since 57 is divisible by 3. One byte left gives two
    // characters and "==", two bytes give three and "=": the single byte "A" becomes "QQ==".
    if (i < n) {
      const unsigned v = (in[i] << 16) | (i + 1 < n ? in[i + 1] << 8 : 0);
      p[0] = kAlphabet[v >> 18];
      p[1] = kAlphabet[(v >> 12) & 63];
      p[2] = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
      p[3] = '=';
      p += 4;
    }
    *p++ = '\r';
    *p++ = '\n';
    in += n;
    left -= n;
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

// `out` is replaced only on success; on failure `error` holds a text for the user.
bool ReadWholeFile(const std::string& path, Bytes& out, String& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = String("Die Datei kann nicht gelesen werden: ") + String::FromBytes(path) + " (" +
            String(std::strerror(errno)) + ")";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = String("Keine Datei: ") + String::FromBytes(path);
    return false;
  }
  Bytes data;
  // One byte beyond the size, so the end shows without growing the buffer
  // (a file that grows meanwhile is read on).
  data.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    // There must always be room: a read of length 0 returns 0 and would look like the end of the
    // file. For a file of 10 bytes the buffer holds 11, the first read can take 10 and the next
    // finds the end.
    if (got == data.size()) data.resize(data.size() * 2);
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      error = String("Die Datei kann nicht gelesen werden: ") + String::FromBytes(path) + " (" +
              String(std::strerror(errno)) + ")";
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // Cuts off the spare byte and whatever the doubling added.
  data.resize(got);
  out = std::move(data);
  return true;
}

}  // namespace

// Accepts a bare address or a name followed by the address in angle brackets. `out` is written
// only on success, and `why` may be null.
bool ParseMailAddress(const String& text, MailAddress& out, String* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = Refused(text.Utf8(), reason);
    return false;
  };
  const std::string& raw = text.Utf8();
  // Tested on the untrimmed text, so a line break at either end is refused as well and none can
  // reach a header line.
  if (HasControl(raw)) return fail("sie enthält Steuerzeichen");
  const std::string s = TrimBlanks(raw);
  if (s.empty()) return fail("sie ist leer");
  // Find the angle brackets outside quoted text.
  std::size_t lt = std::string::npos, gt = std::string::npos;
  int ltCount = 0, gtCount = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (quoted) {
      // Skips the escaped character, so \" does not end the quoted text and a "<" inside quotes is
      // not counted.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
      continue;
    }
    if (c == '"') quoted = true;
    else if (c == '<') { lt = i; ++ltCount; }
    else if (c == '>') { gt = i; ++gtCount; }
  }
  if (quoted) return fail("ein Anführungszeichen ist nicht geschlossen");
  MailAddress a;
  if (ltCount == 0 && gtCount == 0) {
    a.Address = String(s);
  } else {
    // Exactly one pair, in the right order and with nothing after it; this makes lt and gt the
    // only brackets when the text is cut below.
    if (ltCount != 1 || gtCount != 1 || gt != s.size() - 1 || lt > gt)
      return fail("spitze Klammern stehen außerhalb der Adresse");
    std::string name = TrimBlanks(std::string_view(s).substr(0, lt));
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
      std::string un;
      for (std::size_t i = 1; i + 1 < name.size(); ++i) {
        // The bound keeps the closing quote from being taken as an escaped character. `"A \"B\"
        // C"` becomes `A "B" C`.
        if (name[i] == '\\' && i + 2 < name.size()) ++i;
        un += name[i];
      }
      name = un;
    } else if (name.find('"') != std::string::npos) {
      return fail("ein Anführungszeichen steht außerhalb des Namens");
    }
    a.Name = String::FromBytes(name);
    a.Address = String(TrimBlanks(std::string_view(s).substr(lt + 1, gt - lt - 1)));
  }
  if (!BareAddressOk(a.Address.Utf8())) return fail("keine Adresse der Form name@domain");
  out = a;
  return true;
}

// Gives Q-encoded words separated by blanks, which PutHeader can fold. "Grüße" becomes
// =?UTF-8?Q?Gr=C3=BC=C3=9Fe?=.
std::string EncodeHeaderWords(const String& text) {
  const std::string& s = text.Utf8();
  if (s.empty()) return std::string();
  // An encoded word may have at most 75 characters. The frame takes 10 + 2 of them, which leaves
  // 63.
  constexpr std::size_t kMaxPayload = 75 - 12;  // "=?UTF-8?Q?" + "?="
  std::string out, word;
  auto flush = [&] {
    if (word.empty()) return;
    // Readers drop the blank between two encoded words, so it adds nothing to the text; the text's
    // own blanks are carried as "_".
    if (!out.empty()) out += ' ';
    out += "=?UTF-8?Q?" + word + "?=";
    word.clear();
  };
  std::size_t i = 0;
  while (i < s.size()) {
    // One character: its lead byte and continuation bytes stay in one word.
    std::size_t len = 1;
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead >= 0xC0) {
      while (i + len < s.size() && (static_cast<unsigned char>(s[i + len]) & 0xC0) == 0x80) ++len;
    }
    std::string enc;
    for (std::size_t k = 0; k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      if (c == ' ') {
        enc += '_';
      } else if (c < 0x21 || c > 0x7E || c == '=' || c == '?' || c == '_') {
        enc += '=';
        enc += kHex[c >> 4];
        enc += kHex[c & 15];
      } else {
        enc += static_cast<char>(c);
      }
    }
    // Tested with the whole character's encoding: "ü" takes six places and moves to the next word
    // when fewer than six are free.
    if (word.size() + enc.size() > kMaxPayload) flush();
    word += enc;
    i += len;
  }
  flush();
  return out;
}

// Adds without replacing. A repeated name is kept and sent each time, while Value by name gives
// the first one.
void InternetHeaders::AppendHeader(const String& name, const String& value) { items_.emplace_back(name, value); }

String InternetHeaders::Value(const String& name) const {
  for (const auto& [n, v] : items_)
    if (n == name) return v;
  return String();
}

String EmailAttachment::TypeForName(const String& fileName) {
  const std::string& n = fileName.Utf8();
  if (n.size() >= 4 && String(n.substr(n.size() - 4)) == ".pdf") return "application/pdf";
  return "application/octet-stream";
}

bool EmailAttachment::LoadFromFile(const FolderItem& f) { return LoadFromFile(f.NativePath()); }

bool EmailAttachment::LoadFromFile(const String& nativePath) {
  Bytes data;
  // Returns before any field is changed, so a failed load keeps the attachment as it was and sets
  // only the error text.
  if (!ReadWholeFile(nativePath.Utf8(), data, error_)) return false;
  const std::string& p = nativePath.Utf8();
  const std::size_t slash = p.find_last_of('/');
  Name = String::FromBytes(slash == std::string::npos ? p : p.substr(slash + 1));
  MIMEType = TypeForName(Name);
  ContentEncoding = "base64";
  Data = std::move(data);
  error_ = String();
  return true;
}

bool EmailAttachment::SaveToFile(const FolderItem& f) const { return SaveToFile(f.NativePath()); }

bool EmailAttachment::SaveToFile(const String& nativePath) const {
  String err;
  const bool ok = WriteFileAtomically(nativePath, Data, &err);
  // Records the outcome even though the method is const; success clears an earlier error.
  const_cast<EmailAttachment*>(this)->error_ = ok ? String() : err;
  return ok;
}

void EmailMessage::AddRecipient(const String& address) { to_.push_back(address); }

// Gives the first reason why the message cannot be sent, or an empty string. BuildSource relies on
// it: what passes here is written into headers without another check.
String EmailMessage::Problem() const {
  MailAddress a;
  String why;
  if (FromAddress.IsEmpty()) return "Die Absenderadresse fehlt.";
  if (!ParseMailAddress(FromAddress, a, &why)) return why;
  if (to_.empty()) return "Es fehlt der Empfänger!";
  for (const String& r : to_)
    if (!ParseMailAddress(r, a, &why)) return why;
  for (int i = 0; i < Headers.Count(); ++i) {
    const String& n = Headers.Name(i);
    if (!HeaderNameOk(n.Utf8())) return String("Ungültiger Kopfzeilenname: ") + Shown(n.Utf8());
    if (ReservedHeader(n)) return String("Die Kopfzeile wird vom Mailprogramm gesetzt: ") + n;
    // A line break in a value would start a header line of its own.
    if (HasControl(Headers.Value(i).Utf8())) return String("Die Kopfzeile enthält Steuerzeichen: ") + n;
  }
  for (const EmailAttachment& att : Attachments) {
    const std::string& t = att.MIMEType.Utf8();
    const std::size_t slash = t.find('/');
    bool ok = slash != std::string::npos && slash > 0 && slash + 1 < t.size();
    // The type goes into the header unquoted, so blanks and ";" are refused too; a type with
    // parameters does not pass.
    for (unsigned char c : t)
      if (!(std::isalnum(c) || std::strchr("/.+-_", c))) ok = false;
    if (!ok) return String("Ungültiger Dateityp des Anhangs: ") + Shown(t);
  }
  return String();
}

String EmailMessage::EnvelopeFrom() const {
  MailAddress a;
  return ParseMailAddress(FromAddress, a) ? a.Address : String();
}

std::vector<String> EmailMessage::EnvelopeRecipients() const {
  std::vector<String> out;
  for (const String& r : to_) {
    MailAddress a;
    // Addresses that cannot be read are left out here without a message; BuildSource refuses the
    // whole mail for them. Repeated recipients stay repeated.
    if (ParseMailAddress(r, a)) out.push_back(a.Address);
  }
  return out;
}

bool EmailMessage::BuildSource(std::string& out, String* why) const {
  // Cleared first, so a refused message leaves `out` empty; RawSource returns that empty string as
  // its only sign of failure.
  out.clear();
  const String problem = Problem();
  if (!problem.IsEmpty()) {
    if (why) *why = problem;
    return false;
  }
  MailAddress from;
  // The results here and in the loop below can be ignored, because Problem has already parsed the
  // same addresses.
  ParseMailAddress(FromAddress, from);
  std::string to;
  for (const String& r : to_) {
    MailAddress a;
    ParseMailAddress(r, a);
    if (!to.empty()) to += ", ";
    to += MailboxFor(a);
  }
  const std::string& fromAddr = from.Address.Utf8();
  // A parsed address contains an "@" with text after it, so the domain is not empty.
  const std::string domain = fromAddr.substr(fromAddr.rfind('@') + 1);

  // Quoted-printable turns one byte into at most three characters. The sum only spares
  // reallocations; the string still grows if it falls short.
  std::size_t size = 2048 + BodyPlainText.ByteLength() * 3 + BodyHTML.ByteLength() * 3;
  // Base64 in lines of 76: four characters per three bytes, CR LF per 57.
  for (const EmailAttachment& att : Attachments)
    size += (att.Data.size() + 2) / 3 * 4 + (att.Data.size() / 57 + 1) * 2 + 1024;
  out.reserve(size);

  PutHeader(out, "Date", DateHeader());
  PutHeader(out, "From", MailboxFor(from));
  PutHeader(out, "To", to);
  if (!Subject.IsEmpty()) {
    // A subject already written as encoded words (folded or not) is kept;
    // anything else is encoded here.
    std::string subj;
    const std::string& s = Subject.Utf8();
    for (std::size_t i = 0; i < s.size(); ++i) {
      // Undoes folding: CR LF is dropped and the blank after it kept, so PutHeader can fold the
      // line anew. Any other line break stays, fails the printable test and is encoded.
      if (s[i] == '\r' && i + 2 < s.size() && s[i + 1] == '\n' && (s[i + 2] == ' ' || s[i + 2] == '\t')) {
        i += 1;
        continue;
      }
      subj += s[i];
    }
    PutHeader(out, "Subject", PrintableAscii(subj) ? subj : EncodeHeaderWords(Subject));
  }
  PutHeader(out, "Message-ID", "<" + RandomHex(24) + "." + std::to_string(std::time(nullptr)) + "@" + domain + ">");
  PutHeader(out, "MIME-Version", "1.0");
  for (int i = 0; i < Headers.Count(); ++i) {
    const std::string& v = Headers.Value(i).Utf8();
    PutHeader(out, Headers.Name(i).Utf8(), PrintableAscii(v) ? v : EncodeHeaderWords(Headers.Value(i)));
  }

  // `body` starts with its own Content-Type header. Without attachments it completes the top-level
  // headers; with them it becomes the first part of the multipart/mixed.
  std::string body;
  if (BodyHTML.IsEmpty()) {
    body = TextPart(BodyPlainText, "plain");
  } else {
    // "=_" cannot occur in quoted-printable text, where "=" is followed by hex digits or a line
    // end, nor in Base64, so no content line can look like the boundary. The "=" also makes the
    // quotes around the parameter necessary.
    const std::string alt = "=_alt_" + RandomHex(24);
    body = "Content-Type: multipart/alternative; boundary=\"" + alt + "\"\r\n\r\n";
    // The line end before a boundary belongs to the boundary.
    body += "--" + alt + "\r\n" + TextPart(BodyPlainText, "plain") + "\r\n";
    // The HTML comes after the plain text because readers take the last alternative they can show.
    body += "--" + alt + "\r\n" + TextPart(BodyHTML, "html") + "\r\n";
    body += "--" + alt + "--\r\n";
  }
  if (Attachments.empty()) {
    out += body;
    // The alternative form already ends in CR LF; a plain text without a final line break does
    // not.
    if (!EndsWithCRLF(out)) out += "\r\n";
    return true;
  }
  const std::string mixed = "=_mixed_" + RandomHex(24);
  out += "Content-Type: multipart/mixed; boundary=\"" + mixed + "\"\r\n\r\n";
  out += "This is a multi-part message in MIME format.\r\n";
  out += "--" + mixed + "\r\n" + body;
  // The alternative form ends with its closing boundary line and needs no further line end; the
  // plain part needs one, or the next boundary would be stuck to its last line.
  if (BodyHTML.IsEmpty()) out += "\r\n";  // the boundary's line end
  for (const EmailAttachment& att : Attachments) {
    const std::string name = SafeFileName(att.Name);
    const bool plain = PrintableAscii(name);
    out += "--" + mixed + "\r\n";
    // Names beyond ASCII go out in two forms: encoded words in name= for readers that know only
    // those, and the RFC 2231 form in Content-Disposition.
    std::string ct = att.MIMEType.Utf8() + "; name=" + (plain ? QuotedParam(name) : QuotedParam(EncodeHeaderWords(String::FromBytes(name))));
    PutHeader(out, "Content-Type", ct);
    out += "Content-Transfer-Encoding: base64\r\n";
    PutHeader(out, "Content-Disposition",
              "attachment; " + (plain ? "filename=" + QuotedParam(name) : "filename*=" + Rfc2231(name)));
    out += "\r\n";
    // Ends with CR LF itself, so the next boundary starts on a new line. An empty attachment adds
    // nothing, and the blank line above does the same service.
    AppendBase64Lines(out, att.Data);
  }
  out += "--" + mixed + "--\r\n";
  return true;
}

std::string EmailMessage::RawSource() const {
  std::string s;
  BuildSource(s);
  return s;
}

}  // namespace fw
