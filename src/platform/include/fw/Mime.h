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
#include <vector>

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
  // escapes removed, RFC 2231 values decoded to UTF-8, encoded words kept.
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

}  // namespace fw
