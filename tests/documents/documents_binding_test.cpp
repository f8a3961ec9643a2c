// The central view's form binding on a real database: a client, an article
// and a document are loaded into the view, changed there (set or typed) and
// saved back; the rows are then read with the sqlite3 shell, column by
// column, so a saved row is its loaded row with exactly the changes made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DatabaseSchema.h"
#include "data/FormBinding.h"
#include "documents_shown_view.h"
#include "documents/Dokucontrol.h"
#include "fw/CheckBox.h"
#include "fw/ComboBox.h"
#include "fw/FormBuilder.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextArea.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "runtime/ZOVShared.h"
#include "support/RunTool.h"

namespace {

namespace fs = std::filesystem;

// A unit and a record separator: neither occurs in the rows below.
const std::string kColumnSep = "\x1f";
const std::string kRowSep = "\x1e";

class Binding : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTool("sqlite3")) GTEST_SKIP() << "sqlite3 missing";
    fw::testing::Enable();
    static int counter = 0;
    folder_ = fs::path(std::getenv("HOME")) / ("binding" + std::to_string(++counter));
    fs::create_directories(folder_);
    db_ = (folder_ / "ZOVDB.rsd").string();
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(fw::String(db_));
    ASSERT_TRUE(CreateDatabase());
    ASSERT_TRUE(Updatedatabase());
    ShowViewInWindow(window_, view_);
  }
  void TearDown() override {
    if (window_) {
      window_->Close();
      fw::testing::ProcessEvents();
    }
    view_ = nullptr;
    ZOVShared::DataDB = nullptr;
  }

  // The statement's output through the sqlite3 shell, one row per entry,
  // each a list of columns.
  std::vector<std::vector<std::string>> Shell(const std::string& sql) const {
    std::optional<std::string> out = testsupport::RunTool(
        {"sqlite3", "-batch", "-noheader", "-separator", kColumnSep, "-newline", kRowSep, db_, sql});
    EXPECT_TRUE(out) << sql;
    std::vector<std::vector<std::string>> rows;
    if (!out) return rows;
    size_t start = 0;
    while (start < out->size()) {
      size_t end = out->find(kRowSep, start);
      if (end == std::string::npos) end = out->size();
      std::vector<std::string> cols;
      const std::string row = out->substr(start, end - start);
      size_t c = 0;
      for (;;) {
        size_t e = row.find(kColumnSep, c);
        cols.push_back(row.substr(c, e == std::string::npos ? std::string::npos : e - c));
        if (e == std::string::npos) break;
        c = e + kColumnSep.size();
      }
      rows.push_back(cols);
      start = end + kRowSep.size();
    }
    return rows;
  }

  // Every column of the row as the shell's SQL literal (quote()), by name.
  std::map<std::string, std::string> Row(const std::string& table, std::int64_t id) const {
    std::vector<std::string> names;
    for (const auto& r : Shell("SELECT name FROM pragma_table_info('" + table + "')")) names.push_back(r.at(0));
    std::string select;
    for (const std::string& n : names) select += (select.empty() ? "" : ", ") + std::string("quote(\"" + n + "\")");
    const auto rows = Shell("SELECT " + select + " FROM \"" + table + "\" WHERE ID = " + std::to_string(id));
    std::map<std::string, std::string> row;
    if (rows.size() != 1 || rows[0].size() != names.size()) {
      ADD_FAILURE() << "no single row " << id << " in " << table;
      return row;
    }
    for (size_t i = 0; i < names.size(); ++i) row[names[i]] = rows[0][i];
    return row;
  }

  std::int64_t Insert(const char* table, const std::vector<std::pair<const char*, fw::Variant>>& cols) const {
    fw::String names, marks;
    std::vector<fw::Variant> values;
    for (const auto& [name, value] : cols) {
      names += (names.IsEmpty() ? "" : ", ") + fw::QuoteIdentifier(name);
      marks += marks.IsEmpty() ? "?" : ", ?";
      values.push_back(value);
    }
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    EXPECT_TRUE(db.SQLExecute("INSERT INTO " + fw::QuoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")",
                              values))
        << db.ErrorMessage().Utf8();
    return db.LastRowID();
  }

  // The value a bound control shows, as text ("true"/"false" for a box).
  std::string Shown(const char* name) const {
    fw::RectControl* c = view_->FindControl(name);
    if (!c) return "<no control>";
    if (auto* t = dynamic_cast<fw::TextField*>(c)) return t->Text().Utf8();
    if (auto* a = dynamic_cast<fw::TextArea*>(c)) return a->Text().Utf8();
    if (auto* cb = dynamic_cast<fw::ComboBox*>(c)) return cb->Text().Utf8();
    if (auto* p = dynamic_cast<fw::PopupMenu*>(c)) return p->ListIndex() < 0 ? "" : p->Text().Utf8();
    if (auto* b = dynamic_cast<fw::CheckBox*>(c)) return b->Value() ? "true" : "false";
    return "<kind>";
  }

  void Change(const char* name, const std::string& value) const {
    fw::RectControl* c = view_->FindControl(name);
    ASSERT_NE(c, nullptr) << name;
    if (auto* t = dynamic_cast<fw::TextField*>(c)) t->SetText(value);
    else if (auto* a = dynamic_cast<fw::TextArea*>(c)) a->SetText(value);
    else if (auto* cb = dynamic_cast<fw::ComboBox*>(c)) cb->SetText(value);
    else if (auto* b = dynamic_cast<fw::CheckBox*>(c)) b->SetValue(value == "true");
    else FAIL() << name << ": no way to change this kind";
  }

  // Types into a field of the page it stands on, replacing its text.
  void Type(int page, const char* name, const std::string& text) const {
    view_->ViewPanel().SetValue(page - 1);
    fw::testing::ProcessEvents();
    auto& f = view_->Get<fw::TextField>(name);
    f.SetFocus();
    f.SelectAll();
    fw::testing::Sim::Type(f, text);
  }

  fs::path folder_;
  std::string db_;
  fw::Ref<fw::Window> window_;
  fw::Ref<Dokucontrol> view_;
};

// A row put in, what the view shows after loading it, the changes made in
// the view and the columns (as SQL literals) they must change, nothing else.
struct Shows {
  const char* control;
  const char* text;
};
struct Changed {
  const char* control;
  const char* value;
  bool typed;  // typed on the control's page rather than set
  int page;
  const char* column;
  const char* literal;
};
struct Case {
  const char* what;
  const char* group;
  const char* table;
  std::vector<std::pair<const char*, fw::Variant>> row;
  std::vector<Shows> shows;
  std::vector<Changed> changes;
};

std::vector<Case> Cases() {
  return {
      {"client",
       "03",
       "Clients",
       {{"Name", "Rossi Mario"}, {"Adresse", "Via Roma 1"}, {"Adresse3", "39100 Bolzano"}, {"Code", "RM"},
        {"Telefon", "0471 123456"}, {"Mail", "mario@example.org"}, {"Land", "Italien"}, {"Anrede", "Herr"},
        {"Zahlungsbedingungen", "30"}, {"FatturaPA", true}, {"Bemerkungen", "erste Zeile\nzweite Zeile"},
        {"bankiban", "IT60X0542811101000000123456"}},
       {{"txtName", "Rossi Mario"}, {"txtOrt", "39100 Bolzano"}, {"cboLand", "Italien"}, {"CheckBox1", "true"},
        {"TextArea2", "erste Zeile\nzweite Zeile"}, {"TextField7", "30"}},
       {{"txtName", "Rossi Maria", true, 3, "Name", "'Rossi Maria'"},
        {"txtTelefon", "0471 999", false, 0, "Telefon", "'0471 999'"},
        {"CheckBox1", "false", false, 0, "FatturaPA", "0"}}},
      {"article",
       "02",
       "Artikel",
       {{"Artikel", "Diesel"}, {"ArtikelI", "Gasolio"}, {"Code", "D1"}, {"Preis", "1,50"}, {"Mwst", "22"},
        {"Preismit", "1,83"}, {"Lager", "100"}, {"einheit", "Lt"}, {"Bemerkung", "Tank 2"}, {"NoLager", false}},
       {{"txtArtikel", "Diesel"}, {"txtAIva", "22"}, {"txmwstproz", "22"}, {"txtStrich", "100"}, {"chkLager", "false"}},
       // The rate typed on the article page is the one saved, though the
       // margin page's field shows the same column.
       {{"txtArtikel", "Diesel Plus", false, 0, "Artikel", "'Diesel Plus'"},
        {"txtAIva", "10", true, 4, "Mwst", "'10'"},
        // The gross price followed the typed rate (1,50 at 10 %).
        {"txtAPreisinkl", "1.65", false, 0, "Preismit", "'1.65'"},
        {"txtABem", "Tank 3", false, 0, "Bemerkung", "'Tank 3'"}}},
      {"document",
       "01",
       "Docs",
       {{"Nummer", "7"}, {"Doctyp", "Rechnung"}, {"KundeID", "1"}, {"Kunde", "Rossi Mario\nVia Roma 1"},
        {"Datum", "15/03/2024"}, {"jahr", "2024"}, {"monat", "03"}, {"Zahlart", "BAR"}, {"notizen", "Nota"},
        {"Bezahlt", false}, {"Marge", "12,00"}, {"Faellig", "14/04/2024"}, {"Transportgrund", "Verkauf"}},
       {{"txtdata", "15/03/2024"}, {"txtNome", "Rossi Mario\nVia Roma 1"}, {"cbozahlart", "BAR"},
        {"txtscadenza", "14/04/2024"}, {"txtpagato1", "12,00"}, {"cpagato", "false"}},
       {{"txtnote", "Nota nuova", false, 0, "notizen", "'Nota nuova'"},
        {"cbozahlart", "EC", false, 0, "Zahlart", "'EC'"},
        {"cpagato", "true", false, 0, "Bezahlt", "1"}}},
  };
}

TEST_F(Binding, RowsLoadedChangedAndSavedThroughTheView) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.what);
    const std::int64_t id = Insert(c.table, c.row);
    const std::map<std::string, std::string> before = Row(c.table, id);
    ASSERT_FALSE(before.empty());

    ASSERT_TRUE(AutoLoadForm(c.group, c.table, fw::Str(id), *view_));
    for (const Shows& s : c.shows) EXPECT_EQ(Shown(s.control), s.text) << s.control;

    std::map<std::string, std::string> expected = before;
    for (const Changed& ch : c.changes) {
      if (ch.typed) Type(ch.page, ch.control, ch.value);
      else Change(ch.control, ch.value);
      EXPECT_EQ(Shown(ch.control), ch.value) << ch.control;
      expected[ch.column] = ch.literal;
    }
    EXPECT_EQ(AutoSaveForm(c.group, c.table, fw::Str(id), *view_).Utf8(), std::to_string(id));

    // A column left empty (NULL) comes back empty: "" from a field, 0 from
    // a box left unchecked.
    const std::map<std::string, std::string> after = Row(c.table, id);
    for (const auto& [column, literal] : expected) {
      auto it = after.find(column);
      ASSERT_NE(it, after.end()) << column;
      if (literal == "NULL" && (it->second == "''" || it->second == "0")) continue;
      EXPECT_EQ(it->second, literal) << c.table << "." << column;
    }
    // Saving again what was saved changes nothing.
    ASSERT_TRUE(AutoLoadForm(c.group, c.table, fw::Str(id), *view_));
    EXPECT_EQ(AutoSaveForm(c.group, c.table, fw::Str(id), *view_).Utf8(), std::to_string(id));
    EXPECT_EQ(Row(c.table, id), after);
  }
}

// The client's invoice layout: the popup offers "Standard" and the invoice
// layouts of the template list; a stored layout is chosen on loading and the
// one chosen is saved.
TEST_F(Binding, ClientsInvoiceLayoutChosenFromTheTemplateList) {
  auto& popup = view_->Get<fw::PopupMenu>("VorlagePOP");
  std::vector<std::string> rows;
  for (int i = 0; i < popup.ListCount(); ++i) rows.push_back(popup.List(i).Utf8());
  EXPECT_EQ(rows, (std::vector<std::string>{"Standard", "Rechnung", "Rechnung grün", "Rechnung rot", "Rechnung blau",
                                            "Rechnung Style", "Rechnung einfach", "Rechnung eco", "Sammelrechnung",
                                            "Sammelrechnung grün", "Sammelrechnung eco", "Rechnung Körperschaften",
                                            "Sammelrechnung Körperschaften"}));
  const std::int64_t id = Insert("Clients", {{"Name", "Verdi"}, {"Template", "Rechnung grün"}});
  ASSERT_TRUE(AutoLoadForm("03", "Clients", fw::Str(id), *view_));
  EXPECT_EQ(Shown("VorlagePOP"), "Rechnung grün");
  popup.SetListIndex(0);
  EXPECT_EQ(AutoSaveForm("03", "Clients", fw::Str(id), *view_).Utf8(), std::to_string(id));
  EXPECT_EQ(Shell("SELECT Template, Name FROM Clients WHERE ID = " + std::to_string(id)),
            (std::vector<std::vector<std::string>>{{"Standard", "Verdi"}}));
}

// A new row: the view's fields saved with no ID insert one, whose ID comes
// back; the shell finds what was typed.
TEST_F(Binding, NewClientInsertedFromTheView) {
  ClearForm("03", *view_);
  Type(3, "txtName", "Bianchi Anna");
  Type(3, "txtMailadress", "anna@example.org");
  const fw::String id = AutoSaveForm("03", "Clients", "", *view_);
  ASSERT_FALSE(id.IsEmpty());
  const auto rows = Shell("SELECT ID, Name, Mail FROM Clients");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{id.Utf8(), "Bianchi Anna", "anna@example.org"}));
}

}  // namespace
