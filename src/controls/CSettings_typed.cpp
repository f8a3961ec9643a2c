// CSettings: the typed accessors on top of the text items.
#include <string>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/TextConversions.h"
#include "controls/CSettings.h"
#include "fw/Date.h"
#include "fw/Text.h"

// An item has to fit on one line, so a line end becomes the six characters %0D%0A: "a\nb" is
// stored as "a%0D%0Ab". The marker does not record which kind of line end it replaced;
// DecodeLineBreaks turns it into a single LF.
fw::String CSettings::EncodeLineBreaks(const fw::String& text) {
  return fw::ReplaceLineEndings(text, "%0D%0A");
}

fw::String CSettings::DecodeLineBreaks(const fw::String& text) { return fw::ReplaceAll(text, "%0D%0A", "\n"); }

// --- Int32 -------------------------------------------------------------------

std::int32_t CSettings::AsInteger(const fw::String& path) { return TextToInt(AsString(path)); }

void CSettings::SetAsInteger(const fw::String& path, std::int32_t value) { SetAsString(path, IntToText(value)); }

// The text is fetched with an empty default, so empty text stands for "no value": `def` comes back
// for a key without text as well as for a missing one. A stored "0" is not empty and gives 0,
// whatever `def` is.
std::int32_t CSettings::AsInteger_ByNames(const fw::String& section, const fw::String& key, std::int32_t def) {
  fw::String t = AsString_ByNames(section, key, fw::String());
  return t.IsEmpty() ? def : TextToInt(t);
}

void CSettings::SetAsInteger_ByNames(const fw::String& section, const fw::String& key, std::int32_t value) {
  SetAsString_ByNames(section, key, IntToText(value));
}

// --- Double ------------------------------------------------------------------

double CSettings::AsDouble(const fw::String& path) { return TextToDouble(AsString(path)); }

void CSettings::SetAsDouble(const fw::String& path, double value) { SetAsString(path, DoubleToText(value)); }

// `def` is returned as the number it is, never turned into text and back, so it loses no digits on
// the way.
double CSettings::AsDouble_ByNames(const fw::String& section, const fw::String& key, double def) {
  fw::String t = AsString_ByNames(section, key, fw::String());
  return t.IsEmpty() ? def : TextToDouble(t);
}

void CSettings::SetAsDouble_ByNames(const fw::String& section, const fw::String& key, double value) {
  SetAsString_ByNames(section, key, DoubleToText(value));
}

// The value stays a double throughout; nothing is narrowed to single precision, and both names
// reach the same item.
double CSettings::AsFloat(const fw::String& path) { return AsDouble(path); }

void CSettings::SetAsFloat(const fw::String& path, double value) { SetAsDouble(path, value); }

// --- Boolean -----------------------------------------------------------------

bool CSettings::AsBoolean(const fw::String& path) { return TextToBoolean(AsString(path)); }

void CSettings::SetAsBoolean(const fw::String& path, bool value) { SetAsString(path, BooleanToText(value)); }

// An item with empty text does not count as false: with `def` true the answer is true.
bool CSettings::AsBoolean_ByNames(const fw::String& section, const fw::String& key, bool def) {
  fw::String t = AsString_ByNames(section, key, fw::String());
  return t.IsEmpty() ? def : TextToBoolean(t);
}

void CSettings::SetAsBoolean_ByNames(const fw::String& section, const fw::String& key, bool value) {
  SetAsString_ByNames(section, key, BooleanToText(value));
}

// --- Color -------------------------------------------------------------------

fw::Color CSettings::AsColor(const fw::String& path) { return HexToColor(AsString(path)); }

void CSettings::SetAsColor(const fw::String& path, fw::Color value) { SetAsString(path, ColorToHex(value)); }

// Text that is present goes to HexToColor even when it is no colour; `def` covers only empty text.
fw::Color CSettings::AsColor_ByNames(const fw::String& section, const fw::String& key, fw::Color def) {
  fw::String t = AsString_ByNames(section, key, fw::String());
  return t.IsEmpty() ? def : HexToColor(t);
}

void CSettings::SetAsColor_ByNames(const fw::String& section, const fw::String& key, fw::Color value) {
  SetAsString_ByNames(section, key, ColorToHex(value));
}

// --- Date --------------------------------------------------------------------

fw::Ref<fw::Date> CSettings::AsDateTime(const fw::String& path) { return CompactTextToDate(AsString(path)); }

void CSettings::SetAsDateTime(const fw::String& path, const fw::Ref<fw::Date>& value) {
  SetAsString(path, DateToCompactText(value));
}

// Without text the caller gets the very object passed as `def`, not a copy, so changing the
// returned date changes the default too.
fw::Ref<fw::Date> CSettings::AsDateTime_ByNames(const fw::String& section, const fw::String& key,
                                                const fw::Ref<fw::Date>& def) {
  fw::String t = AsString_ByNames(section, key, fw::String());
  return t.IsEmpty() ? def : CompactTextToDate(t);
}

void CSettings::SetAsDateTime_ByNames(const fw::String& section, const fw::String& key,
                                      const fw::Ref<fw::Date>& value) {
  SetAsString_ByNames(section, key, DateToCompactText(value));
}

// --- multi-line text -----------------------------------------------------------

fw::String CSettings::AsText(const fw::String& path) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return fw::String();
  return AsText_ByNames(section, key, def);
}

// Decode also yields the default named in the path, but a write has no use for it. A path that
// Decode rejects stores nothing, and the caller is not told.
void CSettings::SetAsText(const fw::String& path, const fw::String& value) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return;
  SetAsText_ByNames(section, key, value);
}

// The default is decoded along with stored text, so a default of "a%0D%0Ab" comes back as two
// lines. That lets a path, itself a single line, carry a default of several lines.
fw::String CSettings::AsText_ByNames(const fw::String& section, const fw::String& key, const fw::String& def) {
  return DecodeLineBreaks(AsString_ByNames(section, key, def));
}

void CSettings::SetAsText_ByNames(const fw::String& section, const fw::String& key, const fw::String& value) {
  SetAsString_ByNames(section, key, EncodeLineBreaks(value));
}

// --- RTF ---------------------------------------------------------------------

fw::String CSettings::AsRTF(const fw::String& path) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return fw::String();
  return AsRTF_ByNames(section, key, def);
}

// As in SetAsText, a path that Decode rejects is dropped without a report.
void CSettings::SetAsRTF(const fw::String& path, const fw::String& value) {
  fw::String section, key, def;
  if (!Decode(path, section, key, def)) return;
  SetAsRTF_ByNames(section, key, value);
}

// No decoding here: the setter removes line breaks instead of encoding them, so a literal %0D%0A
// in the RTF stays as it is.
fw::String CSettings::AsRTF_ByNames(const fw::String& section, const fw::String& key, const fw::String& def) {
  return AsString_ByNames(section, key, def);
}

// NUL, CR and LF are left out so that the RTF fits on one line: "{\rtf1\r\n\b x}" is stored as
// "{\rtf1\b x}". Going byte by byte cannot damage other characters, since each byte of a
// multi-byte UTF-8 character is 0x80 or higher. The reserved length is an upper bound because
// bytes are only dropped.
void CSettings::SetAsRTF_ByNames(const fw::String& section, const fw::String& key, const fw::String& value) {
  std::string s;
  s.reserve(value.ByteLength());
  for (char c : value.Utf8())
    if (c != '\0' && c != '\r' && c != '\n') s += c;
  SetAsString_ByNames(section, key, fw::String(s));
}
