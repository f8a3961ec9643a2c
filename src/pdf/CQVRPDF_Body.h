// The PDF writer's output primitives and the base of every numbered object.
//
// Every text part of a file (dictionaries, operator lines, object framing)
// is written in Windows-1252 with CR LF line ends; compressed data, image
// samples and font programs are written unchanged. Numbers with a fraction
// are rounded to five decimals and written without exponent, grouping or
// locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fw/Bytes.h"
#include "fw/Color.h"
#include "fw/Encoding.h"
#include "fw/String.h"

// The bytes of a file being written: the document writes into it, objects
// take their byte offsets from its length.
class PdfOutput {
 public:
  void Write(std::string_view bytes) { buf_.append(bytes); }
  std::int64_t Length() const { return static_cast<std::int64_t>(buf_.size()); }
  const fw::Bytes& Data() const { return buf_; }
  fw::Bytes Take() { return std::move(buf_); }

 private:
  fw::Bytes buf_;
};

// Whether page content streams are Flate-compressed. Set by each
// CQVRPDF_File::Save just before it writes; fonts and images are always
// compressed. One document is written at a time.
extern bool PDF_CompressContents;

inline const char* PDF_EOL() { return "\r\n"; }
inline const char* PDF_Space() { return " "; }
// "%PDF-1.3" CR LF.
inline const char* PDF_HeaderLine() { return "%PDF-1.3\r\n"; }
// x rounded to five decimals (half away from zero), as a PDF number: optional
// "-", digits, at most one ".", no exponent ("595", "0.50196", "-1.23457").
std::string PDF_FormatNumber(double x);
// "r g b", each component / 255 through PDF_FormatNumber (bits above 23 of
// the colour value are ignored): black "0 0 0", (255,128,0) "1 0.50196 0".
std::string PDF_ColorOperands(fw::Color c);
// The zlib stream of data; empty for empty input or on any failure.
fw::Bytes PDF_Deflate(std::string_view data);
inline fw::Encoding PDF_TextEncoding() { return fw::Encodings::WindowsANSI; }

// Text (UTF-8) to the file's encoding; characters Windows-1252 lacks become "?".
fw::Bytes PDF_Encode(std::string_view utf8);
// A text for a PDF string "( ... )": backslash doubled, then "(" and ")"
// preceded by a backslash.
std::string PDF_EscapeString(std::string_view text);
// A PDF name's characters after its "/": the text in Windows-1252 with every
// byte outside "!" ... "~", "#" and every delimiter ( ) < > [ ] { } / %
// written as "#xx" (blank "#20").
std::string PDF_EscapeName(std::string_view utf8);
// Plain decimal integer text.
std::string PDF_Int(long long v);

// Tests only: makes PDF_Deflate fail (return empty) while on.
void PDF_SetDeflateFailsForTesting(bool fails);
// Whether PDF_Deflate fails now: data compressed before is then written
// plain as well.
bool PDF_DeflateFails();

class CQVRPDF_File;

// Base of every numbered (indirect) object. An object belongs to the
// document whose body list holds it; each concrete class appends itself to
// that list in its constructor, which gives it its object number.
class CQVRPDF_Body {
 public:
  virtual ~CQVRPDF_Body() = default;
  CQVRPDF_Body(const CQVRPDF_Body&) = delete;
  CQVRPDF_Body& operator=(const CQVRPDF_Body&) = delete;

  int objectNumber = 0;
  int generationNumber = 0;
  std::int64_t byteOffset = 0;

  // "5 0 R"; "0 0 R" before numbering.
  std::string indirectReference() const;
  // Frames the object: "n g obj ", the body of Event_getData, " endobj" CR LF.
  // Nothing for a null stream.
  void dataStream(PdfOutput* stream);
  // Drops every link to other objects (harmless when repeated).
  void freeMem() { Event_freeObject(); }

  const std::string& Type() const { return type; }

 protected:
  CQVRPDF_Body() = default;
  virtual void Event_getData(PdfOutput& /*stream*/) {}
  virtual void Event_freeObject() {}

  std::string type;  // "/Catalog ", "/Page " ... with its trailing blank
};

class CQVRPDF_Body_Named : public CQVRPDF_Body {
 public:
  std::string name;  // resource name the page content refers to
};
