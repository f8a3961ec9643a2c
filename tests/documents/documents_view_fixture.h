// Shared set-up of the central view's tests: the test seam, a temporary
// preferences file, a real database made by the benchmarks' generator (its
// documents of 2015 in the view's working year), the view inside a shown
// window that is its host (working year, month and the client chooser),
// and small helpers to read the database back, to find controls, to type a
// row's cells and to read what a report printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "../../bench/make_bench_db.h"
#include "controls/ActionBar.h"
#include "controls/Actionbutton.h"
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "fw/CheckBox.h"
#include "fw/Clock.h"
#include "fw/Date.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/RecordSet.h"
#include "fw/ReportDocument.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "prefs/plist.h"
#include "prefs/plistDict.h"
#include "runtime/ZOVShared.h"
#include "support/RunTool.h"

namespace doctest {

namespace fs = std::filesystem;
using fw::String;
namespace Sim = fw::testing::Sim;
namespace Expect = fw::testing::Expect;

// A window that hosts the view: the working period and the dialogs.
class HostWindow : public fw::Window, public DocumentHost {
 public:
  std::int32_t year = 2015;
  String month = "0";
  std::vector<bool> choosers;  // ShowClientChooser calls: carrier flag
  std::int32_t Jahr() const override { return year; }
  const String& Monat() const override { return month; }
  void SetYear() override {}
  void LoadSource(const String&) override {}
  void SelectSection(const String&) override {}
  void ShowNewDocumentDialog(const String&) override {}
  void ShowSearchDialog() override { searches.push_back(""); }
  // The search dialogs shown: "" the plain one, else the client chosen.
  std::vector<String> searches;
  void ShowSearchDialogFor(const String& clientID) override { searches.push_back(clientID); }
  void ShowClientChooser(bool carrier) override { choosers.push_back(carrier); }
};

class ViewTest : public ::testing::Test {
 protected:
  // Documents of the generated database (4 a year from 2015 with 40).
  virtual int Documents() const { return 40; }

  void SetUp() override {
    fw::testing::Enable();
    fw::SetBeepHandler([] {});
    static int counter = 0;
    folder_ = fs::path(std::getenv("HOME")) / ("view" + std::to_string(++counter));
    fs::create_directories(folder_);
    dbPath_ = (folder_ / "ZOVDB.rsd").string();
    std::string error;
    ASSERT_TRUE(bench::MakeBenchDatabase(dbPath_, Documents(), &error)) << error;
    ZOVShared::DataDB = fw::New<fw::SQLiteDatabase>(String(dbPath_));
    ASSERT_TRUE(ZOVShared::DataDB->Connect());
    prefsPath_ = (folder_ / "prefs.plist").string();
    ZOVShared::Prefs = fw::New<plist>(fw::New<fw::FolderItem>(String(prefsPath_)));
    BeforeOpen();
    window_ = fw::New<HostWindow>();
    window_->SetWidth(1162);
    window_->SetHeight(710);
    window_->SetLeft(40);
    window_->SetTop(60);
    view_ = fw::New<Dokucontrol>();
    view_->EmbedWithin(*window_, 0, 0, 1162, 710);
    window_->Show();
    fw::testing::ProcessEvents();
  }
  // Preferences and shared settings a test wants before the view opens.
  virtual void BeforeOpen() {}
  // Today stands still from here on (the clock with it, until the test
  // ends): a check against today's date falls on the same side of midnight
  // as the date the view wrote.
  static void FixToday() { fw::Clock::SetOverride(fw::Clock::Now()); }

  void TearDown() override {
    if (window_ && !window_->IsClosed()) window_->Close();
    fw::testing::ProcessEvents();
    view_ = nullptr;
    window_ = nullptr;
    fw::Clock::ClearOverride();
    Expect::ClearDialogs();
    ZOVShared::ResetSharedState();
  }

  Dokucontrol& View() const { return *view_; }
  template <class T>
  T& Get(const char* name) const {
    return view_->Get<T>(name);
  }
  fw::Listbox& Rows() const { return view_->ListRechnungsdetail(); }

  // One value of the database.
  static String One(const String& sql, std::initializer_list<fw::Variant> args = {}) {
    fw::Ref<fw::RecordSet> rs = ZOVShared::DataDB->SQLSelect(sql, std::vector<fw::Variant>(args));
    if (!rs || rs->EOF()) return "<none>";
    return rs->IdxField(1)->StringValue();
  }
  // The sqlite3 shell's answer on the database file (what the program's own
  // connection has committed), without the last line end.
  std::string Shell(const std::string& sql) const {
    std::optional<std::string> out = testsupport::RunTool({"sqlite3", dbPath_, sql});
    if (!out) return "<sqlite3 failed>";
    std::string text = *out;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  // The texts element `element` printed, over all pages, joined by ",".
  static std::string Printed(const fw::Ref<fw::ReportDocument>& doc, const char* element) {
    std::string texts;
    for (std::int32_t p = 1; doc && p <= doc->PageCount(); ++p)
      for (const fw::ReportPageText& t : doc->PageTexts(p))
        if (t.element.Exact(element)) texts += (texts.empty() ? "" : ",") + t.text.Utf8();
    return texts;
  }

  // Types a row's cells with keys from the cell being edited on: for each
  // text the cell's text selected and replaced by it (an empty text leaves
  // the cell as it is), then Return. With `row` given, stops once the
  // editing has left that row (it was committed); with `forward`, each
  // Return that stays in the row must have moved on to a later column.
  void TypeRow(const std::vector<const char*>& cells, std::optional<int> row = {}, bool forward = false) {
    for (const char* text : cells) {
      const int column = forward ? Rows().EditColumn() : -1;
      if (*text) {
        Rows().SelectEditText(0, 99);
        Sim::Type(Rows(), text);
      }
      Sim::Key(Rows(), "\r");
      fw::testing::ProcessEvents();
      if (row && Rows().EditRow() != *row) break;
      if (forward) {
        ASSERT_GT(Rows().EditColumn(), column) << text;
      }
    }
  }

  // Lists the section and selects the record-list row of document `id`.
  void ShowDocument(const char* section, const String& id) {
    View().SelTyp = section;
    View().LoadDoks(id, false, {});
    ASSERT_EQ(View().CurrentID, id);
  }
  // The first invoice of the year listed.
  String FirstOfType(const char* type) const {
    return One("SELECT min(ID) FROM Docs WHERE Doctyp = ? AND jahr = '2015'", {String(type)});
  }

  fs::path folder_;
  std::string dbPath_, prefsPath_;
  fw::Ref<HostWindow> window_;
  fw::Ref<Dokucontrol> view_;
};

}  // namespace doctest
