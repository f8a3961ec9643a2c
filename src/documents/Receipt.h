// Receipt: the express delivery note as the byte stream of the serial
// receipt printer (ESC/POS). Only the bytes are built here; the view hands
// them to its port (Dokucontrol::PrintonPOS).
//
// A print is two writes: ReceiptReset() (ESC @ twice), then
// BuildReceiptStream(): the reset again, the drawer pulse ESC p 0 (three
// bytes; the reset that follows is what the printer takes as its times), the
// reset, the German character set ESC R 2, and one copy block per copy, each
// ending in the cut GS V m 150. LF is the only line end. Copies are equal
// byte for byte; no copy number is printed. A count of 0 or less gives the
// preamble alone (no receipt, no cut).
//
// Texts go out untrimmed and unpadded in the character set the stream
// selects: ASCII as it is, the umlauts, "ß" and "§" at the German set's code
// points (Ä [, Ö \, Ü ], ä {, ö |, ü }, ß ~, § @), "€" as "EUR", other
// accented letters without their accent and anything else the set cannot
// show as "?". Every control character (below 0x20, 0x7F and the C1 range)
// is dropped, so no typed or stored text can send printer commands; the
// stream's own commands and line ends are untouched. The builder is pure: no
// database, no preferences, no port.
#pragma once

#include <cstdint>

#include "fw/Bytes.h"
#include "fw/String.h"

// The firm's own data (first row of `Firma`).
struct ReceiptFirm {
  fw::String name;       // Firma
  fw::String address;    // Adresse
  fw::String address2;   // Adresse2
  fw::String phone;      // Tel
  fw::String vatNumber;  // iva
};

// The note's client (its `Clients` row).
struct ReceiptClient {
  fw::String firm;       // Firma
  fw::String name;       // Name
  fw::String address;    // Adresse
  fw::String address2;   // Adresse2
  fw::String vatNumber;  // MwStNummer
};

// The note's values as the express page shows them.
struct ReceiptNote {
  fw::String number;
  fw::String date;
  fw::String time;
  fw::String vehicle;
  fw::String article;
  fw::String quantity;
  fw::String unitPrice;  // net unit price
  fw::String amount;     // net amount
  fw::String rate;       // VAT rate in percent
  fw::String total;      // amount including VAT
};

// The cut command's mode byte: partial (the default) or full cut.
inline constexpr std::uint8_t kReceiptPartialCut = 66;
inline constexpr std::uint8_t kReceiptFullCut = 65;

// The first write of a print: 1B 40 1B 40.
fw::Bytes ReceiptReset();
// The text in the printer's German character set, without control bytes.
fw::Bytes PrinterText(const fw::String& text);
// One receipt: 33 lines and the cut with mode byte `cutMode`.
fw::Bytes ReceiptCopy(const ReceiptNote& note, const ReceiptClient& client, const ReceiptFirm& firm,
                      std::uint8_t cutMode);
// The second write of a print: the preamble and `copies` receipts.
fw::Bytes BuildReceiptStream(const ReceiptNote& note, const ReceiptClient& client, const ReceiptFirm& firm,
                             int copies, std::uint8_t cutMode);
