#include "controls/ListboxToTabText.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "runtime/MessageBox.h"
#include "fw/BinaryStream.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/Text.h"

namespace {
// A signed number as a spreadsheet reads one: digits with "." and ","
// between them ("-12,50", "+1.234,5"), perhaps an exponent ("-1e5").
bool ReadsAsNumber(const std::string& s) {
  std::size_t i = s[0] == '+' || s[0] == '-' ? 1 : 0;
  bool digit = false;
  for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == ','); ++i)
    digit = digit || std::isdigit(static_cast<unsigned char>(s[i]));
  if (!digit) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == start) return false;
  }
  return i == s.size();
}

// Field and line separators inside a cell would split the table. A cell
// that begins with "=", "+", "-" or "@" and is no number would run as a
// formula in a spreadsheet: an apostrophe before it keeps it a text.
fw::String CellText(const fw::String& text) {
  std::string s = text.Utf8();
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  if (!s.empty() && (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@') && !ReadsAsNumber(s))
    s.insert(0, 1, '\'');
  return fw::String(s);
}
}  // namespace

fw::String ListboxTabText(const fw::Listbox& list, int first) {
  const int from = std::max(0, first);
  std::string out;
  if (list.HasHeading()) {
    for (int c = from; c < list.ColumnCount(); ++c) out += CellText(list.Heading(c)).Utf8() + "\t";
    out += "\r";
  }
  for (int r = 0; r < list.ListCount(); ++r) {
    for (int c = from; c < list.ColumnCount(); ++c) out += CellText(list.Cell(r, c)).Utf8() + "\t";
    out += "\r";
  }
  return fw::String(out);
}

bool ListboxToTabText(const fw::Listbox& list, const fw::Ref<fw::FolderItem>& file, int first) {
  if (!file) return true;
  const fw::String text = ListboxTabText(list, first);
  fw::Ref<fw::BinaryStream> out = file->CreateBinaryFile("excel");
  bool ok = out && out->Write(text.Utf8());
  if (out) ok = out->Close() && ok;
  if (!ok)
    ShowErrorBox("Die Tabelle konnte nicht gespeichert werden.",
                 "Die Datei \"" + file->Name() + "\" lässt sich nicht anlegen oder schreiben.");
  return ok;
}
