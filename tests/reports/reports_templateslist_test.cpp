// The template catalogue: its invoice layouts are the entries whose name
// contains "Rechnung" in any case, in the catalogue's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/TemplatesList.h"

namespace {

std::vector<std::string> Names(const std::vector<fw::String>& list) {
  std::vector<std::string> out;
  for (const fw::String& s : list) out.push_back(s.Utf8());
  return out;
}

TEST(TemplatesList, InvoiceLayoutsAreTheEntriesNamedRechnungInAnyCase) {
  TemplatesList list;
  EXPECT_TRUE(list.RechnungsList().empty());
  list.LoadList();
  EXPECT_EQ(Names(list.RechnungsList()),
            (std::vector<std::string>{"Rechnung", "Rechnung grün", "Rechnung rot", "Rechnung blau", "Rechnung Style",
                                      "Rechnung einfach", "Rechnung eco", "Sammelrechnung", "Sammelrechnung grün",
                                      "Sammelrechnung eco", "Rechnung Körperschaften",
                                      "Sammelrechnung Körperschaften"}));
  list.DeleteAll();
  list.AddnewTemplate("Angebot", "a.kdf", "", "reports", "D");
  list.AddnewTemplate("Meine RECHNUNG", "m.kdf", "", "reports", "D");
  list.AddnewTemplate("DB", "rechnung.csv", "", "db", "DB");  // the file name is not looked at
  EXPECT_EQ(Names(list.RechnungsList()), (std::vector<std::string>{"Meine RECHNUNG"}));
}

}  // namespace
