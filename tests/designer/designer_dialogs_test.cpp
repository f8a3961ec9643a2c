// The designer's layout settings and element order dialogs, run through
// ShowDialog: what they show for a layout, what OK writes (a margin only
// when its field shows another value than the stored one; the page's
// elements in the rows' order, these very elements whatever their names)
// and that Cancel, an unchanged order or a missing layout write nothing.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "NewLayoutAnswer.h"
#include "common/common_locale_util.h"
#include "controls/CQGGrid_PictButton.h"
#include "controls/DialogRoutines.h"
#include "controls/advTabPages.h"
#include "controls/btnPushButton.h"
#include "controls/labDescription.h"
#include "controls/chkCheckBox.h"
#include "controls/edtDate.h"
#include "controls/edtField.h"
#include "controls/edtMemoBox.h"
#include "controls/labLabel.h"
#include "controls/lstListBox.h"
#include "controls/lstPopup.h"
#include "designer/dlgBuilder_ConditionEdit.h"
#include "designer/dlgBuilder_ElementOrder_Edit.h"
#include "designer/dlgBuilder_Settings_Report.h"
#include "designer/dlgBuilder_TextEdit.h"
#include "designer/edtField_RD.h"
#include "fw/Picture.h"
#include "fw/PushButton.h"
#include "fw/testing.h"
#include "reports/CQVRText.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;
namespace pg = modPrintingGlobals;
using Settings = dlgBuilder_Settings_Report;
using Order = dlgBuilder_ElementOrder_Edit;

fw::Ref<CQVRReport> NewReport() {
  auto r = fw::New<CQVRReport>();
  r->Page_AddNew();
  return r;
}

std::vector<double> Margins(const CQVRReport& r) {
  return {r.BorderLeft_Pixel(), r.BorderRight_Pixel(), r.BorderTop_Pixel(), r.BorderBottom_Pixel()};
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override { fw::testing::Enable(); }
  void TearDown() override {
    EXPECT_EQ(Expect::PendingModals(), 0);
    Expect::ClearModals();
    fw::testing::ProcessEvents();
  }
};

TEST_F(Dialogs, ANewLayoutShowsNeuesFormularAndOkWaitsForTitleAndName) {
  auto r = NewReport();
  r->PWD = "geheim";
  Expect::Modal<Settings>([](Settings& d) {
    EXPECT_EQ(d.Title().Utf8(), "Neues Formular");
    EXPECT_EQ(d.advTabPages1().Value(), 0);
    EXPECT_EQ(d.advTabPages1().Caption(2).Utf8(), "Bilder");
    EXPECT_FALSE(d.btnOk().Enabled());
    EXPECT_EQ(d.btnOk().Caption().Utf8(), "&OK");
    // The captions: the two needed fields bold, " Ausrichtung:" without its
    // blank, the other page-format captions with theirs.
    EXPECT_TRUE(d.lblBez(0).Bold());
    EXPECT_TRUE(d.lblBez(1).Bold());
    EXPECT_EQ(d.lblBez(11).Text().Utf8(), "Ausrichtung:");
    EXPECT_EQ(d.lblBez(13).Text().Utf8(), " Oben:");
    const std::string hint = d.lblPictureDescription().Text().Utf8();
    EXPECT_NE(hint.find("\"[Formularname] Bilder\""), std::string::npos) << hint;
    EXPECT_EQ(hint.find('*'), std::string::npos);
    EXPECT_EQ(hint.find("#10#13"), std::string::npos);
    EXPECT_EQ(d.lstOrientation().Data_Caption(-1).Utf8(), "Hochformat");
    EXPECT_EQ(d.lstFormat().Data_Caption(-1).Utf8(), "A4");
    Sim::Type(d.edtTitle(), "Rechnung");
    EXPECT_FALSE(d.btnOk().Enabled());
    Sim::Type(d.edtName(), "re");
    EXPECT_TRUE(d.btnOk().Enabled());
    d.edtName().SetText("");
    EXPECT_FALSE(d.btnOk().Enabled());
    Sim::Type(d.edtName(), "r");
    EXPECT_TRUE(d.btnOk().Enabled());
    d.edtAuthor().SetText("Anna");
    d.edtDescription().SetText("Zeile 1\nZeile 2");
    d.edtDataSource().SetText("rechnungen");
    d.chkPict2Folder().SetValue(false);
    d.lstOrientation().Sel_Key(fw::Variant(1), 0);
    d.lstFormat().Sel_Key(fw::Variant(5), 0);
    d.btnOk().Push();
  });
  EXPECT_EQ(Settings::Run(r, 1), 1);
  EXPECT_EQ(r->Title.Utf8(), "Rechnung");
  EXPECT_EQ(r->Name.Utf8(), "r");
  EXPECT_EQ(r->Author.Utf8(), "Anna");
  EXPECT_EQ(r->Description.Utf8(), "Zeile 1\nZeile 2");
  EXPECT_EQ(r->Datasource.Utf8(), "rechnungen");
  EXPECT_FALSE(r->PictureInFolder);
  EXPECT_EQ(r->Get_PageOrientation(), 1);
  EXPECT_EQ(r->Get_PaperFormat(), 5);
  EXPECT_EQ(r->PWD.Utf8(), "geheim");
}

TEST_F(Dialogs, ALayoutWithATitleOpensOnThePageFormatAndCancelWritesNothing) {
  auto r = NewReport();
  r->Title = "Liste";
  r->Name = "liste";
  r->Page_Setup(1, 10);
  r->Set_BorderWidth_MM(10, 11, 12, 13);
  const std::vector<double> before = Margins(*r);
  Expect::Modal<Settings>([](Settings& d) {
    EXPECT_EQ(d.Title().Utf8(), "Einstellungen - Liste");
    EXPECT_EQ(d.advTabPages1().Value(), 1);
    EXPECT_TRUE(d.btnOk().Enabled());
    EXPECT_EQ(d.lstOrientation().Data_Caption(-1).Utf8(), "Querformat");
    EXPECT_EQ(d.lstFormat().Data_Caption(-1).Utf8(), "Letter");
    EXPECT_EQ(d.edtleft().Text().Utf8(), "10");
    EXPECT_EQ(d.edtBottom().Text().Utf8(), "13");
    d.edtTitle().SetText("Anders");
    d.edtleft().SetText("40");
    d.lstFormat().Sel_Key(fw::Variant(4), 0);
    d.btnCancel().Push();
  });
  DialogResult = 7;
  EXPECT_EQ(Settings::Run(r, 1), 0);
  EXPECT_EQ(r->Title.Utf8(), "Liste");
  EXPECT_EQ(r->Get_PaperFormat(), 10);
  EXPECT_EQ(r->Get_PageOrientation(), 1);
  EXPECT_EQ(Margins(*r), before);
  // Without a layout nothing shows and nothing is confirmed.
  EXPECT_EQ(Settings::Run(nullptr, 1), 0);
}

TEST_F(Dialogs, MarginsAreWrittenBackOnlyWhereTheirFieldShowsAnotherValue) {
  struct Case {
    int unit;
    const char* shownLeft;
    const char* typedTop;  // nullptr: no field touched
    double topMM;          // the top margin afterwards
  };
  // Left 15 mm, right 12.345 mm, top 20 mm, bottom 7.77 mm.
  const Case cases[] = {
      {1, "15", nullptr, 20},
      {2, "42.52", nullptr, 20},
      {3, "0.59", nullptr, 20},
      {1, "15", "25", 25},
      {3, "0.59", "1", 25.4},
      // The same value typed again is no change.
      {2, "42.52", "56.69", 20},
  };
  // The fields show and read numbers in the user's format.
  for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8"})
  for (const Case& c : cases) {
    common_test::UseLocale(locale);
    const bool comma = std::string(locale) == "de_DE.UTF-8";
    auto local = [&](const char* text) {
      std::string t = text;
      for (char& ch : t)
        if (ch == '.' && comma) ch = ',';
      return t;
    };
    SCOPED_TRACE(std::string(locale) + " unit " + std::to_string(c.unit) +
                 (c.typedTop ? std::string(" typed ") + c.typedTop : std::string()));
    auto r = NewReport();
    r->Title = "M";
    r->Name = "m";
    r->Set_BorderWidth_MM(15, 12.345, 20, 7.77);
    const std::vector<double> before = Margins(*r);
    Expect::Modal<Settings>([&](Settings& d) {
      EXPECT_EQ(d.edtleft().Text().Utf8(), local(c.shownLeft));
      if (c.typedTop) d.edtTop().SetText(fw::String(local(c.typedTop)));
      d.btnOk().Push();
    });
    ASSERT_EQ(Settings::Run(r, c.unit), 1);
    std::vector<double> expected = before;
    expected[2] = c.topMM == 20 ? before[2] : pg::MMToPixel(c.topMM);
    if (c.unit == 3 && c.typedTop) expected[2] = pg::InchToPixel(1);
    EXPECT_EQ(Margins(*r), expected);
  }
  common_test::ResetLocale();
}

TEST_F(Dialogs, EveryOpeningStartsFromAFreshWindow) {
  auto r = NewReport();
  r->Title = "T";
  r->Name = "n";
  // A paper code the list does not hold selects "A4".
  r->Page_Setup(2, 7);
  Expect::Modal<Settings>([](Settings& d) {
    d.edtAuthor().SetText("getippt");
    d.btnCancel().Push();
  });
  Settings::Run(r, 2);
  Settings& fresh = Settings::Instance();
  fw::Ref<fw::Object> keep = fresh.SharedFromThis();
  EXPECT_EQ(fresh.MeasuringUnit, 1);
  EXPECT_TRUE(fresh.edtAuthor().Text().IsEmpty());
  EXPECT_EQ(fresh.lstFormat().Data_Count(), 0);
  EXPECT_EQ(fresh.Title().Utf8(), "Formular - Einstellungen");
  Expect::Modal<Settings>([](Settings& d) {
    EXPECT_EQ(d.lstFormat().Data_Caption(-1).Utf8(), "A4");
    d.btnOk().Push();
  });
  EXPECT_EQ(Settings::Run(r, 1), 1);
  EXPECT_EQ(r->Get_PaperFormat(), 4);
}

// The name of the dialog's control that has the focus ("" for none).
std::string Focused(Settings& d) {
  fw::RectControl* c = d.Focus();
  return c ? c->Name().Utf8() : std::string();
}

// The focus walk of the library's fields stops at fields only (never at a
// popup, a check box or a button) and brings a field's page to the front.
TEST_F(Dialogs, TabWalksTheSettingsFieldsRowByRowAndPageByPage) {
  auto r = NewReport();
  Expect::Modal<Settings>([](Settings& d) {
    fw::testing::ProcessEvents();
    struct Stop {
      const char* field;
      int page;
    };
    const std::vector<Stop> walk = {
        {"edtTitle", 0},    {"edtName", 0},        {"edtAuthor", 0}, {"edtCopyright", 0},
        {"edtEdition", 0},  {"edtTopic", 0},       {"edtExpiry", 0}, {"edtDescription", 0},
        {"edtHint", 0},     {"edtDataSource", 0},  {"edtTop", 1},    {"edtleft", 1},
        {"edtBottom", 1},   {"edtRight", 1},
    };
    d.edtTitle().SetFocus();
    for (std::size_t i = 1; i < walk.size(); ++i) {
      Sim::Key(d, "\t");
      EXPECT_EQ(Focused(d), walk[i].field) << "Tab after " << walk[i - 1].field;
      EXPECT_EQ(d.advTabPages1().Value(), walk[i].page) << walk[i].field;
    }
    for (std::size_t i = walk.size() - 1; i > 0; --i) {
      Sim::Key(d, "\t", Sim::Shift);
      EXPECT_EQ(Focused(d), walk[i - 1].field) << "Shift-Tab after " << walk[i].field;
      EXPECT_EQ(d.advTabPages1().Value(), walk[i - 1].page) << walk[i - 1].field;
    }
    // From the paper format popup (a click put the focus there) Tab goes on
    // past the orientation to the margins.
    d.advTabPages1().SetValue(1);
    d.lstFormat().SetFocus();
    Sim::Key(d, "\t");
    EXPECT_EQ(Focused(d), "edtTop");
    d.btnCancel().Push();
  });
  EXPECT_EQ(Settings::Run(r, 1), 0);
}

// A page with elements of these names, in this order.
fw::Ref<CQVRReport> PageOf(const std::vector<const char*>& names) {
  auto r = NewReport();
  for (const char* n : names) {
    auto t = fw::New<CQVRText>();
    t->Name = n;
    r->Page_Get(1)->AddElement(t);
  }
  return r;
}

std::vector<fw::Object*> Elements(const CQVRReport& r) {
  std::vector<fw::Object*> out;
  fw::Ref<CQVRPage> p = r.Page_Get(1);
  for (int j = 1; j <= p->Element_Count(); ++j) out.push_back(p->Element(j).get());
  return out;
}

std::vector<std::string> Rows(Order& d) {
  std::vector<std::string> rows;
  for (int i = 0; i < d.lstElements().Data_Count(); ++i) rows.push_back(d.lstElements().Data_Caption(i).Utf8());
  return rows;
}

TEST_F(Dialogs, TheOrderMovesTheSelectedRowAndOkAppliesItOnlyWhenChanged) {
  auto r = PageOf({"A", "B", "C"});
  const std::vector<fw::Object*> abc = Elements(*r);
  Expect::Modal<Order>([](Order& d) {
    EXPECT_EQ(d.Title().Utf8(), "Elementreihenfolge bearbeiten");
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(d.lstElements().ListIndex(), 0);
    d.btnUp().Push();  // up on the first row: nothing
    d.lstElements().Sel_Pos(2);
    d.btnUp().Push();
    d.btnUp().Push();
    d.btnUp().Push();
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"C", "A", "B"}));
    EXPECT_EQ(d.lstElements().ListIndex(), 0);
    d.btnOk().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, nullptr), 1);
  EXPECT_EQ(Elements(*r), (std::vector<fw::Object*>{abc[2], abc[0], abc[1]}));

  // Down and back up, then OK: the page is not touched.
  Expect::Modal<Order>([](Order& d) {
    d.btnDown().Push();
    d.btnUp().Push();
    d.lstElements().Sel_Pos(2);
    d.btnDown().Push();  // down on the last row: nothing
    d.btnOk().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, nullptr), 0);
  EXPECT_EQ(Elements(*r), (std::vector<fw::Object*>{abc[2], abc[0], abc[1]}));

  // Cancel after a move writes nothing either.
  Expect::Modal<Order>([](Order& d) {
    d.btnDown().Push();
    d.btnCancel().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, nullptr), 0);
  EXPECT_EQ(Elements(*r), (std::vector<fw::Object*>{abc[2], abc[0], abc[1]}));
}

TEST_F(Dialogs, TheOrderCarriesTheElementsThemselvesWhateverTheirNames) {
  // Two of one name, names with the list's separators, an empty name.
  auto r = PageOf({"A", "x;y=z", "A", "", "B"});
  const std::vector<fw::Object*> e = Elements(*r);
  fw::Ref<CQVRPrintElement> secondA = r->Page_Get(1)->Element(3).As<CQVRPrintElement>();
  Expect::Modal<Order>([](Order& d) {
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"A", "x;y=z", "A", "", "B"}));
    // The start element's row, not the first of its name.
    EXPECT_EQ(d.lstElements().ListIndex(), 2);
    d.btnUp().Push();
    d.btnUp().Push();
    d.lstElements().Sel_Pos(4);
    d.btnUp().Push();
    d.btnOk().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, secondA), 1);
  EXPECT_EQ(Elements(*r), (std::vector<fw::Object*>{e[2], e[0], e[1], e[4], e[3]}));
}

TEST_F(Dialogs, TheOrderListReordersByDragCarryingTheElements) {
  auto r = PageOf({"A", "x;y=z", "A", "", "B"});
  const std::vector<fw::Object*> e = Elements(*r);
  // A row's middle, and a point in the upper half of a row (its gap above).
  auto mid = [](Order& d, int row) { return row * d.lstElements().DefaultRowHeight() + 10; };
  auto above = [](Order& d, int row) { return row * d.lstElements().DefaultRowHeight() + 4; };
  Expect::Modal<Order>([&](Order& d) {
    ASSERT_TRUE(d.lstElements().EnableDragReorder());
    Sim::Drag(d.lstElements(), 60, mid(d, 4), 60, above(d, 0));  // "B" to the top
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"B", "A", "x;y=z", "A", ""}));
    EXPECT_EQ(d.lstElements().ListIndex(), 0);
    Sim::Drag(d.lstElements(), 60, mid(d, 3), 60, above(d, 1));  // the second "A" below "B"
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"B", "A", "A", "x;y=z", ""}));
    EXPECT_EQ(d.lstElements().ListIndex(), 1);
    d.btnDown().Push();  // the arrows go on from the dragged row
    d.btnOk().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, nullptr), 1);
  EXPECT_EQ(Elements(*r), (std::vector<fw::Object*>{e[4], e[0], e[2], e[1], e[3]}));

  // Dragged away and back again: OK leaves the page as it is.
  const std::vector<fw::Object*> now = Elements(*r);
  Expect::Modal<Order>([&](Order& d) {
    Sim::Drag(d.lstElements(), 60, mid(d, 0), 60, mid(d, 4) + 8);
    EXPECT_EQ(Rows(d), (std::vector<std::string>{"A", "A", "x;y=z", "", "B"}));
    Sim::Drag(d.lstElements(), 60, mid(d, 4), 60, above(d, 0));
    d.btnOk().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, nullptr), 0);
  EXPECT_EQ(Elements(*r), now);
}

TEST_F(Dialogs, TheOrderDialogNeedsAPageOfTheLayout) {
  auto r = PageOf({});
  // Page numbers outside the layout: no dialog, nothing confirmed.
  for (int page : {0, 2, -1}) EXPECT_EQ(Order::Run(r, page, nullptr), 0) << page;
  EXPECT_EQ(Order::Run(nullptr, 1, nullptr), 0);
  // An empty page: an empty list, OK changes nothing.
  Expect::Modal<Order>([](Order& d) {
    EXPECT_EQ(d.lstElements().Data_Count(), 0);
    d.btnUp().Push();
    d.btnOk().Push();
  });
  EXPECT_EQ(Order::Run(r, 1, nullptr), 0);
}

TEST_F(Dialogs, TheConditionDialogFoldsItsHintAndReportsOnlyChangesLetterCaseAside) {
  auto parent = fw::New<fw::Window>();
  struct Case {
    const char* before;
    const char* entered;  // nullptr: Cancel
    bool changed;
    const char* after;
  } cases[] = {
      {"Ja", "Ja", false, "Ja"},
      {"Ja", "ja", false, "ja"},
      {"Ja", "[kunde.ort]=Bozen", true, "[kunde.ort]=Bozen"},
      {"Ja", "", true, ""},
      {"Ja", nullptr, false, "Ja"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entered ? c.entered : "(Cancel)");
    dlgBuilder_ConditionEdit::Text = c.before;
    dlgBuilder_ConditionEdit::Domain = "adresse";
    Expect::Modal<dlgBuilder_ConditionEdit>([&](dlgBuilder_ConditionEdit& d) {
      EXPECT_EQ(d.Title().Utf8(), "Bedingung definieren...");
      EXPECT_EQ(d.edtField1().Text().Utf8(), c.before);
      EXPECT_FALSE(d.btnAction().Visible());
      EXPECT_EQ(d.btnOK().Caption().Utf8(), "&OK");
      // Folded, unfolded, folded again: the buttons keep their distance
      // from the bottom edge.
      const int gap = d.Height() - d.btnOK().Top();
      EXPECT_EQ(d.Height(), 92);
      EXPECT_FALSE(d.labHint().Visible());
      d.CQGGrid_PictButton1().Push();
      EXPECT_EQ(d.Height(), 248);
      EXPECT_TRUE(d.labHint().Visible());
      EXPECT_EQ(d.Height() - d.btnOK().Top(), gap);
      EXPECT_EQ(d.Height() - d.btnCancel().Top(), gap);
      d.CQGGrid_PictButton1().Push();
      EXPECT_EQ(d.Height(), 92);
      EXPECT_EQ(d.Height() - d.btnOK().Top(), gap);
      EXPECT_TRUE(d.CQGGrid_PictButton1().normalPict);
      const std::string hint = d.labHint().Text().Utf8();
      EXPECT_EQ(hint.find("#10#13"), std::string::npos);
      EXPECT_NE(hint.find("Folgende Vergleiche werden unterst\u00fctzt:\n=, !=, <, >, <>, >=, <="), std::string::npos);
      if (c.entered) {
        d.edtField1().SetText(c.entered);
        d.btnOK().Push();
      } else {
        d.btnCancel().Push();
      }
    });
    DialogResult = 5;
    EXPECT_EQ(dlgBuilder_ConditionEdit::Execute("Bedingung definieren...", parent.get()), c.changed);
    EXPECT_EQ(DialogResult, 5);
    EXPECT_EQ(dlgBuilder_ConditionEdit::Text.Utf8(), c.after);
  }
  dlgBuilder_ConditionEdit::Domain = "";
  DialogResult = 0;
}

int OpenWindowsOf(const std::type_info& type) {
  int n = 0;
  for (int i = 0; i < fw::WindowCount(); ++i)
    if (fw::Window* w = fw::WindowAt(i); w && typeid(*w) == type) ++n;
  return n;
}

TEST_F(Dialogs, TheTextDialogLeavesNothingBehindOnceClosed) {
  auto parent = fw::New<fw::Window>();
  dlgBuilder_TextEdit::WindowWidth = 700;
  for (bool writable : {true, false}) {
    SCOPED_TRACE(writable ? "writable" : "read-only");
    dlgBuilder_TextEdit::Text = "Inhalt";
    dlgBuilder_TextEdit::Writable = writable;
    Expect::Modal<dlgBuilder_TextEdit>([&](dlgBuilder_TextEdit& d) {
      EXPECT_EQ(d.Width(), 700);
      EXPECT_EQ(d.edtText().Width(), 660);
      EXPECT_FALSE(d.btnAction().Visible());
      if (writable) {
        EXPECT_EQ(d.btnOK().Left(), 570);
        d.edtText().SetText("inhalt");
        d.btnOK().Push();
      } else {
        EXPECT_FALSE(d.btnOK().Visible());
        EXPECT_EQ(d.btnCancel().Caption().Utf8(), "S&chliessen");
        d.btnCancel().Push();
      }
    });
    fw::Ref<fw::Object> shown = dlgBuilder_TextEdit::Instance().SharedFromThis();
    DialogResult = 4;
    // Letter case counts for texts.
    EXPECT_EQ(dlgBuilder_TextEdit::Execute("Text \u00e4ndern", parent.get()), writable);
    EXPECT_EQ(DialogResult, 4);
    EXPECT_FALSE(dlgBuilder_TextEdit::Writable);
    // The closed dialog is not made or shown again to take its width back.
    fw::testing::ProcessEvents();
    EXPECT_EQ(OpenWindowsOf(typeid(dlgBuilder_TextEdit)), 0);
    // No new shared dialog was made for it either.
    const fw::Ref<fw::Window>& slot = fw::detail::SharedSlot(std::type_index(typeid(dlgBuilder_TextEdit)));
    EXPECT_TRUE(!slot || slot.get() == shown.get());
    EXPECT_EQ(static_cast<dlgBuilder_TextEdit&>(*shown).Width(), 700);
  }
  dlgBuilder_TextEdit::WindowWidth = 0;
  DialogResult = 0;
}

TEST_F(Dialogs, TheTextDialogPutsTheCaretAtTheEndOfTheText) {
  auto parent = fw::New<fw::Window>();
  parent->Show();
  fw::testing::ProcessEvents();
  dlgBuilder_TextEdit::Text = "Zeile eins\nZeile zwei";
  dlgBuilder_TextEdit::Writable = true;
  Expect::Modal<dlgBuilder_TextEdit>([](dlgBuilder_TextEdit& d) {
    fw::testing::ProcessEvents();  // the first activation
    EXPECT_TRUE(d.edtText().HasFocus());
    EXPECT_EQ(d.edtText().SelLength(), 0);
    EXPECT_EQ(d.edtText().SelStart(), static_cast<int>(d.edtText().Text().Length()));
    // What the user types goes on at the end; nothing is replaced.
    Sim::Type(d.edtText(), "!");
    d.btnOK().Push();
  });
  EXPECT_TRUE(dlgBuilder_TextEdit::Execute("Text \u00e4ndern", parent.get()));
  EXPECT_EQ(dlgBuilder_TextEdit::Text.Utf8(), "Zeile eins\nZeile zwei!");
  parent->Close();
}

TEST(DialogPictures, TheButtonPicturesShipAt20Points) {
  for (const char* name : {"picCmdUpArrow_16.bmp", "picCmdUpArrow_16_Mask.bmp", "picCmdDownArrow_16.bmp",
                           "picCmdDownArrow_16_Mask.bmp", "picBtnHelp.bmp", "picBtnHelp_mask.bmp"}) {
    fw::Ref<fw::Picture> p = fw::Picture::FromResource(name);
    ASSERT_TRUE(p) << name;
    EXPECT_EQ(p->Width(), 20) << name;
    EXPECT_EQ(p->Height(), 20) << name;
  }
}

}  // namespace
