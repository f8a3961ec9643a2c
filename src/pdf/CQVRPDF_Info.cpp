/*
 * Writes the document's descriptive texts and its two dates as a PDF dictionary. The texts are
 * plain public fields read only at writing time, so they can be set until then.
 */
#include "pdf/CQVRPDF_Info.h"

#include <cmath>
#include <cstdio>

#include "common/DateTexts.h"
#include "fw/Date.h"
#include "fw/Text.h"
#include "pdf/CQVRPDF_File.h"

CQVRPDF_Info::CQVRPDF_Info(CQVRPDF_File& file) { file.AppendBody(this); }

std::string CQVRPDF_Info::DateText() {
  fw::Ref<fw::Date> now = fw::New<fw::Date>();
  std::string t = fw::ReplaceAll(DateToCompactText(now), " ", "").Utf8();
  // The zone's offset in hours and minutes: +05'30' for India, -03'30'
  // for Newfoundland in winter, +01'00' for Central Europe.
  long long minutes = std::llround(now->GMTOffset() * 60.0);
  // The sign is taken off before the split, since -210 / 60 and -210 % 60 are both negative; 210
  // gives 3 and 30, printed as -03'30'.
  const char sign = minutes < 0 ? '-' : '+';
  if (minutes < 0) minutes = -minutes;
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02lld'%02lld'", sign, minutes / 60, minutes % 60);
  return t + zone;
}

void CQVRPDF_Info::Event_getData(PdfOutput& stream) {
  // Read once, so that both dates agree even if the clock ticks during writing.
  const std::string date = DateText();
  auto s = [](const fw::String& v) { return PDF_EscapeString(v.Utf8()); };
  std::string t = "<< \r\n";
  t += "/Producer (" + s(Info_Producer) + ")\r\n";
  t += "/Author (" + s(Info_Author) + ")\r\n";
  t += "/CreationDate (D:" + date + ")\r\n";
  t += "/Creator (" + s(Info_Creator) + ")\r\n";
  t += "/Keywords (" + s(Info_Keywords) + ")\r\n";
  t += "/Subject (" + s(Info_Subject) + ")\r\n";
  t += "/Title (" + s(Info_Title) + ")\r\n";
  t += "/ModDate (D:" + date + ")\r\n";
  t += " >>";
  stream.Write(PDF_Encode(t));
}
