// ListboxToTabText: writes a Listbox as tab-separated text that spreadsheet
// programs open as a table. Columns from `first` on; the heading line (when
// the list shows headings) and then one line per row. Each cell is followed
// by a Tab and each line ends with CR (no LF), the last one included. Texts
// are UTF-8 as they are, except that a Tab, CR or LF inside a cell becomes a
// blank so it cannot break the table, and a cell (or heading) beginning with
// "=", "+", "-" or "@" that does not read as a number ("-12,50") gets an
// apostrophe before it, so a spreadsheet shows it as text instead of running
// it as a formula.
//
// The file is replaced as a whole (written beside it and renamed). A nil file
// does nothing. When the file cannot be created or written the user is told
// in an error box, and false is returned.
#pragma once

#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {
class FolderItem;
class Listbox;
}  // namespace fw

bool ListboxToTabText(const fw::Listbox& list, const fw::Ref<fw::FolderItem>& file, int first);
// The bytes that would be written.
fw::String ListboxTabText(const fw::Listbox& list, int first);
