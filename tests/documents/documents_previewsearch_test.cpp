// The preview of the client charts and of the report list's filter entry:
// the search comes first - for the client charts with the chart's client
// chosen in it, never without a client - and the chooser is loaded after it.
#include "documents_view_fixture.h"

#include <chrono>
#include <thread>
#include <vector>

#include "controls/lstPopup.h"
#include "printing/cntPrintPreview.h"

namespace doctest {
namespace {

class PreviewSearch : public ViewTest {
 protected:
  int Documents() const override { return 4; }
};

TEST_F(PreviewSearch, TheClientChartsAndTheFilterEntryAskForTheirDocumentsFirst) {
  Dokucontrol& v = View();
  v.CurrentTyp = "Kunden Grafiken";
  v.CurrentID = "";
  v.Preview(false);
  EXPECT_TRUE(window_->searches.empty());

  v.CurrentID = "3";
  v.Preview(false);
  EXPECT_EQ(window_->searches, std::vector<String>{"3"});
  EXPECT_EQ(v.cntReports().lstReportChoice().Data_Key(-1).StringValue().Utf8(), "ClientSumme");

  for (int i = 0; i < 2000 && v.cntReports().Building(); ++i) {
    fw::testing::ProcessEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  v.CurrentTyp = "Bericht";
  v.CurrentID = "Filter";
  v.Preview(false);
  EXPECT_EQ(window_->searches, (std::vector<String>{"3", ""}));
  EXPECT_EQ(v.cntReports().lstReportChoice().Data_Key(-1).StringValue().Utf8(), "AllClientSumme");
}

}  // namespace
}  // namespace doctest
