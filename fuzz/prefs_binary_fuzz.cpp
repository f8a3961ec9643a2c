// Binary property lists as the preferences read and save them: the depth
// check and the converter must not crash on any bytes, and a document that
// loads must save to the binary form and load back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_common.h"
#include "fw/PropertyListConverter.h"
#include "fw/Ref.h"
#include "prefs/plistDict.h"
#include "prefs/plistXml.h"

namespace {

std::string Document(const std::vector<fw::String>& headers, const plistDict& root) {
  std::string out;
  for (const fw::String& line : headers) out += line.Utf8() + "\n";
  plistWriter::Write(root, 1, out);
  out += "</dict>\n</plist>\n";
  return out;
}

// Binary bytes to the document the store would hold; false when refused.
bool Load(std::string_view binary, std::string* document) {
  fw::Bytes xml;
  fw::String why;
  if (!fw::PropertyListConverter::BinaryToXml(binary, &xml, &why, plistReader::kMaxDepth)) return false;
  fw::Ref<plistDict> root = fw::New<plistDict>();
  std::vector<fw::String> headers;
  if (!plistReader::Parse(xml, *root, headers, &why, true)) return false;
  *document = Document(headers, *root);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (!fw::PropertyListConverter::IsBinary(bytes)) return 0;
  std::string first;
  if (!Load(bytes, &first)) return 0;
  // Saving: the document goes back to the binary form, and that loads.
  std::string previous = first;
  for (int round = 0; round < 2; ++round) {
    fw::Bytes binary;
    fw::String why;
    if (!fw::PropertyListConverter::XmlToBinary(plistWriter::ForBinary(previous), &binary, &why))
      zov_fuzz::Fail("a loaded document cannot be saved binary", why.Utf8() + "\n" + previous);
    std::string next;
    if (!Load(binary, &next)) zov_fuzz::Fail("a saved binary document does not load", previous);
    // The first save may normalise what the converter writes (numbers,
    // dates); from then on the document stays as it is.
    if (round == 1 && next != previous) zov_fuzz::Fail("a saved document loads changed", previous + "\n----\n" + next);
    previous = next;
  }
  return 0;
}
