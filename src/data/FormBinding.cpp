/*
 * Moves values between the controls of a form and one table row, matching each control to a column
 * through its data-field code. The public functions gather the form's controls into a plain list,
 * and the helpers clear, load or save that list without knowing whether it came from a window or a
 * container. Saving and comparing share SavedValue, so FormValues reports the same values that
 * UpdateRow and InsertRow write. Loading and saving both go through the connection in
 * ZOVShared::DataDB, and a save ends with a commit or a rollback there.
 */
#include "data/FormBinding.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "data/DatabaseRoutines.h"
#include "data/DatabaseSchema.h"
#include "controls/ImageWellex.h"
#include "runtime/ZOVShared.h"
#include "common/ListFillers.h"
#include "runtime/MessageBox.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/ContainerControl.h"
#include "fw/DatabaseRecord.h"
#include "fw/Label.h"
#include "fw/MessageDialog.h"
#include "fw/PopupMenu.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"

namespace {

using Controls = std::vector<fw::RectControl*>;

// Takes the controls just as the window reports them; unlike the overload for containers below, it
// tests no parents.
Controls ControlsOf(fw::Window& form) {
  Controls out;
  for (int i = 0; i < form.ControlCount(); ++i) out.push_back(&form.Control(i));
  return out;
}

// The view's own controls: those of a container embedded in it (the central
// view's print preview with its chooser and zoom list) are that container's,
// not fields of the view, and are neither cleared, loaded nor saved with it.
Controls ControlsOf(fw::ContainerControl& form) {
  Controls out;
  for (fw::RectControl* c : form.AllControls()) {
    bool own = true;
    // The walk starts at the parent, so an embedded container itself stays in the list and only
    // what lies inside it is dropped. A parent that is no ContainerControl does not end the walk,
    // which goes on up to the form.
    for (const fw::RectControl* p = c->Parent(); p && p != &form; p = p->Parent()) {
      if (dynamic_cast<const fw::ContainerControl*>(p)) {
        own = false;
        break;
      }
    }
    if (own) out.push_back(c);
  }
  return out;
}

// "2" becomes "02", and "01" stays as it is. An empty group stays empty, which ClearControls reads
// as "every control".
fw::String NormalGroup(const fw::String& group) { return fw::Len(group) == 1 ? "0" + group : group; }

// The column a data-field code names: everything before the group code.
fw::String ColumnOf(const fw::RectControl& c) {
  // "Nummer01" has 8 characters, so the first 6 remain: "Nummer". Callers compare the group first;
  // a match with a two-character group shows that the code is long enough to cut.
  const fw::String& code = c.DataField();
  return fw::Left(code, fw::Len(code) - 2);
}

// The combo boxes whose rows ClearForm fills anew, in the order they are
// tested.
struct ValueList {
  const char* control;
  const char* column;
  const char* table;
  // Comma-separated entries handed to LoadComboDistinct along with column and table; "" for a box
  // that has no fixed entries.
  const char* defaults;
};
const ValueList kValueLists[] = {
    {"cboland", "Land", "Clients",
     "Italien,Deutschland,Österreich,Schweiz,Lichtenstein,Frankreich,Belgien,Niederlande,Spanien,Portugal,England,"
     "Slovakei,Tschechien,Ungarn,Polen,Ukraine"},
    {"cboanrede", "Anrede", "Clients", "Herr,Frau"},
    {"cbogrund", "Transportgrund", "Docs", "Verkauf,Reparatur,Storno"},
    {"cboartikelkat", "Categorie", "Artikel", ""},
    {"cboUndercategrie", "Categorie2", "Artikel", ""},
    {"cboLagerort", "Lagerort", "Artikel", ""},
    {"cbozahlart", "Zahlart", "Docs",
     "BAR,EC,Vorkasse,Paypal,Überweisung,Direktüberweisung,Einzug,Scheck,Nachname,VISA,Euro/Mastercard,Dinnersclub,"
     "Barclaycard,JCB Card,Kreditkarte,-,Finanzierung"},
    {"cbostatus", "Etikett", "Docs", "Wichtig,In Bearbeitung,Erledigt,Bezahlt,WARNUNG PRÜFEN,Händler"},
    {"cbobesteller", "Besteller", "Docs", ""},
    {"cbomitarbeiter", "Mitarbeiter", "Docs", ""},
};

// The value list a combo box of that name shows, or nullptr.
const ValueList* ValueListOf(const fw::RectControl& c) {
  for (const ValueList& v : kValueLists)
    if (c.Name() == v.control) return &v;
  return nullptr;
}

// The first cast that fits decides, so ComboBox has to stay ahead of PopupMenu. refillValueLists
// matters only for combo boxes named in kValueLists; other combo boxes just lose their text and
// keep their rows.
void ClearControl(fw::RectControl& c, bool refillValueLists) {
  if (auto* t = dynamic_cast<fw::TextField*>(&c)) {
    t->SetText("");
  } else if (auto* cb = dynamic_cast<fw::ComboBox*>(&c)) {
    cb->SetText("");
    if (const ValueList* v = refillValueLists ? ValueListOf(c) : nullptr)
      LoadComboDistinct(cb, v->column, v->table, v->defaults);
  } else if (auto* p = dynamic_cast<fw::PopupMenu*>(&c)) {
    // -1 selects no row; the rows themselves stay.
    p->SetListIndex(-1);
  } else if (auto* ch = dynamic_cast<fw::CheckBox*>(&c)) {
    ch->SetValue(false);
  } else if (auto* l = dynamic_cast<fw::Label*>(&c)) {
    if (fw::Right(c.Name(), 2) == "ID") l->SetText("");
  } else if (auto* w = dynamic_cast<ImageWellex*>(&c)) {
    w->DelPicture();
  } else if (auto* a = dynamic_cast<fw::TextArea*>(&c)) {
    a->SetText("");
  }
}

// With group "1" this clears the controls whose code ends in "01". With "" the group test is
// skipped, so controls without a code are cleared as well.
void ClearControls(const fw::String& group, const Controls& controls, bool refillValueLists = true) {
  fw::String g = NormalGroup(group);
  for (fw::RectControl* c : controls)
    if (g.IsEmpty() || BoundFieldGroup(*c) == g) ClearControl(*c, refillValueLists);
}

// Controls that load and save a value (labels and other kinds do not).
bool IsValueControl(const fw::RectControl& c) {
  // A label can carry a code of the group too, so the group test alone would let it through to the
  // column lookup. ComboBox needs no entry of its own, as it passes for the PopupMenu it derives
  // from.
  return c.IsA<fw::TextField>() || c.IsA<fw::CheckBox>() || c.IsA<fw::PopupMenu>() || c.IsA<fw::TextArea>() ||
         c.IsA<ImageWellex>();
}

void LoadControl(fw::RectControl& c, const fw::DatabaseField& f) {
  if (auto* t = dynamic_cast<fw::TextField*>(&c)) {
    t->SetText(f.StringValue());
  } else if (auto* ch = dynamic_cast<fw::CheckBox*>(&c)) {
    ch->SetValue(IsTrueText(f.StringValue()));
  } else if (auto* cb = dynamic_cast<fw::ComboBox*>(&c)) {
    // Sets the edit text directly, so a stored text that is missing from the box's rows still
    // shows. In the PopupMenu branch below it would be lost, as that one can only select an
    // existing row.
    cb->SetText(f.StringValue());
  } else if (auto* p = dynamic_cast<fw::PopupMenu*>(&c)) {
    SelectPopupText(p, f.StringValue());
  } else if (auto* a = dynamic_cast<fw::TextArea*>(&c)) {
    a->SetText(f.StringValue());
  } else if (auto* w = dynamic_cast<ImageWellex*>(&c)) {
    if (!f.IsNull()) w->LoadData(f.BlobValue());
  }
}

// Reads the whole row once, then looks up a column for each value control of the group. The result
// tells whether a row was found, not whether every control could be filled.
bool LoadControls(const fw::String& group, const fw::String& table, const fw::String& rowID,
                  const Controls& controls) {
  fw::String g = NormalGroup(group);
  if (fw::Trim(rowID).IsEmpty()) {
    // refillValueLists keeps its default here and for a missing row below, so both cases also fill
    // the value lists anew, as ClearForm does.
    ClearControls(g, controls);
    return false;
  }
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs =
      db.SQLSelect("SELECT * FROM " + fw::QuoteIdentifier(table) + " WHERE ID = ?", fw::Trim(rowID));
  if (!rs) {
    ZOVShared::DisplaydatabaseError(true);
    return false;
  }
  if (rs->EOF()) {
    rs->Close();
    ClearControls(g, controls);
    return false;
  }
  for (fw::RectControl* c : controls) {
    if (BoundFieldGroup(*c) != g || !IsValueControl(*c)) continue;
    // The try block sits inside the loop, so an exception on one field is shown and the remaining
    // controls still load.
    try {
      fw::Ref<fw::DatabaseField> f = rs->Field(ColumnOf(*c));
      if (!f) {
        ShowErrorBox("Fehlender Ausdruck! bzw. Falsches Feld im Autoloadbereich",
                     fw::String("Es könnte die falsche Datenbankversion sein (veraltet!)") + fw::EndOfLine + c->Name(),
                     nullptr);
        continue;
      }
      LoadControl(*c, *f);
    } catch (const std::exception&) {
      ShowErrorBox("Error on Editpage - Database Version Error!", "", nullptr);
    }
  }
  rs->Close();
  return true;
}

// What a control saves.
struct Saved {
  // None marks a control that saves nothing, such as a label, and callers skip it. The numbers of
  // the kinds (Text 1, Boolean 2, Picture 3) become part of the text that FormValues builds.
  enum Kind { None, Text, Boolean, Picture } kind = None;
  fw::String text;
  bool flag = false;
  // Empty when the well has no picture to save, which is then written as NULL.
  fw::Bytes data;
};

// Fills only the member that belongs to `kind`; the others keep their defaults. Callers must look
// at `kind` before they read a value.
Saved SavedValue(const fw::RectControl& c) {
  Saved s;
  if (auto* t = dynamic_cast<const fw::TextField*>(&c)) {
    s.kind = Saved::Text;
    s.text = t->Text();
  } else if (auto* ch = dynamic_cast<const fw::CheckBox*>(&c)) {
    s.kind = Saved::Boolean;
    s.flag = ch->State() != fw::CheckBox::Unchecked;  // mixed counts as ticked
  } else if (auto* p = dynamic_cast<const fw::PopupMenu*>(&c)) {
    // ComboBox overrides Text() with its edit text; a plain popup gives the
    // selected row's text ("" for none).
    s.kind = Saved::Text;
    s.text = p->Text();
  } else if (auto* a = dynamic_cast<const fw::TextArea*>(&c)) {
    s.kind = Saved::Text;
    s.text = a->Text();
  } else if (auto* w = dynamic_cast<const ImageWellex*>(&c)) {
    s.kind = Saved::Picture;
    s.data = w->SavedData();
  }
  return s;
}

const char* const kSaveException = "Ausnahmefehler!! in der Automatischen Speicherroutine";

// Opens the row as a record set, puts it into edit mode, sets one field per control and writes
// them together with Update. Returns the ID it was given, or "" on each path where the row was not
// saved.
fw::String UpdateRow(const fw::String& g, const fw::String& table, const fw::String& id, const Controls& controls) {
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM " + fw::QuoteIdentifier(table) + " WHERE ID = ?", id);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(true);
    return "";
  }
  if (rs->EOF()) {
    // Deleted meanwhile: saving must not write into any other row.
    ShowErrorBox("Der Datensatz existiert nicht mehr!", table + " ID " + id, nullptr);
    return "";
  }
  // Must come before the first field is set, since the fields below are changed within this edit.
  if (!rs->Edit()) {
    ZOVShared::DisplaydatabaseError(true);
    return "";
  }
  for (fw::RectControl* c : controls) {
    if (BoundFieldGroup(*c) != g) continue;
    Saved v = SavedValue(*c);
    if (v.kind == Saved::None) continue;
    fw::Ref<fw::DatabaseField> f = rs->Field(ColumnOf(*c));
    if (!f) {
      // Leaves before Update, so the fields already set for earlier controls are not written
      // either.
      fw::MsgBox(kSaveException);
      return "";
    }
    switch (v.kind) {
      case Saved::Text: f->SetStringValue(v.text); break;
      case Saved::Boolean: f->SetBooleanValue(v.flag); break;
      case Saved::Picture:
        // No picture is stored as NULL rather than as an empty blob. LoadControl depends on the
        // difference, because it hands only non-NULL data to the well.
        if (v.data.empty()) f->SetNull();
        else f->SetBlobValue(v.data);
        break;
      case Saved::None: break;
    }
  }
  rs->Update();
  // CheckDBError commits, so the ID goes back only after the change is really stored.
  return CheckDBError() ? id : fw::String();
}

// Collects the columns in a record and inserts them in one call. A control of kind None adds no
// column, so the table's default applies there.
fw::String InsertRow(const fw::String& g, const fw::String& table, const Controls& controls) {
  fw::DatabaseRecord rec;
  for (fw::RectControl* c : controls) {
    if (BoundFieldGroup(*c) != g) continue;
    Saved v = SavedValue(*c);
    fw::String column = ColumnOf(*c);
    switch (v.kind) {
      case Saved::Text: rec.SetColumn(column, v.text); break;
      case Saved::Boolean: rec.SetBooleanColumn(column, v.flag); break;
      case Saved::Picture:
        if (v.data.empty()) rec.SetNullColumn(column);
        else rec.SetBlobColumn(column, v.data);
        break;
      case Saved::None: break;
    }
  }
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  if (!db.InsertRecord(table, rec)) {
    ZOVShared::DisplaydatabaseError(true);
    return "";
  }
  // Read before the commit, which is another call on the connection.
  std::int64_t id = db.LastRowID();
  // A failing commit gives "" although the insert itself went through, so the caller never keeps
  // an ID whose row was not stored.
  if (!CheckDBError()) return "";
  return fw::String(std::to_string(id));
}

// The trimmed ID alone decides: " 17 " updates row 17, while "" or "  " inserts a new row.
fw::String SaveControls(const fw::String& group, const fw::String& table, const fw::String& rowID,
                        const Controls& controls) {
  fw::String g = NormalGroup(group);
  try {
    fw::String id = fw::Trim(rowID);
    if (!id.IsEmpty()) return UpdateRow(g, table, id, controls);
    return InsertRow(g, table, controls);
  } catch (const std::exception&) {
    // Undoes everything uncommitted on the shared connection, not just this form's row. It runs
    // before the message, so no transaction stays open while the box waits for the user.
    if (ZOVShared::DataDB) ZOVShared::DataDB->Rollback();
    fw::MsgBox(kSaveException);
    return "";
  }
}

}  // namespace

// TextEdit stands for both TextField and TextArea here. The DataField "Nummer01" gives "01", which
// callers compare with a group already brought to two characters by NormalGroup.
fw::String BoundFieldGroup(const fw::RectControl& control) {
  if (!control.IsA<fw::TextEdit>() && !control.IsA<fw::CheckBox>() && !control.IsA<fw::PopupMenu>() &&
      !control.IsA<fw::Label>() && !control.IsA<ImageWellex>())
    return "";
  return fw::Right(control.DataField(), 2);
}

void ClearForm(const fw::String& group, fw::Window& form) { ClearControls(group, ControlsOf(form)); }
void ClearForm(const fw::String& group, fw::ContainerControl& form) { ClearControls(group, ControlsOf(form)); }

void ClearFormLeavingValueLists(const fw::String& group, fw::ContainerControl& form) {
  ClearControls(group, ControlsOf(form), false);
}

// Looks at no group and leaves boxes that already have rows alone, so it can be called again. A
// list that comes out empty is tried anew on each call.
void FillEmptyValueLists(fw::ContainerControl& form) {
  for (fw::RectControl* c : ControlsOf(form)) {
    auto* cb = dynamic_cast<fw::ComboBox*>(c);
    const ValueList* v = cb && cb->ListCount() == 0 ? ValueListOf(*c) : nullptr;
    if (v) LoadComboDistinct(cb, v->column, v->table, v->defaults);
  }
}

// Writes one record per saving control: name, 0x1F, kind number, 0x1F, value, 0x1E. A text field
// named "a" holding "12" gives "a", "1" and "12" between those marks. The texts compare only
// between forms with the same controls in the same order.
fw::String FormValues(const fw::String& group, fw::ContainerControl& form) {
  const fw::String g = NormalGroup(group);
  std::string out;
  for (fw::RectControl* c : ControlsOf(form)) {
    if (BoundFieldGroup(*c) != g) continue;
    const Saved v = SavedValue(*c);
    if (v.kind == Saved::None) continue;
    out += c->Name().Utf8() + '\x1f' + std::to_string(static_cast<int>(v.kind)) + '\x1f';
    switch (v.kind) {
      case Saved::Text: out += v.text.Utf8(); break;
      case Saved::Boolean: out += v.flag ? "1" : "0"; break;
      // Size and hash stand in for the picture data to keep the text short. std::hash is only sure
      // to repeat its results within one run of the program, so this text must not be stored for a
      // later run.
      case Saved::Picture: out += std::to_string(v.data.size()) + ':' + std::to_string(std::hash<std::string>{}(v.data)); break;
      case Saved::None: break;
    }
    out += '\x1e';
  }
  return fw::String(out);
}

// The two overloads differ only in how the controls are gathered; the row is read in the same way.
bool AutoLoadForm(const fw::String& group, const fw::String& table, const fw::String& rowID, fw::Window& form) {
  return LoadControls(group, table, rowID, ControlsOf(form));
}
bool AutoLoadForm(const fw::String& group, const fw::String& table, const fw::String& rowID,
                  fw::ContainerControl& form) {
  return LoadControls(group, table, rowID, ControlsOf(form));
}

fw::String AutoSaveForm(const fw::String& group, const fw::String& table, const fw::String& rowID,
                        fw::Window& form) {
  return SaveControls(group, table, rowID, ControlsOf(form));
}
fw::String AutoSaveForm(const fw::String& group, const fw::String& table, const fw::String& rowID,
                        fw::ContainerControl& form) {
  return SaveControls(group, table, rowID, ControlsOf(form));
}
