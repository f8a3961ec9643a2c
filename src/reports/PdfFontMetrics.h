// The metrics the report PDF export writes for the three TrueType families
// it knows (Century Gothic, Arial Black, Arial Narrow): per family and style
// a widths text (the PDF /Widths array of the codes 30 to 255), a font
// descriptor text and the file name of the font program to embed. They are
// constants, so no font is opened to write these families; the widths of the
// codes 36 to 255 come from free faces of near metrics
// (tools/make_pdf_font_widths.cpp, PdfFontWidths.inc).
#pragma once

#include "fw/String.h"

namespace PdfFontMetrics {

// "/Subtype /TrueType /FirstChar 30 /LastChar 255", shared by every style.
extern const char* const kFontData;

// The family in its own spelling for a name of one of the three families
// (case ignored); "" for any other name.
fw::String Family(const fw::String& name);

struct Style {
  const fw::String& widths;
  const fw::String& descriptor;
  const char* fileName;  // "" when the style has no font file
};

// The texts of a family (as Family gives it) and style; the regular Arial
// Narrow texts for a name that is none of the three.
Style StyleOf(const fw::String& family, bool bold, bool italic);

// Widths text n (1 to 9): "[" 226 whole numbers " ]".
const fw::String& WidthsText(int n);

}  // namespace PdfFontMetrics
