// The document filter dialog over a small database: its lists filled fresh
// at every opening, the criteria turned into conditions with bound values
// (the month "3" and "03" alike, "Ja" the paid documents), the message when
// nothing is found, the empty query after "Abbrechen", the close box or no
// criterion, the date fields' picker and the standard pointer afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "calendar/ShowDatePicker.h"
#include "calendar/frmCalendar.h"
#include "common/DateTexts.h"
#include "data/FilterQuery.h"
#include "documents/Filterform.h"
#include "fw/Application.h"
#include "fw/Date.h"
#include "fw/PopupMenu.h"
#include "fw/PushButton.h"
#include "fw/RecordSet.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/testing.h"
#include "fw/testing_dialogs.h"
#include "printing/printing_reportfixture.h"

namespace {

using namespace reportfixture;
namespace Expect = fw::testing::Expect;
namespace Sim = fw::testing::Sim;

std::vector<std::string> Rows(const fw::PopupMenu& p) {
  std::vector<std::string> rows;
  for (int i = 0; i < p.ListCount(); ++i) rows.push_back(p.List(i).Utf8());
  return rows;
}

void Pick(fw::PopupMenu& p, const std::string& text) {
  for (int i = 0; i < p.ListCount(); ++i)
    if (p.List(i).Utf8() == text) return p.SetListIndex(i);
  FAIL() << "no row " << text;
}

// The IDs the query selects, ascending.
std::string Ids(const FilterQuery& q) {
  fw::Ref<fw::RecordSet> rs = q.Run(*ZOVShared::DataDB);
  if (!rs) return "<none>";
  std::vector<int> ids;
  for (; !rs->EOF(); rs->MoveNext()) ids.push_back(static_cast<int>(rs->Field("ID")->IntegerValue()));
  std::sort(ids.begin(), ids.end());
  std::string s;
  for (int id : ids) s += std::to_string(id) + ",";
  return s;
}

class FilterDialog : public ReportDatabase {
 protected:
  void TearDown() override {
    fw::App().SetMouseCursor(fw::MouseCursor::Nil);
    Expect::ClearModals();
    Expect::ClearDialogs();
    ReportDatabase::TearDown();
  }
  // Opens the dialog, lets `answer` work it while it is shown (it must close
  // it) and gives ListReportSQL afterwards.
  FilterQuery Run(const std::function<void(Filterform&)>& answer, const std::vector<fw::String>& prevSel = {}) {
    fw::Ref<fw::Object> held;
    Expect::Modal<Filterform>([&](Filterform& f) {
      held = f.SharedFromThis();
      answer(f);
    });
    Filterform& f = Filterform::Instance();
    f.PrevSel = prevSel;
    f.ShowModal();
    EXPECT_EQ(Expect::PendingModals(), 0);
    return ListReportSQL;
  }
};

// Every opening fills the lists afresh: the stored types and years with an
// empty row chosen, the months 1 to 12, a divider and an empty row chosen;
// the fixed rows of the paid state and the connector; empty fields. With no
// document stored, the year list holds this year alone, none chosen.
TEST_F(FilterDialog, EveryOpeningStartsWithFreshListsAndEmptyFields) {
  fw::Clock::SetOverride(fw::Clock::Now());  // this year stands still
  Run([](Filterform& f) {
    EXPECT_EQ(f.Title().Utf8(), "ZOV - Filterkriterien");
    EXPECT_EQ(f.Width(), 681);
    EXPECT_EQ(f.Height(), 488);
    EXPECT_TRUE(f.Resizeable());
    EXPECT_FALSE(f.MaximizeButton());
    auto types = Rows(f.cboTyp());
    EXPECT_EQ(types.back(), "");
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"", "Auftrag", "Lieferschein", "Rechnung"}));
    EXPECT_EQ(f.cboTyp().ListIndex(), f.cboTyp().ListCount() - 1);
    EXPECT_EQ(Rows(f.popJahr()), (std::vector<std::string>{"2026", ""}));
    EXPECT_EQ(f.popJahr().ListIndex(), 1);
    EXPECT_EQ(Rows(f.popMonat()), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                                            "12", "-", ""}));
    EXPECT_EQ(f.popMonat().ListIndex(), 13);
    EXPECT_EQ(Rows(f.popBezahlt()), (std::vector<std::string>{"", "Ja", "Nein"}));
    EXPECT_EQ(f.popBezahlt().ListIndex(), 0);
    EXPECT_EQ(Rows(f.cboKlausel()),
              (std::vector<std::string>{"Alle Werte verbinden (AND)", "Nur einzelne Werte (OR)"}));
    EXPECT_EQ(f.cboKlausel().ListIndex(), 0);
    EXPECT_EQ(f.btOK().Caption().Utf8(), "Filter");
    EXPECT_EQ(f.btCancel().Caption().Utf8(), "Abbrechen");
    Sim::Type(f.txBetrag(), "177,00");
    Pick(f.popMonat(), "3");
    Sim::Key(f, "\x1b");  // Escape: "Abbrechen"
  });
  // The next opening has forgotten what was chosen.
  Sql("DELETE FROM Docs;");
  Run([](Filterform& f) {
    EXPECT_EQ(f.txBetrag().Text().Utf8(), "");
    EXPECT_EQ(f.popMonat().ListIndex(), 13);
    EXPECT_EQ(Rows(f.cboTyp()), (std::vector<std::string>{""}));
    EXPECT_EQ(Rows(f.popJahr()), (std::vector<std::string>{std::to_string(fw::Date().Year())}));
    EXPECT_EQ(f.popJahr().ListIndex(), -1);
    Sim::Click(f.btCancel(), 5, 5);
  });
}

// A table that cannot be read: each list tells its database error and the
// dialog opens all the same, the year list with this year alone; a query
// that then fails is handed back without a message.
TEST_F(FilterDialog, ADatabaseErrorStillOpensTheDialog) {
  fw::Clock::SetOverride(fw::Clock::Now());  // this year stands still
  Sql("ALTER TABLE Docs RENAME TO D2;");
  Expect::Message({.title = fw::String("Fehler")}).Answer(1);
  Expect::Message({.title = fw::String("Fehler")}).Answer(1);
  FilterQuery q = Run([](Filterform& f) {
    EXPECT_EQ(Rows(f.cboTyp()), (std::vector<std::string>{""}));
    EXPECT_EQ(Rows(f.popJahr()), (std::vector<std::string>{std::to_string(fw::Date().Year())}));
    EXPECT_EQ(f.popJahr().ListIndex(), -1);
    Pick(f.popMonat(), "3");
    Sim::Click(f.btOK(), 5, 5);
  });
  EXPECT_EQ(Expect::PendingDialogs(), 0);
  ASSERT_FALSE(q.IsEmpty());
  const auto& boxes = fw::testing::Recorded::Messages();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(fw::Left(boxes.back().message, 16).Utf8(), "Database Error: ");
}

// The criteria as conditions on Docs, each value bound: texts compared as
// they stand, the month as a number ("3" finds the months stored as "3" and
// as "03"), "Ja" the paid documents and "Nein" the others, one connector for
// all. The documents: 5 invoice March ("3") unpaid, 6 invoice March ("03")
// paid, 7 invoice February paid, 8 delivery note March unpaid, 9 order
// March unpaid.
TEST_F(FilterDialog, CriteriaBecomeBoundConditions) {
  struct Case {
    const char* what;
    std::function<void(Filterform&)> choose;
    std::string ids;  // "" when nothing is found (the message shows)
  };
  const Case cases[] = {
      {"month 3", [](Filterform& f) { Pick(f.popMonat(), "3"); }, "5,6,8,9,"},
      {"month 2", [](Filterform& f) { Pick(f.popMonat(), "2"); }, "7,"},
      {"paid: Ja", [](Filterform& f) { Pick(f.popBezahlt(), "Ja"); }, "6,7,"},
      {"paid: Nein", [](Filterform& f) { Pick(f.popBezahlt(), "Nein"); }, "5,8,9,"},
      {"type and year (AND)",
       [](Filterform& f) {
         Pick(f.cboTyp(), "Rechnung");
         Pick(f.popJahr(), "2026");
       },
       "5,6,7,"},
      {"type or paid (OR)",
       [](Filterform& f) {
         Pick(f.cboTyp(), "Auftrag");
         Pick(f.popBezahlt(), "Ja");
         Pick(f.cboKlausel(), "Nur einzelne Werte (OR)");
       },
       "6,7,9,"},
      {"OR with one condition",
       [](Filterform& f) {
         Pick(f.cboTyp(), "Lieferschein");
         Pick(f.cboKlausel(), "Nur einzelne Werte (OR)");
       },
       "8,"},
      {"month and paid (AND)",
       [](Filterform& f) {
         Pick(f.popMonat(), "3");
         Pick(f.popBezahlt(), "Nein");
       },
       "5,8,9,"},
      {"amount as stored", [](Filterform& f) { Sim::Type(f.txBetrag(), "177,00"); }, "5,"},
      {"amount without decimals", [](Filterform& f) { Sim::Type(f.txBetrag(), "177"); }, ""},
      {"issue date as stored", [](Filterform& f) { Sim::Type(f.txDatum(), "12.03.2026"); }, "5,"},
      {"issue date without zeros", [](Filterform& f) { Sim::Type(f.txDatum(), "12.3.2026"); }, ""},
      {"due date", [](Filterform& f) { Sim::Type(f.txFDatum(), "30.04.2026"); }, "5,"},
      {"client key", [](Filterform& f) { f.ClientID = "2"; }, "6,9,"},
      {"a blank counts", [](Filterform& f) { Sim::Type(f.txBetrag(), " "); }, ""},
      {"a quote is a value", [](Filterform& f) { Sim::Type(f.txBetrag(), "x' OR '1'='1"); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.ids.empty())
      Expect::Message({.title = fw::String("Filter"),
                       .message = fw::String("Es wurden keine zutreffenden Datensätze gefunden!")})
          .Answer(1);
    FilterQuery q = Run([&](Filterform& f) {
      c.choose(f);
      Sim::Click(f.btOK(), 5, 5);
    });
    EXPECT_EQ(Expect::PendingDialogs(), 0);
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(Ids(q), c.ids);
    // Only placeholders in the statement, never a typed text.
    const std::string sql = q.Statement().Utf8();
    EXPECT_EQ(sql.find('\''), std::string::npos) << sql;
    EXPECT_EQ(sql.find("ORDER"), std::string::npos) << sql;
    EXPECT_EQ(sql.rfind("SELECT * FROM Docs WHERE ", 0), 0u) << sql;
  }
  const auto& box = fw::testing::Recorded::Messages().back();
  EXPECT_EQ(box.explanation.Utf8(), "Legen sie neue Filterkriterien fest");
}

// No criterion, "Abbrechen" or the close box: the opener gets the empty
// query (never the one from before), no query runs and nothing is shown;
// the base columns alone are no criterion.
TEST_F(FilterDialog, NoCriterionCancelOrTheCloseBoxGiveTheEmptyQuery) {
  struct Case {
    const char* what;
    std::function<void(Filterform&)> close;
  };
  const Case cases[] = {
      {"Filter with nothing chosen", [](Filterform& f) { Sim::Key(f, "\r"); }},
      {"Abbrechen", [](Filterform& f) {
         Pick(f.popMonat(), "3");
         Sim::Click(f.btCancel(), 5, 5);
       }},
      {"close box", [](Filterform& f) {
         Pick(f.popMonat(), "3");
         f.Close();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListReportSQL.Clear();
    ListReportSQL.where.Add(SearchQuery::Column::Doctyp, "Rechnung");  // an earlier list
    FilterQuery q = Run(c.close, {"ID", "Nummer", "Datum", "Gesamtbetrag", "Totale"});
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Statement().IsEmpty());
    EXPECT_EQ(Expect::PendingDialogs(), 0);
  }
}

// After "Filter" the pointer is the standard one again, never a wait
// cursor left on, also when nothing was found.
TEST_F(FilterDialog, ThePointerIsTheStandardOneAfterFilter) {
  for (const char* amount : {"177,00", "nie"}) {
    SCOPED_TRACE(amount);
    if (std::string(amount) == "nie") Expect::Message({.title = fw::String("Filter")}).Answer(1);
    fw::MouseCursor during = fw::MouseCursor::Wait;
    Run([&](Filterform& f) {
      fw::App().SetMouseCursor(fw::MouseCursor::Wait);
      Sim::Type(f.txBetrag(), amount);
      f.CalcFilter();
      during = fw::testing::CursorAt(f.txBetrag(), -40, 5);
      Sim::Click(f.btCancel(), 5, 5);
    });
    EXPECT_EQ(during, fw::MouseCursor::StandardPointer);
    EXPECT_EQ(fw::App().Cursor(), fw::MouseCursor::Nil);
  }
}

// A press in a date field opens the picker just below the field's left
// edge; a picked date replaces the text, a cancelled pick leaves it. The
// fields still take typed text.
TEST_F(FilterDialog, ADateFieldPicksItsDateBelowIt) {
  FilterQuery q = Run([](Filterform& f) {
    int left = -1, top = -1;
    Expect::Modal<frmCalendar>([&](frmCalendar& w) {
      left = w.Left();
      top = w.Top();
      w.txtDatum().SetText("12.03.2026");
      w.btnOK_Action(w.Get<fw::PushButton>("btnOK"));
    });
    Sim::Click(f.txDatum(), 5, 5);
    EXPECT_EQ(f.txDatum().Text(), DateToText(fw::New<fw::Date>(2026, 3, 12)));
    EXPECT_EQ(left, f.Left() + 196);
    EXPECT_EQ(top, f.Top() + 239 + 22);
    Expect::Modal<frmCalendar>([&](frmCalendar& w) { w.btnCancel_Action(w.Get<fw::PushButton>("btnCancel")); });
    Sim::Click(f.txDatum(), 5, 5);
    EXPECT_EQ(f.txDatum().Text(), DateToText(fw::New<fw::Date>(2026, 3, 12)));
    Expect::Modal<frmCalendar>([&](frmCalendar& w) { w.btnCancel_Action(w.Get<fw::PushButton>("btnCancel")); });
    Sim::Click(f.txFDatum(), 5, 5);
    Sim::Type(f.txFDatum(), "30.04.2026");
    EXPECT_EQ(f.txFDatum().Text().Utf8(), "30.04.2026");
    EXPECT_EQ(f.txDatum().Text().Utf8(), "12.03.2026");
    Sim::Click(f.btOK(), 5, 5);
  });
  EXPECT_EQ(Ids(q), "5,");
}

}  // namespace
