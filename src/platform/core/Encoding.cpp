/*
 * Converts text between the UTF-8 held by String and other charsets, and bytes to and from Base64
 * and quoted-printable. An Encoding is a small id: the common charsets are handled here by tables
 * or simple range checks, and other names are passed to iconv. FromName turns a charset name into
 * such a value, and Decode and Encode then branch on its id. Input that cannot be converted is
 * replaced by a substitute character, whereas a nil encoding throws.
 */
#include "fw/Encoding.h"
#include "fw/Utf8.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "fw/Exceptions.h"

namespace fw {

namespace {

// cp1252 0x80-0x9F; 0xA0-0xFF equal Latin-1. The five unassigned bytes map
// to the C1 control of the same number, so every byte survives a round trip.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

// Mac OS Roman 0x80-0xFF (Apple's table, with the euro sign at 0xDB).
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,  // 80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,  // 88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,  // 90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,  // 98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,  // A0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,  // A8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,  // B0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,  // B8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,  // C0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,  // C8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,  // D0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,  // D8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,  // E0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,  // E8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,  // F0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,  // F8
};

// One single-byte charset: byte -> code point and back.
struct ByteTable {
  char32_t toUnicode[256];
  std::unordered_map<char32_t, unsigned char> fromUnicode;

  // Bytes 0x80 .. 0x80 + count - 1 from `high`, all others Latin-1.
  ByteTable(const char16_t* high, int count) {
    for (int b = 0; b < 256; ++b)
      toUnicode[b] = b >= 0x80 && b < 0x80 + count ? high[b - 0x80] : static_cast<char32_t>(b);
    // Runs downwards so that the lowest byte wins if two bytes share a code point.
    for (int b = 255; b >= 0; --b) fromUnicode[toUnicode[b]] = static_cast<unsigned char>(b);
  }
};

const ByteTable& Windows1252() {
  static const ByteTable t(kWindows1252High, 32);
  return t;
}

const ByteTable& MacRoman() {
  static const ByteTable t = [] {
    ByteTable m(kMacRomanHigh, 128);
    // Works for encoding only: U+0394 is written as 0xC6, but 0xC6 is read back as U+2206 from the
    // table. emplace leaves existing entries alone.
    m.fromUnicode.emplace(0x0394, 0xC6);  // Greek delta, as older tables had it
    return m;
  }();
  return t;
}

char32_t NextCodePoint(const std::string& s, std::size_t& i) { return utf8::Next(s, i); }

void AppendUtf8(std::string& out, char32_t cp) { utf8::Append(out, cp); }

String DecodeTable(std::string_view bytes, const char32_t* table) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  // The unsigned type matters: a plain char may be negative from 0x80 up and would then index
  // before the table.
  for (unsigned char b : bytes) {
    if (b < 0x80) out += static_cast<char>(b);
    else AppendUtf8(out, table[b]);
  }
  return String(std::move(out));
}

// Encodes through `map(cp) -> byte or -1`.
template <class Map>
Bytes EncodeWith(const String& text, Map map) {
  const std::string& s = text.Utf8();
  Bytes out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    // NextCodePoint moves `i` on, which is why the loop header has no step. Each code point gives
    // exactly one byte, with "?" for one the charset lacks.
    const int b = map(NextCodePoint(s, i));
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// Runs iconv over `in`; on a sequence it cannot take, appends `bad` and skips
// `skip(in, pos)` bytes.
template <class Skip>
std::string Iconv(const char* to, const char* from, std::string_view in, std::string_view bad, Skip skip) {
  // iconv_open takes the target charset first and the source second.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw NilObjectException(String("Encoding unavailable: ") + from);
  std::string out;
  char buf[4096];
  std::size_t pos = 0;
  while (pos < in.size()) {
    char* inp = const_cast<char*>(in.data() + pos);
    std::size_t inLeft = in.size() - pos;
    char* outp = buf;
    std::size_t outLeft = sizeof buf;
    const std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    // Must happen before the error is dealt with, because iconv may have converted part of the
    // input before it stopped.
    out.append(buf, static_cast<std::size_t>(outp - buf));
    pos = static_cast<std::size_t>(inp - in.data());
    // E2BIG only means that `buf` is full; the loop goes round again with the rest of the input.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      // EILSEQ (not representable / invalid) or EINVAL (cut off at the end).
      out += bad;
      // `skip` must return at least 1, or the loop would meet the same bad byte for ever.
      pos += skip(in, pos);
      // Puts the converter back into its initial state, so what follows is not read in a state
      // left over from the bad sequence.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  // Flush a stateful encoder's shift sequence.
  char* outp = buf;
  std::size_t outLeft = sizeof buf;
  iconv(cd, nullptr, nullptr, &outp, &outLeft);
  out.append(buf, static_cast<std::size_t>(outp - buf));
  iconv_close(cd);
  return out;
}

bool IconvKnows(const std::string& name) {
  iconv_t cd = iconv_open("UTF-8", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  iconv_close(cd);
  return true;
}

// Names handed out by FromName live as long as the process, so an Encoding
// stays a trivially copyable value.
const char* Intern(const std::string& name) {
  static std::mutex mutex;
  // Set nodes do not move when others are added, so the pointers handed out stay valid. The set is
  // never deleted, which keeps them valid during static destruction too.
  static auto* names = new std::set<std::string>;
  std::lock_guard lock(mutex);
  return names->insert(name).first->c_str();
}

std::string Normalized(const String& name) {
  // Trims blanks, raises ASCII letters whatever the locale, then removes one pair of quotes, so
  // that " \"utf-8\" " becomes UTF-8. The length test below keeps a lone quote from counting as a
  // pair.
  std::string n = name.Utf8();
  while (!n.empty() && (n.back() == ' ' || n.back() == '\t')) n.pop_back();
  std::size_t b = 0;
  while (b < n.size() && (n[b] == ' ' || n[b] == '\t')) ++b;
  n.erase(0, b);
  for (char& c : n)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Quoted charset parameters ("\"utf-8\"") turn up in mail headers.
  if (n.size() >= 2 && n.front() == '"' && n.back() == '"') n = n.substr(1, n.size() - 2);
  return n;
}

}  // namespace

String Encoding::Name() const {
  switch (id_) {
    case Id::Nil: return {};
    case Id::UTF8: return "UTF-8";
    case Id::WindowsANSI: return "windows-1252";
    case Id::MacRoman: return "macintosh";
    case Id::ISOLatin1: return "ISO-8859-1";
    case Id::ASCII: return "US-ASCII";
    case Id::Other: return String(iconvName_);
  }
  return {};
}

bool operator==(const Encoding& a, const Encoding& b) {
  // The iconv names are compared as pointers. That works because Intern returns the same pointer
  // for the same name.
  return a.id_ == b.id_ && (a.id_ != Encoding::Id::Other || a.iconvName_ == b.iconvName_);
}

String Encoding::Decode(std::string_view bytes) const {
  switch (id_) {
    case Id::Nil: throw NilObjectException("Decode with a nil encoding");
    case Id::UTF8: return String::FromBytes(bytes);
    case Id::WindowsANSI: return DecodeTable(bytes, Windows1252().toUnicode);
    case Id::MacRoman: return DecodeTable(bytes, MacRoman().toUnicode);
    case Id::ISOLatin1: {
      std::string out;
      // Latin-1 bytes are their own code points, and those up to 0xFF take at most two bytes in
      // UTF-8, so this is always enough.
      out.reserve(bytes.size() * 2);
      for (unsigned char b : bytes) AppendUtf8(out, b);
      return String(std::move(out));
    }
    case Id::ASCII: {
      std::string out;
      out.reserve(bytes.size());
      for (unsigned char b : bytes) {
        if (b < 0x80) out += static_cast<char>(b);
        else out += "\xEF\xBF\xBD";
      }
      return String(std::move(out));
    }
    case Id::Other:
      // Skips a single byte after bad input, so decoding resumes at the very next one.
      return String(Iconv("UTF-8", iconvName_, bytes, "\xEF\xBF\xBD",
                          [](std::string_view, std::size_t) { return std::size_t{1}; }));
  }
  return {};
}

Bytes Encoding::Encode(const String& text) const {
  switch (id_) {
    case Id::Nil: throw NilObjectException("Encode with a nil encoding");
    case Id::UTF8: return text.Utf8();
    case Id::WindowsANSI:
      return EncodeWith(text, [](char32_t cp) {
        // 0x80 to 0x9F are left to the map, because there code point and byte mostly differ:
        // U+20AC becomes 0x80, while U+0080 has no byte and ends up as "?".
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
        const auto& m = Windows1252().fromUnicode;
        auto it = m.find(cp);
        return it == m.end() ? -1 : static_cast<int>(it->second);
      });
    case Id::MacRoman:
      return EncodeWith(text, [](char32_t cp) {
        if (cp < 0x80) return static_cast<int>(cp);
        const auto& m = MacRoman().fromUnicode;
        auto it = m.find(cp);
        return it == m.end() ? -1 : static_cast<int>(it->second);
      });
    case Id::ISOLatin1:
      return EncodeWith(text, [](char32_t cp) { return cp <= 0xFF ? static_cast<int>(cp) : -1; });
    case Id::ASCII:
      return EncodeWith(text, [](char32_t cp) { return cp < 0x80 ? static_cast<int>(cp) : -1; });
    case Id::Other:
      return Iconv(iconvName_, "UTF-8", text.Utf8(), "?", [](std::string_view in, std::size_t pos) {
        // Without this, the remaining bytes of the character would fail one by one, giving several
        // "?" for one character.
        std::size_t n = 1;  // skip the whole UTF-8 sequence
        while (pos + n < in.size() && (static_cast<unsigned char>(in[pos + n]) & 0xC0) == 0x80) ++n;
        return n;
      });
  }
  return {};
}

Encoding Encodings::FromName(const String& name) {
  static const std::unordered_map<std::string, Encoding::Id> kAliases = {
      {"UTF-8", Encoding::Id::UTF8},          {"UTF8", Encoding::Id::UTF8},
      {"WINDOWS-1252", Encoding::Id::WindowsANSI}, {"CP1252", Encoding::Id::WindowsANSI},
      {"X-CP1252", Encoding::Id::WindowsANSI}, {"WINDOWS1252", Encoding::Id::WindowsANSI},
      {"MACINTOSH", Encoding::Id::MacRoman},  {"MACROMAN", Encoding::Id::MacRoman},
      {"X-MAC-ROMAN", Encoding::Id::MacRoman}, {"MAC", Encoding::Id::MacRoman},
      {"CSMACINTOSH", Encoding::Id::MacRoman}, {"ISO-8859-1", Encoding::Id::ISOLatin1},
      {"ISO8859-1", Encoding::Id::ISOLatin1}, {"ISO_8859-1", Encoding::Id::ISOLatin1},
      {"LATIN1", Encoding::Id::ISOLatin1},    {"L1", Encoding::Id::ISOLatin1},
      {"US-ASCII", Encoding::Id::ASCII},      {"ASCII", Encoding::Id::ASCII},
      {"ANSI_X3.4-1968", Encoding::Id::ASCII},
  };
  const std::string n = Normalized(name);
  // iconv implementations such as glibc read options after a slash, as in "//TRANSLIT"; such a
  // name would change how unconvertible characters are treated.
  if (n.empty() || n.find('/') != std::string::npos) return {};
  // Aliases come before iconv so that different spellings of a built-in charset get the same id
  // and compare equal.
  auto it = kAliases.find(n);
  if (it != kAliases.end()) return Encoding(it->second);
  if (!IconvKnows(n)) return {};
  Encoding e(Encoding::Id::Other);
  e.iconvName_ = Intern(n);
  return e;
}

String DecodeAsUTF8OrLatin1(std::string_view bytes) {
  // Relies on FromBytes altering bytes that are not valid UTF-8: if the text still equals the
  // input, it was UTF-8. Otherwise each byte is read as Latin-1, which cannot fail.
  String asUtf8 = String::FromBytes(bytes);
  if (asUtf8.ByteLength() == bytes.size() && asUtf8.Utf8() == bytes) return asUtf8;
  return Encodings::ISOLatin1.Decode(bytes);
}

// ---- Base64 -----------------------------------------------------------------

namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;  // '-' and '_': the URL-safe alphabet
  if (c == '/' || c == '_') return 63;
  return -1;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

Bytes EncodeBase64(std::string_view bytes, int lineLength) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4 + bytes.size() / 38 + 4);
  int column = 0;
  auto put = [&](char c) {
    // The break goes in just before a character that would not fit, so the output never ends in a
    // line break. A lineLength of 0 or less turns breaking off.
    if (lineLength > 0 && column == lineLength) {
      out += "\r\n";
      column = 0;
    }
    out += c;
    ++column;
  };
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // Three bytes form one 24-bit number that is cut into four 6-bit digits: "Man" is 0x4D616E and
    // gives "TWFu".
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    put(kBase64[v >> 18]);
    put(kBase64[(v >> 12) & 63]);
    put(kBase64[(v >> 6) & 63]);
    put(kBase64[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left over. Their missing low bits count as zero and "=" fills the
    // group: "M" gives "TQ==", "Ma" gives "TWE=".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    put(kBase64[v >> 18]);
    put(kBase64[(v >> 12) & 63]);
    put(rest == 2 ? kBase64[(v >> 6) & 63] : '=');
    put('=');
  }
  return out;
}

Bytes DecodeBase64(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned acc = 0;
  int bits = 0;
  for (unsigned char c : text) {
    // Padding ends the data; what follows it is ignored. Other characters outside the alphabet,
    // such as line breaks, are skipped below.
    if (c == '=') break;
    const int v = Base64Value(c);
    if (v < 0) continue;
    // Old bits may be shifted out at the top, as only the lowest `bits` bits are still wanted. For
    // "TQ", acc is 19 * 64 + 16 = 1232 with 12 bits; 1232 >> 4 = 77 is "M", and the 4 spare bits
    // are dropped.
    acc = (acc << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((acc >> bits) & 0xFF);
    }
  }
  return out;
}

// ---- Quoted-printable -------------------------------------------------------

Bytes EncodeQuotedPrintable(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  std::size_t lineStart = 0;
  // The "<=" lets an empty last line through after a final "\n"; it adds nothing and leaves by the
  // break below.
  while (lineStart <= bytes.size()) {
    std::size_t lineEnd = bytes.find('\n', lineStart);
    const bool hardBreak = lineEnd != std::string_view::npos;
    if (!hardBreak) lineEnd = bytes.size();
    std::size_t contentEnd = lineEnd;
    // A CR right before the LF is part of the line break, so both LF and CRLF come out as CRLF. A
    // CR elsewhere is data and becomes "=0D".
    if (hardBreak && contentEnd > lineStart && bytes[contentEnd - 1] == '\r') --contentEnd;
    int column = 0;
    for (std::size_t i = lineStart; i < contentEnd; ++i) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      const bool last = i + 1 == contentEnd;
      char token[4] = {static_cast<char>(c), 0, 0, 0};
      int len = 1;
      // Blanks are literal except at a line end, where transports strip them.
      const bool literal = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
      if (!literal) {
        token[0] = '=';
        token[1] = kHex[c >> 4];
        token[2] = kHex[c & 15];
        len = 3;
      }
      // 76 characters at most, counting the "=" of a soft break. The last
      // token of the line may use the column the "=" would take.
      const int limit = last ? 76 : 75;
      // A token is moved to the next line whole, so an escape is never split. At column 73 an
      // escape would reach 76: it fits if it is the last token, otherwise a soft break comes
      // first.
      if (column + len > limit) {
        out += "=\r\n";
        column = 0;
      }
      out.append(token, static_cast<std::size_t>(len));
      column += len;
    }
    if (!hardBreak) break;
    out += "\r\n";
    lineStart = lineEnd + 1;
  }
  return out;
}

Bytes DecodeQuotedPrintable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t lineStart = 0;
  while (lineStart <= text.size()) {
    std::size_t lineEnd = text.find('\n', lineStart);
    const bool hasBreak = lineEnd != std::string_view::npos;
    if (!hasBreak) lineEnd = text.size();
    // `end` moves back over the CR and then over trailing blanks, which count as added on the way;
    // the encoder writes real ones as "=20" or "=09".
    std::size_t end = lineEnd;
    const bool crlf = hasBreak && end > lineStart && text[end - 1] == '\r';
    if (crlf) --end;
    while (end > lineStart && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    bool soft = false;
    for (std::size_t i = lineStart; i < end; ++i) {
      const char c = text[i];
      if (c != '=') {
        out += c;
        continue;
      }
      if (i + 1 == end) {
        // A "=" at the end of a line is a soft break: the line break is left out, so "foo=",
        // newline, "bar" gives "foobar".
        soft = true;
        break;
      }
      const int hi = HexValue(text[i + 1]);
      // -1 marks a second digit that would lie beyond the line, which keeps an escape from
      // reaching into the line break.
      const int lo = i + 2 < end ? HexValue(text[i + 2]) : -1;
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
      // Not a valid escape: the "=" is kept, and the characters after it are handled by the next
      // rounds, so "=XY" stays as it is.
      out += '=';
    }
    if (!hasBreak) break;
    // Hard breaks keep the style they had in the input, LF or CRLF.
    if (!soft) out += crlf ? "\r\n" : "\n";
    lineStart = lineEnd + 1;
  }
  return out;
}

}  // namespace fw
