/*
 * Writes the objects that stand behind a TrueType font: metrics and flags, the embedded program
 * and a separate widths array. Each registers itself with the file in its constructor and produces
 * its text only when the document is written. Descriptor and program rely on the font having been
 * written first, since that sets their unused flags and the final fontName.
 */
#include "pdf/CQVRPDF_FontDescriptor.h"

#include "fw/BinaryStream.h"
#include "fw/Exceptions.h"
#include "fw/FolderItem.h"
#include "pdf/CQVRPDF_File.h"

CQVRPDF_FontDescriptor::CQVRPDF_FontDescriptor(CQVRPDF_File& file) {
  file.AppendBody(this);
  type = "/FontDescriptor ";
}

// Each flag has a bit of its own, so adding works like a bitwise or: serif, italic and not
// symbolic gives 2 + 32 + 64 = 98.
std::string CQVRPDF_FontDescriptor::constructFlags() const {
  long flags = 0;
  if (isFixedPitch) flags += 1;
  if (isSerif) flags += 2;
  flags += isSymbolic ? 4 : 32;
  if (isScript) flags += 8;
  if (isItalic) flags += 64;
  if (isAllCap) flags += 65536;
  if (isSmallCap) flags += 131072;
  if (isForceBold) flags += 262144;
  return PDF_Int(flags);
}

void CQVRPDF_FontDescriptor::Event_getData(PdfOutput& stream) {
  if (unused) {
    stream.Write("null");
    return;
  }
  if (!fontBBox) throw fw::NilObjectException("font descriptor without bounding box");
  std::string t = "<< \r\n/Type  /FontDescriptor\r\n";
  if (FontFile)
    t += std::string(fontName == "Arial Black,Italic" ? "/FontFile " : "/FontFile2 ") +
         FontFile->indirectReference() + "\r\n";
  t += "/FontName /" + PDF_EscapeName(fontName.Utf8()) + "\r\n";
  if (!fontFamily.IsEmpty()) t += "/FontFamily (" + PDF_EscapeString(fontFamily.Utf8()) + ")\r\n";
  t += "/Flags " + constructFlags() + "\r\n";
  t += "/FontBBox " + fontBBox->dataStream() + "\r\n";
  t += "/MissingWidth " + PDF_FormatNumber(missingWidths) + "\r\n";
  t += "/StemV " + PDF_FormatNumber(stemV) + "\r\n";
  t += "/CapHeight " + PDF_FormatNumber(capHeight) + "\r\n";
  if (xHeight != 0) t += "/XHeight " + PDF_FormatNumber(xHeight) + "\r\n";
  t += "/Ascent " + PDF_FormatNumber(ascent) + "\r\n";
  t += "/Descent " + PDF_FormatNumber(descent) + "\r\n";
  t += "/Leading " + PDF_FormatNumber(leading) + "\r\n";
  t += "/MaxWidth " + PDF_FormatNumber(maxWidth) + "\r\n";
  t += "/AvgWidth " + PDF_FormatNumber(avgWidth) + "\r\n";
  t += "/ItalicAngle " + PDF_FormatNumber(italicAngle) + "\r\n";
  t += "/FontWeight " + PDF_FormatNumber(fontWeight) + "\r\n";
  // setDescriptor leaves this empty when its text lacks the key.
  if (fontStretch.empty()) fontStretch = "/Normal";
  t += "/FontStretch " + fontStretch + "\r\n";
  t += " >>";
  stream.Write(PDF_Encode(t));
}

void CQVRPDF_FontDescriptor::Event_freeObject() {
  // The box is owned and destroyed here, so the metrics cannot be written again until a new one is
  // set; the font file is only let go of.
  fontBBox.reset();
  FontFile = nullptr;
}

CQVRPDF_FontFile::CQVRPDF_FontFile(CQVRPDF_File& file) { file.AppendBody(this); }

void CQVRPDF_FontFile::Event_getData(PdfOutput& stream) {
  if (unused) {
    stream.Write("null");
    return;
  }
  fw::Bytes program;
  if (!FilePath.IsEmpty()) {
    // The path is first opened here, so the file must still exist when the document is written.
    fw::FolderItem f(FilePath);
    if (f.Exists() && !f.Directory())
      if (fw::Ref<fw::BinaryStream> in = fw::BinaryStream::Open(f, false)) {
        program = in->Read(static_cast<int>(in->Length()));
        in->Close();
      }
  }
  fw::Bytes z = PDF_Deflate(program);
  std::string t;
  // /Length counts the bytes as stored, /Length1 those of the plain program: 1000 bytes packed
  // into 600 give 600 and 1000. If packing yields nothing, the program goes in raw and without
  // /Filter.
  if (!z.empty())
    t = "<< /Length " + PDF_Int(static_cast<long long>(z.size())) + "/Filter /FlateDecode  /Length1 " +
        PDF_Int(static_cast<long long>(program.size())) + " >>";
  else
    t = "<< /Length " + PDF_Int(static_cast<long long>(program.size())) + " /Length1 " +
        PDF_Int(static_cast<long long>(program.size())) + " >>";
  t += " stream\r\n";
  t += z.empty() ? program : z;
  // The line break before endstream is not counted in /Length.
  t += "\r\nendstream\r\n";
  stream.Write(t);
}

CQVRPDF_FontWidths::CQVRPDF_FontWidths(CQVRPDF_File& file) { file.AppendBody(this); }

void CQVRPDF_FontWidths::Event_getData(PdfOutput& stream) {
  std::string t = "[";
  for (float w : widths) t += PDF_FormatNumber(w) + " ";
  t += "]";
  stream.Write(t);
}
