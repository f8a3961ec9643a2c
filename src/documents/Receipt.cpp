#include "documents/Receipt.h"

#include <string_view>

namespace {

// ESC/POS commands.
constexpr std::string_view kInit = "\x1b\x40";
constexpr std::string_view kDrawerPulse = "\x1b\x70\x30";
constexpr std::string_view kCharsetGermany = "\x1b\x52\x02";
constexpr std::string_view kAlignLeft = "\x1b\x61\x30";
constexpr std::string_view kAlignCentre = "\x1b\x61\x31";
constexpr std::string_view kAlignRight = "\x1b\x61\x32";
// Double-strike off is ESC G 0: a NUL byte, so its length is given.
constexpr std::string_view kBoldOn{"\x1b\x47\x01", 3};
constexpr std::string_view kBoldOff{"\x1b\x47\x00", 3};
constexpr char kLineEnd = '\x0a';
constexpr char kCutFeed = '\x96';  // 150 motion units before the cut

constexpr std::string_view kDashes = "----------------------------------------";

// Appends the line's program text and page text, then the line end.
class Lines {
 public:
  explicit Lines(fw::Bytes& out) : out_(out) {}
  Lines& Command(std::string_view bytes) {
    out_.append(bytes);
    return *this;
  }
  void Line(std::string_view label = {}, const fw::String& value = {}) {
    out_.append(label);
    out_ += PrinterText(value);
    out_ += kLineEnd;
  }

 private:
  fw::Bytes& out_;
};

}  // namespace

fw::Bytes ReceiptReset() {
  fw::Bytes b;
  b.append(kInit).append(kInit);
  return b;
}

namespace {

// The next code point of `s` from `i` on (advancing `i`); a byte that starts
// no well-formed UTF-8 sequence counts as U+FFFD.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int more = 0;
  char32_t cp = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    more = 1;
    cp = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    more = 2;
    cp = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    more = 3;
    cp = lead & 0x07;
  } else {
    return 0xfffd;
  }
  for (int k = 0; k < more; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return 0xfffd;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

// Latin-1 letters from U+00C0 on as the printer can show them: the German
// set's own letters at its code points, every other letter as its letter
// without accent; the multiplication and division signs as "x" and ":".
constexpr std::string_view kLatin1Letters[64] = {
    "A", "A", "A", "A", "\x5b", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",    // C0-CF
    "D", "N", "O", "O", "O", "O", "\x5c", "x", "O", "U", "U", "U", "\x5d", "Y", "Th", "\x7e",  // D0-DF
    "a", "a", "a", "a", "\x7b", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",    // E0-EF
    "d", "n", "o", "o", "o", "o", "\x7c", ":", "o", "u", "u", "u", "\x7d", "y", "th", "y",  // F0-FF
};

// One code point above ASCII as the bytes of the German character set.
std::string_view GermanSetBytes(char32_t cp) {
  if (cp >= 0xc0 && cp <= 0xff) return kLatin1Letters[cp - 0xc0];
  switch (cp) {
    case 0xa7: return "\x40";  // §
    case 0x20ac: return "EUR";
    case 0xa0: return " ";
    case 0x2013:
    case 0x2014: return "-";
    case 0x2018:
    case 0x2019:
    case 0xb4: return "'";
    case 0x201c:
    case 0x201d:
    case 0x201e:
    case 0xab:
    case 0xbb: return "\"";
    default: return "?";
  }
}

}  // namespace

fw::Bytes PrinterText(const fw::String& text) {
  const std::string& s = text.Utf8();
  fw::Bytes b;
  b.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const char32_t cp = NextCodePoint(s, i);
    if (cp < 0x20 || cp == 0x7f || (cp >= 0x80 && cp < 0xa0)) continue;
    if (cp < 0x80)
      b += static_cast<char>(cp);
    else
      b.append(GermanSetBytes(cp));
  }
  return b;
}

fw::Bytes ReceiptCopy(const ReceiptNote& note, const ReceiptClient& client, const ReceiptFirm& firm,
                      std::uint8_t cutMode) {
  fw::Bytes out;
  Lines l(out);
  // Firm header, centred.
  l.Command(kAlignCentre).Command(kBoldOn).Line({}, firm.name);
  l.Command(kBoldOff).Line({}, firm.address);
  l.Line({}, firm.address2);
  l.Line({}, firm.phone);
  l.Line("MwSt. - I.V.A. n. ", firm.vatNumber);
  l.Line();
  l.Command(kBoldOn).Line("Lieferschein - Documento di trasporto");
  // The note and its client, left.
  l.Command(kAlignLeft).Command(kBoldOff).Line("Nummer - Numero: ", note.number);
  l.Line("Datum - Data: ", note.date);
  l.Line();
  l.Line(kDashes);
  l.Line("Kunde - Cliente: ");
  l.Line({}, client.firm);
  l.Line({}, client.name);
  l.Line({}, client.address);
  l.Line({}, client.address2);
  l.Line();
  l.Line("MwSt. - I.V.A. n.: ", client.vatNumber);
  l.Line(kDashes);
  l.Line();
  l.Line("Transportbeginn - Inizio trasporto ");
  out += PrinterText(note.date);
  l.Line(" ", note.time);
  l.Line();
  l.Line("Fahrzeug - Machina ");
  l.Line({}, note.vehicle);
  l.Line();
  l.Line({}, note.article);
  out += PrinterText(note.quantity);
  out += " x ";
  out += PrinterText(note.unitPrice);
  l.Line(" Euro");
  // The amounts, right.
  l.Command(kAlignRight).Command(kBoldOn);
  out += PrinterText(note.amount);
  l.Line(" Euro");
  l.Command(kBoldOff);
  out += "+ ";
  out += PrinterText(note.rate);
  l.Line("% MwSt. (I.V.A.)");
  l.Command(kBoldOn);
  out += PrinterText(note.total);
  l.Line(" Euro");
  l.Line();
  l.Command(kBoldOff).Line(kDashes);
  // Feed and cut; no line end follows.
  out += '\x1d';
  out += 'V';
  out += static_cast<char>(cutMode);
  out += kCutFeed;
  return out;
}

fw::Bytes BuildReceiptStream(const ReceiptNote& note, const ReceiptClient& client, const ReceiptFirm& firm,
                             int copies, std::uint8_t cutMode) {
  fw::Bytes out = ReceiptReset();
  out.append(kDrawerPulse).append(kInit).append(kInit).append(kCharsetGermany);
  if (copies <= 0) return out;
  const fw::Bytes copy = ReceiptCopy(note, client, firm, cutMode);
  out.reserve(out.size() + copy.size() * static_cast<std::size_t>(copies));
  for (int i = 0; i < copies; ++i) out += copy;
  return out;
}
