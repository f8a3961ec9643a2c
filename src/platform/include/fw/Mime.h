// fw::MimeMessage: a mail message split into its MIME parts (RFC 2045-2046,
// RFC 822 headers), for the program to decode as it needs.
//
// The reader decodes nothing it is not asked to: header values stay raw bytes
// (unfolded, encoded words "=?cs?Q?...?=" untouched), part bodies stay in
// their transfer encoding. It reads parameters (quoted or not, RFC 2231
// continuations and extended values), nested multiparts and embedded
// messages (message/rfc822). It never throws: malformed input (no blank line
// after the headers, a multipart without its boundary or closing line,
// nesting beyond kMaxDepth, more than kMaxParts parts) is read as far as it
// goes, and each fault is named in Problems. LF and CR LF line ends both work.
//
// DecodeCharset converts bytes of a named charset (IANA name, through iconv)
// into text; an empty or unknown name keeps the bytes readable (valid UTF-8
// as it is, anything else as Latin-1).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fw/Bytes.h"
#include "fw/String.h"

namespace fw {

struct MimeHeader {
  std::string Name;   // as written
  std::string Value;  // raw bytes, unfolded, leading and trailing blanks removed
};

class MimePart {
 public:
  std::vector<MimeHeader> Headers;
  // "type/subtype" in lower case; "text/plain" when absent or unreadable
  // ("message/rfc822" for a part of a multipart/digest).
  std::string ContentType;
  std::string Charset;           // the charset parameter as written, "" when none
  std::string Boundary;          // of a multipart
  std::string TransferEncoding;  // lower case; "" when none (7bit)
  std::string Disposition;       // "inline", "attachment" (lower case) or ""
  // filename of Content-Disposition, else name of Content-Type; quotes and
  // escapes removed, RFC 2231 values decoded to UTF-8 (taken before a plain
  // value of the same name, their fallback), encoded words kept.
  std::string FileName;
  std::string ContentID;  // without the angle brackets
  std::string Body;       // as transmitted; for a multipart the text between its boundaries
  std::vector<MimePart> Parts;  // a multipart's parts; a message/rfc822 part's one message

  // The first header of that name (case ignored), raw; "" when none.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // A parameter of a header ("charset" of "Content-Type"), decoded as
  // FileName is; "" when none.
  std::string Param(std::string_view header, std::string_view name) const;
  bool IsMultipart() const { return ContentType.compare(0, 10, "multipart/") == 0; }
  // Disposition "attachment", or a file name on anything but a multipart.
  bool IsAttachment() const;
  // The body with its transfer encoding undone (base64, quoted-printable;
  // 7bit, 8bit, binary and unknown encodings as they are).
  std::string DecodedBody() const;
  // DecodedBody as text of the part's charset (DecodeCharset).
  String Text() const;
};

class MimeMessage : public MimePart {
 public:
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxParts = 10000;

  static MimeMessage Parse(std::string_view source);

  std::string RawSource;
  std::vector<std::string> Problems;  // one line per fault met, in English

  // The shown bodies: the first text/html and text/plain part, depth-first,
  // that is no attachment (nullptr when none).
  const MimePart* HTMLPart() const;
  const MimePart* PlainPart() const;
  // Every part that IsAttachment, depth-first, the parts of an embedded
  // message included.
  std::vector<const MimePart*> Attachments() const;
};

String DecodeCharset(std::string_view bytes, std::string_view charset);


// ---------------------------------------------------------------------------
// The MIME writer: a message to send, built into its wire form here and only
// here (no caller writes a header line of its own).
//
// EmailMessage::BuildSource gives RFC 5322 text with CR LF line ends: Date,
// Message-ID, MIME-Version, From, To, Subject, the caller's extra Headers,
// then the body - text/plain (and text/html as multipart/alternative when
// BodyHTML is set) in UTF-8 quoted-printable (EncodeQuotedPrintable of
// fw/Encoding.h, line ends made CR LF first) - wrapped in multipart/mixed
// with one Base64 part (76-character lines) per attachment when there are
// attachments.
//
// Addresses are checked before anything is built: a sender or recipient
// with a control character (CR, LF, NUL, ...) anywhere, an angle bracket
// outside the one pair around the address, or no "local@domain" address is
// refused with a reason (BuildSource false). Display names, the subject and
// non-ASCII extra header values are written as RFC 2047 encoded words; a
// subject the caller already encoded (printable ASCII) is written as given.
// Extra headers must have a plain name and must not replace one the writer
// builds (From, To, Subject, Date, Message-ID, MIME-Version, Content-*).
// ---------------------------------------------------------------------------

class FolderItem;

// One mailbox, "local@domain" with an optional display name.
struct MailAddress {
  String Name;     // "" when none; quotes and escapes removed
  String Address;  // "local@domain"
};

// Reads one mailbox as a user writes it: "a@b.it", "<a@b.it>",
// "Name <a@b.it>", "\"Name, Firm\" <a@b.it>". False, with the reason in
// `why` (German, for the user), for a text holding control characters,
// angle brackets other than one pair closing the text, several addresses,
// or no address of the form local@domain.
bool ParseMailAddress(const String& text, MailAddress& out, String* why = nullptr);

// RFC 2047 encoded words ("=?UTF-8?Q?...?=") for `text`: each byte outside
// printable ASCII and "=", "?", "_" as "=XX" (upper-case hex), the blank as
// "_"; a word never passes 75 characters nor splits the bytes of a
// character; several words are joined by a blank, where the writer folds
// the header line (folding white space). "" for "".
std::string EncodeHeaderWords(const String& text);

// Header lines in order; names compare without regard to case.
class InternetHeaders {
 public:
  void AppendHeader(const String& name, const String& value);
  // The value of the first header of that name; "" when none.
  String Value(const String& name) const;
  int Count() const { return static_cast<int>(items_.size()); }
  const String& Name(int i) const { return items_.at(i).first; }
  const String& Value(int i) const { return items_.at(i).second; }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::pair<String, String>> items_;
};

class EmailAttachment {
 public:
  // The file name the receiver sees (without folder).
  String Name;
  // "application/pdf" for a ".pdf" name, else "application/octet-stream"
  // (set by LoadFromFile; a caller may set another valid type/subtype).
  String MIMEType = "application/octet-stream";
  // "base64"; the writer always sends attachments in Base64.
  String ContentEncoding = "base64";
  // The content, raw.
  Bytes Data;

  // Reads the file whole: Data, Name (the file's name) and MIMEType by its
  // extension. False, leaving the attachment as it was, for a missing,
  // unreadable or non-regular file (LastError says why).
  bool LoadFromFile(const FolderItem& f);
  bool LoadFromFile(const String& nativePath);
  // Writes Data to the file, replacing it (atomically); false on failure.
  bool SaveToFile(const FolderItem& f) const;
  bool SaveToFile(const String& nativePath) const;
  const String& LastError() const { return error_; }

  // The MIME type for a file name: "application/pdf" for ".pdf" (any
  // case), else "application/octet-stream".
  static String TypeForName(const String& fileName);

 private:
  String error_;
};

class EmailMessage {
 public:
  // "a@b.it" or "Name <a@b.it>".
  String FromAddress;
  // As text, or already as encoded words (printable ASCII is written as
  // given, anything else is encoded here). "" gives no Subject header.
  String Subject;
  String BodyPlainText;
  String BodyHTML;  // "" = plain text only
  InternetHeaders Headers;
  std::vector<EmailAttachment> Attachments;

  // Adds one To recipient ("a@b.it" or "Name <a@b.it>").
  void AddRecipient(const String& address);
  const std::vector<String>& Recipients() const { return to_; }
  void ClearRecipients() { to_.clear(); }

  // Checks the sender, the recipients (at least one) and the extra headers;
  // "" when the message can be built, else the first problem in words.
  String Problem() const;
  // The envelope: the sender's and the recipients' bare addresses (valid
  // only when Problem() is "").
  String EnvelopeFrom() const;
  std::vector<String> EnvelopeRecipients() const;

  // The wire form (CR LF). False with the reason in `why` when Problem()
  // names one; `out` is then empty.
  bool BuildSource(std::string& out, String* why = nullptr) const;
  // BuildSource's text, "" when the message cannot be built.
  std::string RawSource() const;

 private:
  std::vector<String> to_;
};

}  // namespace fw
