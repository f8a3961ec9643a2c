// CQVRPDF_Info: the document information dictionary. Both dates are the
// moment of writing, with the zone offset in hours and minutes ("+02'00'",
// "+05'30'").
#pragma once

#include "fw/String.h"
#include "pdf/CQVRPDF_Body.h"

class CQVRPDF_Info : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_Info(CQVRPDF_File& file);

  fw::String Info_Producer, Info_Author, Info_Creator, Info_Keywords, Info_Title, Info_Subject;

  // "D:" follows in the file: yyyyMMddHHmmss (yyyyMMdd at midnight) and the
  // zone, from the clock now.
  static std::string DateText();

 protected:
  void Event_getData(PdfOutput& stream) override;
};
