// Form binding: loads a table row into the controls of a form and saves
// them back, by each control's data-field code.
//
// Data-field code (the control's DataField): the column name followed by a
// two-character group code - "01" `Docs`, "02" `Artikel`, "03" `Clients`
// ("00", the firm's row, is left to the settings dialog). "Nummer01" binds
// Docs.Nummer. A one-character group code gets a "0" in front ("2" = "02").
//
// Control kinds (tested in this order, so a ComboBox is never taken for the
// PopupMenu it derives from):
//   TextField, TextArea  cleared to "", loaded and saved as text
//   ComboBox             as text; ClearForm refills the boxes of the value
//                        lists (cboLand, cboAnrede, cboGrund, ...)
//   PopupMenu            loaded by selecting the row of that text (none when
//                        no row has it), saved as the selected row's text
//   CheckBox             saved through the Boolean setter (mixed = true);
//                        loaded checked only for the text "true" (any case),
//                        which is how the connection reads a stored true
//   ImageWellex          cleared with DelPicture, loaded from the column's
//                        picture data, saved as the picture it was given
//                        (never the scaled copy it shows)
//   Label                only cleared, and only when its name ends in "ID"
// Anything else is left alone. Names and "true" compare ignoring case.
//
// All statements run on ZOVShared::DataDB with the row ID bound and table
// and column names quoted. Errors are shown (DisplaydatabaseError with
// rollback, or the messages named below). Main thread only.
#pragma once

#include "fw/String.h"

namespace fw {
class ContainerControl;
class RectControl;
class Window;
}  // namespace fw

// The control's group code: the last two characters of its DataField for
// the bound kinds above, "" for an empty code and for any other kind.
fw::String BoundFieldGroup(const fw::RectControl& control);

// Empties the controls of `group` ("" = every control of the form, bound or
// not) as listed above.
void ClearForm(const fw::String& group, fw::Window& form);
void ClearForm(const fw::String& group, fw::ContainerControl& form);
// ClearForm that leaves the rows of the value-list boxes as they are (their
// text is cleared): for a form built a moment ago, whose lists are still
// empty, when the lists can wait. FillEmptyValueLists then fills the
// value-list boxes that have no rows, as ClearForm would.
void ClearFormLeavingValueLists(const fw::String& group, fw::ContainerControl& form);
void FillEmptyValueLists(fw::ContainerControl& form);

// What the controls of `group` would save, as one text: equal texts mean
// that a save would store the same values (a page's changes are told by
// comparing it with the text taken when the page was shown).
fw::String FormValues(const fw::String& group, fw::ContainerControl& form);

// Puts the row of `table` whose ID is rowID (blanks trimmed) into the
// controls of `group`. An empty ID or a missing row clears the group and
// gives false. Controls are not cleared first: a popup without a matching
// row loses its selection, a well whose column holds no picture keeps its
// picture. A control naming a column the table lacks shows "Fehlender
// Ausdruck! bzw. Falsches Feld im Autoloadbereich" and the others still
// load (true). A failing select is shown and gives false.
bool AutoLoadForm(const fw::String& group, const fw::String& table, const fw::String& rowID, fw::Window& form);
bool AutoLoadForm(const fw::String& group, const fw::String& table, const fw::String& rowID,
                  fw::ContainerControl& form);

// Saves the controls of `group` into the row of `table` whose ID is rowID,
// or, when rowID is empty after trimming, inserts a new row. Either way the
// change is committed (CheckDBError). Returns the ID of the saved row as
// text - for an insert the new row's ID, which the caller must keep (in its
// ID label) so that the next save updates that row instead of inserting
// again - or "" when nothing was saved: a database error (shown with
// rollback), a row that no longer exists, or a code naming a column the
// table lacks ("Ausnahmefehler!! in der Automatischen Speicherroutine").
// Columns no control names keep their values (on insert, the defaults).
fw::String AutoSaveForm(const fw::String& group, const fw::String& table, const fw::String& rowID,
                        fw::Window& form);
fw::String AutoSaveForm(const fw::String& group, const fw::String& table, const fw::String& rowID,
                        fw::ContainerControl& form);
