// The central view on its user tables page with the cash book "Kassa" open
// at March 2015: a user column "Bank" added, two stored rows in March 2015
// and one in January 2013 (the years 2015 and 2013).
#pragma once

#include "documents_view_fixture.h"

namespace doctest {

class UserTablesView : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    fw::SQLiteDatabase& db = *ZOVShared::DataDB;
    ASSERT_TRUE(db.SQLExecute("ALTER TABLE Kassa ADD COLUMN Bank VarChar"));
    ASSERT_TRUE(db.SQLExecute("INSERT INTO Kassa (Jahr, Monat, Datum, Cassa, Bank) VALUES "
                              "('2015', '03', '01.03.2015', '10', '*2'), ('2015', '03', '02.03.2015', '#5', '7'),"
                              "('2013', '01', '01.01.2013', '1', '')"));
    View().ViewPanel().SetValue(8);
    View().ViewPanel().SetEnabled(true);
    View().CurrentID = "1";
    View().CurrentName = "Kassa";
    View().TagesinkassoJahr = "2015";
    View().TagesInkassoMonat = "03";
    fw::testing::ProcessEvents();
  }
  fw::Listbox& Grid() const { return View().lbInkasso(); }
};

}  // namespace doctest
