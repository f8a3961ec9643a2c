// Filling combo boxes, popup menus and lists from the application's database
// connection (ZOVShared::DataDB), and two small row routines.
//
// Table and column names given here are quoted and written table-qualified
// ("Docs"."Etikett"), so a name that is not one of the database's own tables
// or columns fails as a database error and never turns into a value or into
// SQL. Values are always bound. Clauses and whole statements are the
// program's own text and are passed as given.
//
// Failures: a failing query shows the database error box
// (ZOVShared::DisplaydatabaseError, with rollback) and leaves the control
// unchanged (LoadListboxData: empty, visible and disabled). Any other
// failure shows the error box with the routine's message ("Error on
// cboload!" ...). A nil list given to LoadListboxData throws.
#pragma once

#include <vector>

#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {
class ComboBox;
class Listbox;
class PopupMenu;
}  // namespace fw

// The combo box gets the defaults (split at ",", in order) and then every
// distinct non-empty value of table.column that is not one of the defaults
// (compared whole, ignoring case) and does not begin with "***".
void LoadComboDistinct(fw::ComboBox* combo, const fw::String& column, const fw::String& table,
                       const fw::String& defaults);
// The combo box gets the first column of each row of the statement (values
// bound in order) whose trimmed text is not empty.
void LoadComboSQL(const fw::String& statement, fw::ComboBox* combo,
                  const std::vector<fw::Variant>& values = {});
// The popup gets the distinct non-empty values of table.column; with
// addEmptyRow an empty row is added at the end and selected (only when the
// query gave rows).
void LoadPopupDistinct(fw::PopupMenu* popup, const fw::String& column, const fw::String& table,
                       bool addEmptyRow);
// The list gets the rows of the table: all columns, or the given
// comma-separated ones; only the rows whose RefID is documentRef (bound as
// text) when it is given and clause is empty; clause is appended as given.
// With firstColumnCheckBox column 0 is an unchecked box and the fields start
// at column 1. The list is sorted by its sort column and shown enabled;
// without rows it is shown disabled. Nothing happens for an empty table.
void LoadListboxData(const fw::String& table, const fw::String& columns, fw::Listbox* list,
                     const fw::String& documentRef, bool firstColumnCheckBox, const fw::String& clause);
// Exchanges the cells of two rows in every column but 0; nothing for nil or
// rows out of range.
void SwapListboxRows(fw::Listbox* list, int rowA, int rowB);
// Selects the first row equal to text (case ignored), else none.
void SelectPopupText(fw::PopupMenu* popup, const fw::String& text);
