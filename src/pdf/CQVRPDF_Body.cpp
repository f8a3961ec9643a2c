/*
 * Formats numbers, colours, strings and names for PDF output and frames each numbered object.
 * dataStream writes the object header, lets the subclass add its body through Event_getData, and
 * closes the frame. The compression switch and the test flag are globals, so they apply to all
 * documents at once.
 */
#include "pdf/CQVRPDF_Body.h"

#include <atomic>
#include <charconv>
#include <cmath>

#include "fw/Zlib.h"

bool PDF_CompressContents = true;

namespace {
std::atomic<bool> gDeflateFails{false};
}

void PDF_SetDeflateFailsForTesting(bool fails) { gDeflateFails = fails; }

bool PDF_DeflateFails() { return gDeflateFails; }

std::string PDF_FormatNumber(double x) {
  // PDF has no notation for infinity or NaN.
  if (!std::isfinite(x)) return "0";
  double r = std::round(x * 100000.0) / 100000.0;
  if (r == 0) return "0";  // also -0
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed);
  // A number too long for the 64 characters, such as 1e100 in fixed notation, ends here as "0".
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

std::string PDF_ColorOperands(fw::Color c) {
  std::string s = PDF_FormatNumber(c.Red() / 255.0);
  s += ' ';
  s += PDF_FormatNumber(c.Green() / 255.0);
  s += ' ';
  s += PDF_FormatNumber(c.Blue() / 255.0);
  return s;
}

fw::Bytes PDF_Deflate(std::string_view data) {
  if (data.empty() || gDeflateFails) return {};
  return fw::Zlib::Compress(data);
}

fw::Bytes PDF_Encode(std::string_view utf8) {
  bool ascii = true;
  for (unsigned char c : utf8)
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  // ASCII bytes are the same in Windows-1252, so no conversion is needed.
  if (ascii) return fw::Bytes(utf8);
  return PDF_TextEncoding().Encode(fw::String::FromBytes(utf8));
}

std::string PDF_EscapeString(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

std::string PDF_EscapeName(std::string_view utf8) {
  // Encoded first, so that the escapes stand for Windows-1252 bytes: "ü" becomes "#FC", not two
  // escapes for its UTF-8 form.
  fw::Bytes bytes = PDF_Encode(utf8);
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    bool plain = c > 0x20 && c < 0x7F && c != '#' && c != '(' && c != ')' && c != '<' && c != '>' &&
                 c != '[' && c != ']' && c != '{' && c != '}' && c != '/' && c != '%';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '#';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PDF_Int(long long v) { return std::to_string(v); }

std::string CQVRPDF_Body::indirectReference() const {
  return PDF_Int(objectNumber) + " " + PDF_Int(generationNumber) + " R";
}

void CQVRPDF_Body::dataStream(PdfOutput* stream) {
  if (!stream) return;
  // byteOffset is not set here; it has to be taken from the stream's length before this write.
  stream->Write(PDF_Int(objectNumber) + " " + PDF_Int(generationNumber) + " obj ");
  Event_getData(*stream);
  stream->Write(" endobj\r\n");
}
