// The preferences reader on any bytes: it must not crash, and whatever it
// accepts must be written (in the byte form the file came in, as a save
// does) and read back to the same document.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_common.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fw::Ref<plistDict> root = fw::New<plistDict>();
  std::vector<fw::String> headers;
  fw::String why;
  plistTextForm form;
  if (!plistReader::Parse(bytes, *root, headers, &why, false, &form)) return 0;
  const std::string first = Document(headers, *root);
  const std::string saved = plistWriter::Encode(first, form);
  fw::Ref<plistDict> back = fw::New<plistDict>();
  std::vector<fw::String> backHeaders;
  if (!plistReader::Parse(saved, *back, backHeaders, &why, false, nullptr))
    zov_fuzz::Fail("a written document does not read back", why.Utf8() + "\n" + first);
  const std::string second = Document(backHeaders, *back);
  if (second != first) zov_fuzz::Fail("a written document reads back changed", first + "\n----\n" + second);
  return 0;
}
