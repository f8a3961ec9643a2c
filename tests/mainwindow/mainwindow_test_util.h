// Shared set-up of the main window tests: the test seam, a real database
// "ZOVDB.rsd" made by the program's own creation and upgrade in a fresh
// temporary data folder, small helpers to put rows in and read them, and the
// main window opened on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "controls/ActionBar.h"
#include "controls/LibraryListbox.h"
#include "data/DatabaseSchema.h"
#include "documents/Dokucontrol.h"
#include "mainwindow/Invoiceform.h"
#include "prefs/plist.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"
#include "fw/Application.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/Listbox.h"
#include "fw/MenuBar.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "support/CloseAllWindows.h"
#include "data/SearchQuery.h"

namespace mwtest {

namespace fs = std::filesystem;
using fw::String;

inline int ThisYear() { return fw::Date().Year(); }
inline String ThisYearText() { return fw::Str(static_cast<std::int32_t>(ThisYear())); }

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Today stands still (the clock with it) for the whole test: the dates
    // and the working year the windows take and those the checks compare
    // with fall on the same side of midnight.
    fw::Clock::SetOverride(fw::Clock::Now());
    fw::testing::Enable();
    fw::SetBeepHandler([] {});
    static int counter = 0;
    folder_ = fs::path(std::getenv("HOME")) / ("data" + std::to_string(++counter));
    fs::create_directories(folder_);
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String((folder_ / "ZOVDB.rsd").string()));
    ASSERT_TRUE(CreateDatabase());
    ASSERT_TRUE(Updatedatabase());
    SearchSQL.Clear();
    ZOVShared::PickedID = "";
  }

  void TearDown() override {
    support::CloseAllWindowsAndCheckSeam();
    ZOVShared::DataDB = nullptr;
    ZOVShared::Prefs = nullptr;
    ZOVShared::DataFolderPath = String();
    fw::Clock::ClearOverride();
  }

  // What the settings dialog reads when it opens: preferences of the test's
  // own and the data folder's path.
  void PrepareSettingsDialog() {
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String((folder_ / "prefs.plist").string())));
    ZOVShared::DataFolderPath = String(folder_.string());
  }

  static fw::SQLiteDatabase& DB() { return *ZOVShared::DataDB; }

  // Inserts a row; columns and values as given, all bound.
  static std::int64_t Insert(const char* table, std::initializer_list<std::pair<const char*, fw::Variant>> cols) {
    String names, marks;
    std::vector<fw::Variant> values;
    for (const auto& [name, value] : cols) {
      if (!names.IsEmpty()) {
        names += ", ";
        marks += ", ";
      }
      names += fw::QuoteIdentifier(name);
      marks += "?";
      values.push_back(value);
    }
    EXPECT_TRUE(DB().SQLExecute("INSERT INTO " + fw::QuoteIdentifier(table) + " (" + names + ") VALUES (" + marks + ")",
                                values))
        << DB().ErrorMessage().Utf8();
    return DB().LastRowID();
  }

  static std::int64_t Doc(const String& type, const String& year, const String& month,
                          std::initializer_list<std::pair<const char*, fw::Variant>> more = {}) {
    std::int64_t id = Insert("Docs", {{"Doctyp", type}, {"jahr", year}, {"monat", month}, {"Nummer", "1"}});
    for (const auto& [name, value] : more)
      EXPECT_TRUE(DB().SQLExecute("UPDATE Docs SET " + fw::QuoteIdentifier(name) + " = ? WHERE ID = ?", value, id));
    return id;
  }

  // One column of every row of the statement, as text.
  static std::vector<std::string> Column(const String& sql, std::vector<fw::Variant> values = {}) {
    std::vector<std::string> out;
    fw::Ref<fw::RecordSet> rs = DB().SQLSelect(sql, values);
    EXPECT_TRUE(rs) << DB().ErrorMessage().Utf8();
    if (!rs) return out;
    for (; !rs->EOF(); rs->MoveNext()) out.push_back(rs->IdxField(1)->StringValue().Utf8());
    return out;
  }

  static String One(const String& sql, std::vector<fw::Variant> values = {}) {
    auto col = Column(sql, std::move(values));
    return col.empty() ? String("<none>") : String(col.front());
  }

  fs::path folder_;
};

// The database set-up with the main window opened on it.
class MainWindowTest : public DatabaseTest {
 protected:
  Invoiceform& Open() {
    window_ = fw::New<Invoiceform>();
    return *window_;
  }
  // Opened with the given section chosen.
  Invoiceform& OpenOn(const char* section) {
    Open().Auswahl().Selectrowbyname(section);
    return *window_;
  }
  // The IDs the record list shows, in order.
  std::vector<std::string> Listed() const {
    std::vector<std::string> ids;
    fw::Listbox& list = window_->Doks().DokListe();
    for (int i = 0; i < list.ListCount(); ++i) ids.push_back(fw::Trim(window_->Doks().RowKey(i).id).Utf8());
    return ids;
  }
  // The same, sorted: which records, whatever the order.
  std::vector<std::string> ListedSorted() const {
    std::vector<std::string> ids = Listed();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // The caption of the i-th button of the list header's bar.
  std::string Caption(int i) const { return window_->LHeader().BarObject.at(static_cast<size_t>(i))->text.Utf8(); }
  static std::string S(std::int64_t id) { return std::to_string(id); }

  fw::Ref<Invoiceform> window_;
};

// Chooses a menu item by name the way the layer dispatches a choice: the
// item's own action, then the window's handler, then the application's.
inline bool ChooseMenu(fw::Window& window, const String& name) {
  fw::Ref<fw::MenuItem> item = window.MenuBar()->FindItem(name);
  EXPECT_TRUE(item) << name.Utf8();
  if (!item) return false;
  if (item->Event_Action()) return true;
  if (window.InvokeMenuHandler(name)) return true;
  return fw::App().InvokeMenuHandler(name);
}

}  // namespace mwtest
