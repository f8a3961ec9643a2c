/*
 * Parses a mail source into a tree of MimePart objects and searches that tree for bodies and
 * attachments. MimeMessage::Parse starts ParsePart on the message itself; it fills headers and raw
 * body, reads type, charset, boundary and file name through Params, and calls itself for inner
 * parts. One Context goes through the recursion with the part count and the problem list, so
 * damaged mail gives problems and a partial tree, not a failure. Bodies stay as received until
 * DecodedBody or Text is called.
 */
#include "fw/Mime.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "fw/Encoding.h"

namespace fw {

namespace {

// Changes ASCII letters only and ignores the locale, so header names compare the same everywhere
// and UTF-8 bytes stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && Blank(s[b])) ++b;
  while (e > b && Blank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

// One line of `text` from `pos`: its content without the line end, and where
// the next line starts.
struct Line {
  std::string_view text;
  std::size_t next;
};

// For pos < text.size(), next is always greater than pos, which is what ends the callers' loops.
// "a\r\nb" at 0 gives "a" and next 3; a last line without a line end gives next = text.size().
Line LineAt(std::string_view text, std::size_t pos) {
  std::size_t end = text.find('\n', pos);
  const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
  if (end == std::string_view::npos) end = text.size();
  std::string_view l = text.substr(pos, end - pos);
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return {l, next};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands: "%C3" becomes one byte, "5%"
    // stays "5%".
    if (s[i] == '%' && i + 2 < s.size() + 0 && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The parameters of a structured header value ("text/plain; charset=x"),
// names in lower case, RFC 2231 continuations joined and extended values
// decoded to UTF-8. Also gives the leading value before the first ";".
std::map<std::string, std::string> Params(std::string_view value, std::string* leading = nullptr) {
  struct Piece {
    bool extended;
    std::string text;
  };
  // The inner map is ordered by section number, so continuations join correctly even when the
  // header gives them out of order.
  std::map<std::string, std::map<int, Piece>> pieces;
  std::vector<std::string> order;
  std::size_t i = 0;
  // The leading value.
  while (i < value.size() && value[i] != ';') ++i;
  if (leading) *leading = Trim(value.substr(0, i));
  while (i < value.size()) {
    ++i;  // the ";"
    std::size_t n = i;
    while (n < value.size() && value[n] != '=' && value[n] != ';') ++n;
    std::string name = LowerCase(Trim(value.substr(i, n - i)));
    std::string val;
    i = n;
    if (i < value.size() && value[i] == '=') {
      ++i;
      while (i < value.size() && Blank(value[i])) ++i;
      if (i < value.size() && value[i] == '"') {
        ++i;
        while (i < value.size() && value[i] != '"') {
          // A backslash makes the next character literal, so an escaped quote does not end the
          // value; a ";" inside the quotes belongs to it as well.
          if (value[i] == '\\' && i + 1 < value.size()) ++i;
          val += value[i++];
        }
        if (i < value.size()) ++i;  // the closing quote
        while (i < value.size() && value[i] != ';') ++i;
      } else {
        const std::size_t s = i;
        while (i < value.size() && value[i] != ';') ++i;
        val = Trim(value.substr(s, i - s));
      }
    }
    // A doubled or trailing ";" gives an empty name and is skipped.
    if (name.empty()) continue;
    bool extended = false;
    int index = 0;
    // The last "*" marks an extended value and must go before the section number is looked for:
    // "filename*1*" becomes extended, then name "filename" with index 1. A plain "filename" has
    // index 0.
    if (name.back() == '*') {
      extended = true;
      name.pop_back();
    }
    const std::size_t star = name.rfind('*');
    if (star != std::string::npos && star + 1 < name.size() &&
        std::all_of(name.begin() + static_cast<long>(star) + 1, name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      index = std::atoi(name.c_str() + star + 1);
      name.erase(star);
    }
    if (!pieces.count(name)) order.push_back(name);
    // Given both ways (filename="Ol.pdf"; filename*=utf-8''%C3%96l.pdf), the
    // extended value is the true one: the plain one is its fallback for
    // readers without RFC 2231.
    auto [at, added] = pieces[name].emplace(index, Piece{extended, val});
    // Otherwise the first value given for a name and section stays, and repeats are ignored.
    if (!added && extended && !at->second.extended) at->second = Piece{extended, val};
  }
  std::map<std::string, std::string> out;
  for (const auto& name : order) {
    const auto& parts = pieces[name];
    std::string charset;
    std::string joined;
    bool anyExtended = false;
    bool first = true;
    for (const auto& [index, piece] : parts) {
      std::string text = piece.text;
      if (piece.extended) {
        anyExtended = true;
        // Only the first section carries the charset, and it applies to the whole joined value.
        // Without two apostrophes the text is kept whole and the charset stays empty.
        if (first) {  // charset'language'value
          const std::size_t q1 = text.find('\'');
          const std::size_t q2 = q1 == std::string::npos ? q1 : text.find('\'', q1 + 1);
          if (q2 != std::string::npos) {
            charset = text.substr(0, q1);
            text = text.substr(q2 + 1);
          }
        }
        // The prefix is cut off before decoding, so an encoded apostrophe (%27) is not taken for a
        // separator.
        text = PercentDecoded(text);
      }
      joined += text;
      first = false;
    }
    // The sections are joined as bytes and converted once, because a multi-byte character may be
    // split between two sections: "%C3" and "%96" are only together "Ö".
    out[name] = anyExtended ? DecodeCharset(joined, charset).Utf8() : joined;
  }
  return out;
}

// Shared by the whole recursion: `parts` counts the inner parts of all levels together, so the
// limit holds for the message and not for each multipart.
struct Context {
  int parts = 0;
  std::vector<std::string>* problems;
  bool tooMany = false;
  // Each text is recorded once, however many parts show the same problem.
  void Problem(const std::string& p) {
    if (std::find(problems->begin(), problems->end(), p) == problems->end()) problems->push_back(p);
  }
};

// Fills `part` from `text` and descends into its inner parts. `part` may be an element of its
// parent's Parts vector; the reference holds because the parent adds the next element only after
// this call has returned.
void ParsePart(std::string_view text, MimePart& part, int depth, Context& ctx, bool inDigest) {
  // Headers up to the first empty line; folded lines joined.
  std::size_t pos = 0;
  // Stays at the end, giving an empty body, when the headers run to the end of the text.
  std::size_t bodyStart = text.size();
  while (pos < text.size()) {
    const Line l = LineAt(text, pos);
    if (l.text.empty()) {
      bodyStart = l.next;
      break;
    }
    if (Blank(l.text[0])) {
      if (part.Headers.empty()) {
        ctx.Problem("folded line without a header before it");
      } else {
        // The continuation keeps its leading blank, which separates it from the text before it.
        part.Headers.back().Value += std::string(l.text);
      }
      pos = l.next;
      continue;
    }
    const std::size_t colon = l.text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
      ctx.Problem("header line without a colon: the body starts there");
      // The line itself belongs to the body here, unlike the empty line above, which is skipped.
      bodyStart = pos;
      break;
    }
    part.Headers.push_back({Trim(l.text.substr(0, colon)), std::string(l.text.substr(colon + 1))});
    pos = l.next;
  }
  for (auto& h : part.Headers) h.Value = Trim(h.Value);
  part.Body = std::string(text.substr(std::min(bodyStart, text.size())));

  std::string type;
  const auto ct = Params(part.Header("Content-Type"), &type);
  type = LowerCase(type);
  const std::size_t slash = type.find('/');
  // A usable type needs text on both sides of the slash and no blanks or quotes. Anything else
  // falls back to the default, and only a type that was given but unreadable is noted as a
  // problem.
  if (type.empty() || slash == std::string::npos || slash == 0 || slash + 1 == type.size() ||
      type.find_first_of(" \t\"") != std::string::npos) {
    if (!type.empty()) ctx.Problem("unreadable content type: " + type);
    type = inDigest ? "message/rfc822" : "text/plain";
  }
  part.ContentType = type;
  if (auto it = ct.find("charset"); it != ct.end()) part.Charset = it->second;
  if (auto it = ct.find("boundary"); it != ct.end()) part.Boundary = it->second;
  part.TransferEncoding = LowerCase(Trim(part.Header("Content-Transfer-Encoding")));
  std::string disposition;
  const auto cd = Params(part.Header("Content-Disposition"), &disposition);
  part.Disposition = LowerCase(disposition);
  // The disposition's file name goes before the content type's `name`, which many mails repeat.
  if (auto it = cd.find("filename"); it != cd.end() && !it->second.empty())
    part.FileName = it->second;
  else if (auto n = ct.find("name"); n != ct.end())
    part.FileName = n->second;
  std::string id = Trim(part.Header("Content-ID"));
  // Removes the angle brackets, so the id can be compared with the plain form used in cid:
  // references.
  if (id.size() >= 2 && id.front() == '<' && id.back() == '>') id = id.substr(1, id.size() - 2);
  part.ContentID = id;

  const bool multipart = part.IsMultipart();
  const bool embedded = type == "message/rfc822";
  if (!multipart && !embedded) return;
  // Bounds the recursion, and with it the stack, on nested input. The part itself keeps its Body;
  // only its Parts stay empty.
  if (depth >= MimeMessage::kMaxDepth) {
    ctx.Problem("parts nested too deeply; the inner ones are kept unread");
    return;
  }
  if (embedded) {
    if (++ctx.parts > MimeMessage::kMaxParts) {
      ctx.Problem("too many parts; the rest are kept unread");
      return;
    }
    part.Parts.emplace_back();
    ParsePart(part.Body, part.Parts.back(), depth + 1, ctx, false);
    return;
  }
  if (part.Boundary.empty()) {
    ctx.Problem("multipart without a boundary");
    return;
  }
  const std::string delimiter = "--" + part.Boundary;
  // A view into this part's own Body, which does not change while the inner parts are added.
  const std::string_view body = part.Body;
  const bool digest = type == "multipart/digest";
  std::size_t p = 0;
  // Start of the part being collected; npos until the first delimiter, so the preamble before it
  // is not taken for a part.
  std::size_t partStart = std::string_view::npos;
  bool closed = false;
  bool sawDelimiter = false;
  while (p < body.size()) {
    const Line l = LineAt(body, p);
    if (l.text.size() >= delimiter.size() && l.text.compare(0, delimiter.size(), delimiter) == 0) {
      const std::string rest = Trim(l.text.substr(delimiter.size()));
      const bool closing = rest == "--";
      // With the boundary "ab", the line "--abc" leaves the rest "c" and is ordinary text; only
      // blanks or "--" may follow the boundary.
      if (rest.empty() || closing) {
        sawDelimiter = true;
        if (partStart != std::string_view::npos) {
          // The line break before the delimiter belongs to it.
          std::size_t end = p;
          // Removes one line end only: an empty line before the delimiter leaves the part's own
          // last line break in place.
          if (end > partStart && body[end - 1] == '\n') --end;
          if (end > partStart && body[end - 1] == '\r') --end;
          if (++ctx.parts > MimeMessage::kMaxParts) {
            ctx.Problem("too many parts; the rest are kept unread");
            return;
          }
          part.Parts.emplace_back();
          ParsePart(body.substr(partStart, end - partStart), part.Parts.back(), depth + 1, ctx, digest);
        }
        if (closing) {
          closed = true;
          // Text after the closing delimiter is not read.
          break;
        }
        partStart = l.next;
      }
    }
    p = l.next;
  }
  if (!sawDelimiter) {
    ctx.Problem("multipart whose boundary never appears");
    return;
  }
  if (!closed) {
    ctx.Problem("multipart without its closing boundary");
    // The last part then runs to the end of the body, so a cut-off mail still shows what arrived.
    // Nothing is added when the delimiter was the last line.
    if (partStart != std::string_view::npos && partStart < body.size()) {
      if (++ctx.parts > MimeMessage::kMaxParts) {
        ctx.Problem("too many parts; the rest are kept unread");
        return;
      }
      part.Parts.emplace_back();
      ParsePart(body.substr(partStart), part.Parts.back(), depth + 1, ctx, digest);
    }
  }
}

template <typename Fn>
void Walk(const MimePart& part, Fn&& fn) {
  // A false result skips this part's children, not its siblings.
  if (!fn(part)) return;
  for (const auto& child : part.Parts) Walk(child, fn);
}

// Gives the first part in document order with that type that has no inner parts and is no
// attachment, or null. Once one is found, the remaining visits return at once.
const MimePart* FirstBody(const MimePart& root, std::string_view type) {
  const MimePart* found = nullptr;
  Walk(root, [&](const MimePart& p) {
    if (found) return false;
    if (p.ContentType == "message/rfc822" && &p != &root) return false;  // a forwarded message is not our body
    if (p.Parts.empty() && !p.IsAttachment() && p.ContentType == type) found = &p;
    return true;
  });
  return found;
}

}  // namespace

std::string MimePart::Header(std::string_view name) const {
  // The first header of that name wins when it is repeated; a missing one and an empty one both
  // give an empty string, which HasHeader tells apart.
  for (const auto& h : Headers)
    if (SameName(h.Name, name)) return h.Value;
  return {};
}

bool MimePart::HasHeader(std::string_view name) const {
  for (const auto& h : Headers)
    if (SameName(h.Name, name)) return true;
  return false;
}

std::string MimePart::Param(std::string_view header, std::string_view name) const {
  const auto params = Params(Header(header));
  auto it = params.find(LowerCase(name));
  return it == params.end() ? std::string() : it->second;
}

bool MimePart::IsAttachment() const {
  if (IsMultipart()) return false;
  // A file name is enough, even when the disposition says inline or is missing.
  return Disposition == "attachment" || !FileName.empty();
}

std::string MimePart::DecodedBody() const {
  if (TransferEncoding == "base64") return DecodeBase64(Body);
  if (TransferEncoding == "quoted-printable") return DecodeQuotedPrintable(Body);
  // 7bit, 8bit, binary and unknown encodings pass through unchanged.
  return Body;
}

String MimePart::Text() const { return DecodeCharset(DecodedBody(), Charset); }

MimeMessage MimeMessage::Parse(std::string_view source) {
  MimeMessage m;
  m.RawSource = std::string(source);
  // The context points to the Problems of the local message, which therefore must stay in place
  // until ParsePart has returned.
  Context ctx{0, &m.Problems};
  ParsePart(source, m, 0, ctx, false);
  return m;
}

const MimePart* MimeMessage::HTMLPart() const { return FirstBody(*this, "text/html"); }
const MimePart* MimeMessage::PlainPart() const { return FirstBody(*this, "text/plain"); }

// The pointers lead into this message's own tree and are valid only while it lives unchanged.
std::vector<const MimePart*> MimeMessage::Attachments() const {
  std::vector<const MimePart*> out;
  Walk(*this, [&](const MimePart& p) {
    // The forwarded message itself is left out, but the walk goes on inside it, so its attachments
    // are listed.
    if (p.IsAttachment() && p.ContentType != "message/rfc822") out.push_back(&p);
    return true;
  });
  return out;
}

String DecodeCharset(std::string_view bytes, std::string_view charset) {
  std::string name = Trim(charset);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  const Encoding enc = name.empty() ? Encoding() : Encodings::FromName(DecodeAsUTF8OrLatin1(name));
  // A name that gives no encoding does not fail; the bytes are then decoded by the fallback.
  if (enc.IsNil()) return DecodeAsUTF8OrLatin1(bytes);
  return enc.Decode(bytes);
}

}  // namespace fw
