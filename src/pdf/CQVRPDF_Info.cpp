#include "pdf/CQVRPDF_Info.h"

#include "common/DateTexts.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Text.h"
#include "pdf/CQVRPDF_File.h"

CQVRPDF_Info::CQVRPDF_Info(CQVRPDF_File& file) { file.AppendBody(this); }

std::string CQVRPDF_Info::DateText() {
  fw::Ref<fw::Date> now = fw::New<fw::Date>();
  std::string t = fw::ReplaceAll(DateToCompactText(now), " ", "").Utf8();
  t += fw::Format(now->GMTOffset(), "+00\\'\\0\\0\\'").Utf8();
  return t;
}

void CQVRPDF_Info::Event_getData(PdfOutput& stream) {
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
