// Reading parts of an uncompressed PDF file the program wrote: an object's
// text, a stream's bytes, the content stream of each page in page order, and
// the decoded stream of an object through qpdf.
#pragma once

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunTool.h"

namespace support {

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// From "N 0 obj " to its "endobj"; "" when there is none.
inline std::string PdfObject(const std::string& pdf, int number) {
  const std::string head = "\r\n" + std::to_string(number) + " 0 obj ";
  std::size_t at = pdf.find(head);
  if (at == std::string::npos) return {};
  at += 2;
  const std::size_t end = pdf.find("endobj", at);
  return pdf.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The raw bytes between "stream" CR LF and CR LF "endstream" of object N.
inline std::string PdfStream(const std::string& pdf, int number) {
  const std::string obj = PdfObject(pdf, number);
  const std::size_t start = obj.find("stream\r\n");
  const std::size_t end = obj.rfind("\r\nendstream");
  if (start == std::string::npos || end == std::string::npos || end < start + 8) return {};
  return obj.substr(start + 8, end - start - 8);
}

// The numbers of the objects a key refers to ("/Contents", "/FontFile2"), in file order.
inline std::vector<int> PdfReferences(const std::string& pdf, const std::string& key) {
  std::vector<int> out;
  const std::regex re(key + R"(\s*(\d+) 0 R)");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(std::stoi((*it)[1]));
  return out;
}

// Each page's content stream (uncompressed files), in page order.
inline std::vector<std::string> PdfPageContents(const std::string& pdf) {
  std::vector<std::string> out;
  for (int n : PdfReferences(pdf, "/Contents")) out.push_back(PdfStream(pdf, n));
  return out;
}

// Object N's stream decoded by qpdf; "" when qpdf fails.
inline std::string PdfDecodedStream(const std::string& path, int number) {
  auto out = testsupport::RunTool({"qpdf", "--show-object=" + std::to_string(number), "--filtered-stream-data", path});
  return out ? *out : std::string();
}

// qpdf --check passes without warnings.
inline bool QpdfCheckPasses(const std::string& path) {
  auto out = testsupport::RunTool({"qpdf", "--check", path});
  return out && out->find("No syntax or stream encoding errors found") != std::string::npos &&
         out->find("WARNING") == std::string::npos;
}

}  // namespace support
