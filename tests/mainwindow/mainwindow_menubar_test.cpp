// The main window's menu bar in use: every shortcut once, keys reaching the
// focused text field, the year and month menus on a database with documents
// of several years and months, and the commands that open other windows
// (report designer, manual).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>

#include "controls/ActionBar.h"
#include "controls/LibraryListbox.h"
#include "designer/cntBuilder.h"
#include "designer/wndQVReportDesigner.h"
#include "documents/Dokucontrol.h"
#include "fw/FolderItem.h"
#include "fw/Listbox.h"
#include "fw/TextField.h"
#include "fw/testing_dialogs.h"
#include "mainwindow/Invoiceform.h"
#include "printing/cntPrintPreview.h"
#include "mainwindow/Invoicemenu.h"
#include "mainwindow_test_util.h"
#include "online/Downloadform.h"
#include "settings/Settingsform.h"

namespace {

using namespace mwtest;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

class MenuBar : public MainWindowTest {
 protected:
  // The designer's class-wide settings start cleared and are cleared again,
  // so that what the menu commands set is theirs and not an earlier test's.
  void SetUp() override {
    MainWindowTest::SetUp();
    ClearDesignerSettings();
  }
  void TearDown() override {
    DatabaseTest::TearDown();
    fw::SetUrlOpener(nullptr);
    ZOVShared::DataFolder = nullptr;
    ClearDesignerSettings();
    fw::testing::Screens::Clear();
  }
  static void ClearDesignerSettings() {
    wndQVReportDesigner::LayoutsSaved = nullptr;
    wndQVReportDesigner::QVReportDesignerAsWindow = false;
    wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile = "";
  }
  // The texts of the checked items of a submenu.
  static std::vector<std::string> Checked(const fw::Ref<fw::MenuItem>& menu) {
    std::vector<std::string> out;
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Item(i)->Checked()) out.push_back(menu->Item(i)->Text().Utf8());
    return out;
  }
  static fw::Ref<fw::MenuItem> ItemText(const fw::Ref<fw::MenuItem>& menu, const char* text) {
    for (int i = 0; i < menu->Count(); ++i)
      if (menu->Item(i)->Text().Exact(text)) return menu->Item(i);
    ADD_FAILURE() << "no item " << text;
    return nullptr;
  }
};

void Collect(const fw::Ref<fw::MenuItem>& menu, std::vector<fw::Ref<fw::MenuItem>>& out) {
  for (int i = 0; i < menu->Count(); ++i) {
    out.push_back(menu->Item(i));
    Collect(menu->Item(i), out);
  }
}

TEST(MainWindowShortcuts, EveryShortcutOfTheBarNamesOneItem) {
  fw::testing::Enable();
  const std::map<std::string, std::string> expected = {
      {"AblageNeu", "Cmd+N"},
      {"AblageSichern", "Cmd+S"},
      {"AblageSichernalsPDF", "Cmd+Shift+S"},
      {"AblagePDFalsMailversenden", "Cmd+M"},
      {"AblageLöschen", "Cmd+D"},
      {"AblageDrucken", "Cmd+P"},
      {"FileQuit", "Cmd+Q"},
      {"EditUndo", "Cmd+Z"},
      {"EditCut", "Cmd+X"},
      {"EditCopy", "Cmd+C"},
      {"EditPaste", "Cmd+V"},
      {"EditSelectAll", "Cmd+A"},
      {"AnsichtVollbildmodus", "Cmd+Control+F"},
      {"ExtrasGoogleMaps", "Cmd+Option+G"},
      {"MailNeuesMail", "Cmd+B"},
      {"MailMailslesen", "Cmd+L"},
      {"pecnew", "Cmd+Shift+P"},
      {"PECMailPECMailabrufen", "Cmd+Shift+W"},
  };
  std::vector<fw::Ref<fw::MenuItem>> items;
  Collect(SharedInvoicemenu(), items);
  std::map<std::string, std::string> found;
  std::map<std::string, std::string> byKeys;
  for (const auto& item : items) {
    if (item->KeyboardShortcut().IsEmpty()) continue;
    found[item->Name().Utf8()] = item->KeyboardShortcut().Utf8();
    const std::string keys = item->ShortcutKeys().Utf8();
    EXPECT_FALSE(keys.empty()) << item->Name().Utf8();  // the layer reads it
    EXPECT_TRUE(byKeys.emplace(keys, item->Name().Utf8()).second)
        << keys << " on " << item->Name().Utf8() << " and " << byKeys[keys];
  }
  EXPECT_EQ(found, expected);
}

TEST_F(MenuBar, KeysReachTheTextFieldOrTheOneItemThatHasThem) {
  Invoiceform& w = Open();
  fw::TextField& field = w.EditField1();
  Sim::Type(field, "abc");
  // No menu item takes the edit keys: the field selects, undoes.
  Sim::Key(field, "a", Sim::Control);
  EXPECT_EQ(field.SelLength(), 3);
  Sim::Key(field, "z", Sim::Control);
  EXPECT_NE(field.Text().Utf8(), "abc");

  // In edit mode printing is disabled: Cmd+P does nothing.
  w.Doks().Bearbeitereport();
  Sim::Key(field, "p", Sim::Control);
  // In preview mode Cmd+P prints, once: with no report for the record yet
  // it says the report is being prepared. Cmd+Shift+S saves as PDF, which
  // with no document chosen does nothing and says nothing (and prints
  // nothing).
  w.Doks().Ansichtreport();
  Expect::Message({.title = String("Drucken")}).Answer(1);
  Sim::Key(field, "p", Sim::Control);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);
  Sim::Key(field, "S", Sim::Control | Sim::Shift);
  EXPECT_EQ(fw::testing::Expect::PendingDialogs(), 0);

  // The enabling that ran for those keys leaves the edit items off (their
  // keys stay with the field) and the year and month items on.
  EXPECT_FALSE(w.EditUndo()->Enabled());
  EXPECT_FALSE(w.EditSelectAll()->Enabled());
  EXPECT_TRUE(w.ArbeitsjahrMenu()->Item(0)->Enabled());
  EXPECT_TRUE(w.AnsichtMonatangezeigt()->Item(5)->Enabled());
}

TEST_F(MenuBar, ChoosingAYearOrMonthMovesTheMarksRewritesTheHeaderAndRelists) {
  const String year = ThisYearText();
  const std::int64_t a = Doc("Rechnung", "2013", "03");
  const std::int64_t b = Doc("Lieferschein", "2013", "12");
  const std::int64_t c = Doc("Rechnung", "2013", "12");
  const std::int64_t d = Doc("Rechnung", year, "03");
  const std::int64_t e = Doc("Angebot", year, "07");
  Doc("Rechnung", "", "03");
  Invoiceform& w = Open();
  EXPECT_EQ(Checked(w.ArbeitsjahrMenu()), std::vector<std::string>{year.Utf8()});
  EXPECT_EQ(Checked(w.AnsichtMonatangezeigt()), std::vector<std::string>{"Alle"});
  EXPECT_EQ(ListedSorted(), (std::vector<std::string>{S(d), S(e)}));

  struct Step {
    const char* menu;  // "Jahr" or "Monat"
    const char* item;
    const char* yearChecked;
    const char* monthChecked;
    const char* yearCaption;
    const char* monthCaption;
    std::vector<std::int64_t> listed;
  };
  const std::string thisYear = year.Utf8();
  const Step steps[] = {
      {"Jahr", "2013", "2013", "Alle", "Arbeitsjahr: 2013", "Monat: Alle", {a, b, c}},
      {"Monat", "03", "2013", "03", "Arbeitsjahr: 2013", "Monat: März", {a}},
      {"Monat", "12", "2013", "12", "Arbeitsjahr: 2013", "Monat: Dezember", {b, c}},
      {"Monat", "12", "2013", "12", "Arbeitsjahr: 2013", "Monat: Dezember", {b, c}},  // again: unchanged
      {"Jahr", thisYear.c_str(), thisYear.c_str(), "12", nullptr, "Monat: Dezember", {}},
      {"Monat", "Alle", thisYear.c_str(), "Alle", nullptr, "Monat: Alle", {d, e}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.menu) + " " + s.item);
    fw::Ref<fw::MenuItem> menu = std::string(s.menu) == "Jahr" ? w.ArbeitsjahrMenu() : w.AnsichtMonatangezeigt();
    fw::Ref<fw::MenuItem> item = ItemText(menu, s.item);
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->Event_Action());  // acts, then passes on
    EXPECT_EQ(Checked(w.ArbeitsjahrMenu()), std::vector<std::string>{s.yearChecked});
    EXPECT_EQ(Checked(w.AnsichtMonatangezeigt()), std::vector<std::string>{s.monthChecked});
    EXPECT_EQ(Caption(0), s.yearCaption ? std::string(s.yearCaption) : "Arbeitsjahr: " + thisYear);
    EXPECT_EQ(Caption(1), s.monthCaption);
    std::vector<std::string> want;
    for (std::int64_t id : s.listed) want.push_back(S(id));
    std::sort(want.begin(), want.end());
    EXPECT_EQ(ListedSorted(), want);
  }
  // The section stayed; a document type lists only its own.
  EXPECT_EQ(w.Doks().SelTyp.Utf8(), "Alle");
  w.Auswahl().Selectrowbyname("Angebot");
  EXPECT_EQ(ListedSorted(), std::vector<std::string>{S(e)});
}

TEST_F(MenuBar, AYearItemThatIsNoNumberSetsYearZero) {
  Doc("Rechnung", "20x3", "01");
  Invoiceform& w = Open();
  fw::Ref<fw::MenuItem> odd = ItemText(w.ArbeitsjahrMenu(), "20x3");
  ASSERT_TRUE(odd);
  odd->Event_Action();
  EXPECT_EQ(w.Jahr(), 20);  // the leading number of the text
  EXPECT_TRUE(Checked(w.ArbeitsjahrMenu()).empty());
  EXPECT_EQ(Caption(0), "Arbeitsjahr: 20");
}

TEST_F(MenuBar, TheDesignerCommandsKeepOrSetTheLayoutPathAndPlaceTheWindow) {
  // A screen the windows fit on: the layer keeps them where they are put.
  fw::testing::Screens::Set({{2560, 1440}});
  Invoiceform& w = Open();
  w.SetBounds(40, 60, 1500, 800);

  EXPECT_TRUE(ChooseMenu(w, "ExtrasFormulardesigner"));
  EXPECT_TRUE(wndQVReportDesigner::QVReportDesignerAsWindow);
  EXPECT_EQ(wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile.Utf8(), "");
  fw::Shared<wndQVReportDesigner>().Close();

  // No report previewed yet: the path stays empty.
  EXPECT_TRUE(ChooseMenu(w, "ExtrasFormularbearbeiten"));
  EXPECT_EQ(wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile.Utf8(), "");
  wndQVReportDesigner& designer = fw::Shared<wndQVReportDesigner>();
  EXPECT_EQ(designer.Top(), w.Top());
  EXPECT_EQ(designer.Left(), w.Left() + 10);
  EXPECT_EQ(designer.Width(), w.Width());
  EXPECT_EQ(designer.Height(), w.Height());

  const fs::path layout = folder_ / "Invoice1.kdf";
  std::ofstream(layout) << "[Report]\n";
  w.Doks().myReportfile = fw::New<fw::FolderItem>(String(layout.string()));
  EXPECT_TRUE(ChooseMenu(w, "ExtrasFormularbearbeiten"));
  EXPECT_EQ(wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile.Utf8(), layout.string());
  // The file is gone: the last path stays.
  fs::remove(layout);
  w.Doks().myReportfile = fw::New<fw::FolderItem>(String((folder_ / "Other.kdf").string()));
  EXPECT_TRUE(ChooseMenu(w, "ExtrasFormularbearbeiten"));
  EXPECT_EQ(wndQVReportDesigner::QVReportDesignerAsWindow_OpenFile.Utf8(), layout.string());
}

// The designer opened on the previewed form: closed after its layout was
// saved (Ctrl+S), the preview builds again; closed without a save, or after
// saving a layout the preview does not show, it leaves the preview alone.
TEST_F(MenuBar, ThePreviewBuildsAgainWhenTheDesignerClosesAfterSavingTheLayoutItShows) {
  Invoiceform& w = Open();
  const fs::path layout = folder_ / "Invoice1.kdf";
  fs::copy_file(fs::path(ZOV_SOURCE_DIR) / "share/reports/Invoice1.kdf", layout);
  cntPrintPreview& preview = w.Doks().cntReports();
  const struct {
    bool saved;
    const char* shown;
    bool rebuilt;
  } cases[] = {{false, "Invoice1.kdf", false}, {true, "Invoice1.kdf", true}, {true, "Angebot.kdf", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + (c.saved ? " saved" : ""));
    w.Doks().myReportfile = fw::New<fw::FolderItem>(String(layout.string()));
    EXPECT_TRUE(ChooseMenu(w, "ExtrasFormularbearbeiten"));
    wndQVReportDesigner& designer = fw::Shared<wndQVReportDesigner>();
    fw::testing::ProcessEvents();
    ASSERT_EQ(designer.cntBuilderReport().Report_FilePath().Utf8(), layout.string());
    if (c.saved) {
      designer.cntBuilderReport().Report_Modified();
      EXPECT_TRUE(designer.InvokeMenuHandler("mniFileSave"));
      EXPECT_FALSE(designer.cntBuilderReport().Report_IsModified());
    }
    w.Doks().myReportfile = fw::New<fw::FolderItem>(String((folder_ / c.shown).string()));
    const std::int32_t before = preview.RefreshCount;
    designer.Close();
    fw::testing::ProcessEvents();
    EXPECT_EQ(preview.RefreshCount > before, c.rebuilt);
  }
}

TEST_F(MenuBar, BothDesignerCommandsOpenTheDesignerAsAWindowFromItsFirstOpening) {
  Invoiceform& w = Open();
  for (const char* command : {"ExtrasFormularbearbeiten", "ExtrasFormulardesigner"}) {
    SCOPED_TRACE(command);
    wndQVReportDesigner::QVReportDesignerAsWindow = false;
    EXPECT_TRUE(ChooseMenu(w, command));
    wndQVReportDesigner& designer = fw::Shared<wndQVReportDesigner>();
    fw::Ref<fw::Object> held = designer.SharedFromThis();
    // The close button was made for a designer window, not for quitting.
    fw::Ref<fw::ToolButton> close = designer.tbrReportDesigner().Item(13);
    EXPECT_EQ(close->Caption().Utf8(), "Designer schliessen");
    EXPECT_EQ(close->HelpTag().Utf8(), "Das QVReport Designer Fenster schliessen");
    designer.Close();
    fw::testing::ProcessEvents();
  }
}

TEST_F(MenuBar, ASettingsDialogThatFailsIsReportedAndTheCommandCountsAsHandled) {
  Invoiceform& w = Open();
  PrepareSettingsDialog();
  Expect::Modal<Settingsform>([](Settingsform& settings) {
    settings.Close();
    throw fw::RuntimeException("broken settings");
  });
  Expect::Message({.title = String("Fehler"), .message = String("Load Settingsform")}).Answer(1);
  EXPECT_TRUE(ChooseMenu(w, "mEinstellungen"));
  EXPECT_EQ(fw::testing::Recorded::Messages().back().explanation.Utf8(), "Error");
  EXPECT_TRUE(w.IsOpen());
}

TEST_F(MenuBar, TheManualOpensOnlyAsARealPdfAndNeverThroughAShell) {
  std::vector<std::string> opened;
  fw::SetUrlOpener([&](const String& url) {
    opened.push_back(url.Utf8());
    return true;
  });
  ZOVShared::DataFolder = fw::New<fw::FolderItem>(String(folder_.string()));
  const fs::path db = folder_ / "db";
  const fs::path manual = db / "ZOVAnleitung.pdf";
  Invoiceform& w = Open();

  struct Case {
    const char* what;
    std::function<void()> prepare;
    bool opens;
  };
  const Case cases[] = {
      {"no folder db", [] {}, false},
      {"no file", [&] { fs::create_directories(db); }, false},
      {"a folder of that name", [&] { fs::create_directories(manual); }, false},
      {"no PDF",
       [&] {
         fs::remove(manual);
         std::ofstream(manual) << "#!/bin/sh\necho hi\n";
       },
       false},
      {"too short", [&] { std::ofstream(manual) << "%PD"; }, false},
      {"a PDF", [&] { std::ofstream(manual) << "%PDF-1.3\n%%EOF\n"; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    opened.clear();
    if (!c.opens)
      Expect::Message({.title = String("Fehler"), .message = String("Fehlende Datei, bitte Downloaden!")}).Answer(1);
    EXPECT_TRUE(ChooseMenu(w, "Anleitung"));
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    if (c.opens) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_NE(opened[0].find("ZOVAnleitung.pdf"), std::string::npos);
      EXPECT_EQ(opened[0].rfind("file:", 0), 0u);
    } else {
      EXPECT_TRUE(opened.empty());
      // The download window comes up instead.
      bool download = false;
      for (int i = 0; i < fw::WindowCount(); ++i) download |= dynamic_cast<Downloadform*>(fw::WindowAt(i)) != nullptr;
      EXPECT_TRUE(download);
      fw::Shared<Downloadform>().Close();
    }
  }
}

// On a system without a PDF viewer (or without the desktop's opener) the
// manual is not handed over to nothing: the error box says what is missing.
// (That both there open it is seen in the real program under X.)
TEST_F(MenuBar, TheManualSaysWhatIsMissingToShowIt) {
  ZOVShared::DataFolder = fw::New<fw::FolderItem>(String(folder_.string()));
  fs::create_directories(folder_ / "db");
  std::ofstream(folder_ / "db" / "ZOVAnleitung.pdf") << "%PDF-1.3\n%%EOF\n";
  const fs::path xdg = folder_ / "xdg";
  const fs::path opened = folder_ / "opened";
  std::map<std::string, std::string> kept;
  for (const char* v : {"PATH", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) kept[v] = std::getenv(v) ? std::getenv(v) : "";
  setenv("PATH", (xdg / "bin").c_str(), 1);
  setenv("XDG_DATA_HOME", (xdg / "data").c_str(), 1);
  setenv("XDG_DATA_DIRS", (xdg / "sys").c_str(), 1);
  fs::create_directories(xdg / "bin");
  Invoiceform& w = Open();

  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* message;
  };
  const Case cases[] = {
      {"no opener", [] {}, "Die Anleitung konnte nicht geöffnet werden: xdg-open (Paket xdg-utils) fehlt."},
      {"no viewer",
       [&] {
         std::ofstream(xdg / "bin" / "xdg-open") << "#!/bin/sh\necho \"$1\" >" << opened.string() << "\n";
         fs::permissions(xdg / "bin" / "xdg-open", fs::perms::owner_all);
       },
       "Die Anleitung konnte nicht geöffnet werden: kein PDF-Betrachter gefunden."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    Expect::Message({.title = String("Fehler"), .message = String(c.message)}).Answer(1);
    EXPECT_TRUE(ChooseMenu(w, "Anleitung"));
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    EXPECT_NE(fw::testing::Recorded::Messages().back().explanation.Utf8().find("ZOVAnleitung.pdf"), std::string::npos);
    EXPECT_FALSE(fs::exists(opened));
  }
  for (const auto& [name, value] : kept) {
    if (value.empty()) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace
