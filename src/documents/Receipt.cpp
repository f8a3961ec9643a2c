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

fw::Bytes PrinterText(const fw::String& text) {
  fw::Bytes b;
  b.reserve(text.Utf8().size());
  for (char c : text.Utf8()) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) continue;
    b += c;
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
