/*
 * Keeps a settings store in a byte buffer. Loading decodes the bytes, cuts them into lines and
 * passes each to ReadLine, with `section` carrying the current header along; saving turns the
 * store into lines and replaces the buffer. Encoding and line ends follow WindowsANSI() both ways,
 * so a save and the load that reads it need the same mode.
 */
#include "controls/CSettingsStream.h"

#include <vector>

#include "common/TextConversions.h"
#include "fw/Encoding.h"
#include "fw/Text.h"

CSettingsStream::CSettingsStream() = default;

CSettingsStream::~CSettingsStream() = default;

bool CSettingsStream::Item_Init() { return Stream_Load(stream_); }

bool CSettingsStream::Stream_Load(const fw::Bytes& bytes) {
  const fw::Encoding enc = WindowsANSI() ? fw::Encodings::WindowsANSI : fw::Encodings::MacRoman;
  const fw::String text = enc.Decode(bytes);
  if (fw::Trim(text).IsEmpty()) return false;
  std::vector<fw::String> lines;
  if (WindowsANSI()) {
    lines = SplitLines(text);
  } else {
    const std::string& s = text.Utf8();
    std::size_t start = 0;
    // With <= a text that ends in LF yields one more, empty line: "a=1\n" gives "a=1" and "".
    while (start <= s.size()) {
      std::size_t end = s.find('\n', start);
      if (end == std::string::npos) end = s.size();
      // A CR before the LF is the rest of a CR LF line end: dropped.
      const std::size_t stop = end > start && s[end - 1] == '\r' ? end - 1 : end;
      lines.emplace_back(s.substr(start, stop - start));
      start = end + 1;
    }
  }
  fw::String section;
  for (const fw::String& line : lines) ReadLine(line, section);
  ReadDone();
  SetIsModified(false);
  return true;
}

int CSettingsStream::Item_SaveAll() {
  lastError_ = fw::String();
  Init();  // an unloaded store must not drop the text it was given
  std::vector<fw::String> lines;
  int items = 0;
  WriteLines(lines, true, items, WindowsANSI() ? LineBreaks::CRLFOnly : LineBreaks::LFOnly);
  if (WindowsANSI())
    stream_ = fw::Encodings::WindowsANSI.Encode(JoinLinesCRLF(lines));
  else
    stream_ = fw::Encodings::MacRoman.Encode(JoinLines(lines));
  SetIsModified(false);
  return items;
}
