#include "controls/ListboxToTabText.h"

#include <algorithm>

#include "runtime/MessageBox.h"
#include "fw/BinaryStream.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/Text.h"

namespace {
// Field and line separators inside a cell would split the table.
fw::String CellText(const fw::String& text) {
  std::string s = text.Utf8();
  std::replace_if(s.begin(), s.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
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
