// The template catalogue: its invoice layouts are the entries whose name
// contains "Rechnung" in any case, in the catalogue's order; the layouts
// offered for a document are chosen by kind, collective invoice and public
// body, each as its caption, "#" and its form key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/TemplatesList.h"

namespace {

// Turns the framework's strings into standard ones, so that whole lists can be compared with a
// literal and printed on failure.
std::vector<std::string> Names(const std::vector<fw::String>& list) {
  std::vector<std::string> out;
  for (const fw::String& s : list) out.push_back(s.Utf8());
  return out;
}

TEST(TemplatesList, InvoiceLayoutsAreTheEntriesNamedRechnungInAnyCase) {
  TemplatesList list;
  // The constructor loads nothing; until LoadList runs, the queries return empty lists.
  EXPECT_TRUE(list.RechnungsList().empty());
  list.LoadList();
  EXPECT_EQ(Names(list.RechnungsList()),
            (std::vector<std::string>{"Rechnung", "Rechnung grün", "Rechnung rot", "Rechnung blau", "Rechnung Style",
                                      "Rechnung einfach", "Rechnung eco", "Sammelrechnung", "Sammelrechnung grün",
                                      "Sammelrechnung eco", "Rechnung Körperschaften",
                                      "Sammelrechnung Körperschaften"}));
  // Starts from an empty catalogue, so that the expected list depends on the three entries added
  // here alone.
  list.DeleteAll();
  list.AddnewTemplate("Angebot", "a.kdf", "", "reports", "D");
  list.AddnewTemplate("Meine RECHNUNG", "m.kdf", "", "reports", "D");
  list.AddnewTemplate("DB", "rechnung.csv", "", "db", "DB");  // the file name is not looked at
  EXPECT_EQ(Names(list.RechnungsList()), (std::vector<std::string>{"Meine RECHNUNG"}));
}

// LoadList replaces the entries rather than adding to them; otherwise the second call would leave
// 40. The order is part of the contract, since callers get the layouts in catalogue order.
TEST(TemplatesList, TheCatalogueHoldsTwentyEntriesInOrderAfterEveryLoad) {
  TemplatesList list;
  list.LoadList();
  list.LoadList();
  ASSERT_EQ(list.ReportListClass.size(), 20u);
  const Singletemplate& first = list.ReportListClass.front();
  EXPECT_EQ(first.Name.Utf8(), "Lieferschein ohne Preis");
  // The address is put together from the server, a fixed path, the entry's folder and its file
  // name.
  EXPECT_EQ(first.Weblocation.Utf8(), std::string(TemplatesList::kDownloadServer) + "/updates/ZOV/reports/DDTnoPrice.kdf");
  EXPECT_EQ(list.ReportListClass[16].Ordner.Utf8(), "db");  // the data files before the public bodies' layouts
  EXPECT_EQ(list.ReportListClass[16].Type.Utf8(), "DB");
  EXPECT_EQ(list.ReportListClass[19].Filename.Utf8(), "Invoiceforddtland.kdf");
  // A kind is looked for inside the entry's name, so "rechnung" also finds the Sammelrechnung
  // entries. ChoiseList is the one that tells these apart.
  EXPECT_EQ(Names(list.DocReport("rechnung")), Names(list.RechnungsList()));  // case is ignored
  EXPECT_EQ(Names(list.DocReport("Angebot")),
            (std::vector<std::string>{"Angebot grau", "Angebot blau", "Angebot rot"}));
  EXPECT_TRUE(list.DocReport("Mahnung").empty());
  EXPECT_TRUE(list.DocReport("").empty());
}

// For invoices the two flags split the catalogue's twelve layouts into four groups without
// overlap: 7 plain, 3 collective, 1 for public bodies and 1 for both. An offer has no collective
// layout, so asking for one gives an empty list and not the plain offers. Callers must be ready
// for an empty list.
TEST(TemplatesList, TheLayoutsOfferedForADocument) {
  TemplatesList list;
  EXPECT_TRUE(list.ChoiseList("Rechnung", false, false).empty());
  list.LoadList();
  struct Case {
    const char* kind;
    bool collective, publicBody;
    // Caption and key are joined by "#". The key matches the layout's file name without its
    // extension, as with Invoiceforddtland.kdf, so renaming a file in the catalogue touches these
    // expectations.
    std::vector<std::string> choices;
  } cases[] = {
      {"Rechnung", false, false,
       {"Rechnung#Invoice1", "Rechnung grün#Invoicegreen", "Rechnung rot#Invoicered", "Rechnung blau#Invoicemodern",
        "Rechnung Style#Invoicestile", "Rechnung einfach#Invoicesimple", "Rechnung eco#Invoiceeco"}},
      {"Rechnung", true, false,
       {"Sammelrechnung#Invoiceforddt", "Sammelrechnung grün#Invoiceforddtsimple", "Sammelrechnung eco#Invoiceforddts"}},
      {"Rechnung", false, true, {"Rechnung Körperschaften#InvoiceLand"}},
      {"Rechnung", true, true, {"Sammelrechnung Körperschaften#Invoiceforddtland"}},
      {"Angebot", false, false, {"Angebot grau#Angebot3", "Angebot blau#Angebot", "Angebot rot#Angebot2"}},
      {"Angebot", true, false, {}},
      {"Lieferschein", false, false, {"Lieferschein ohne Preis#DDTnoPrice"}},
      {"Mahnung", false, false, {}},
  };
  for (const Case& c : cases) {
    // Names the kind and the flags that are set, because several rows share the same kind.
    SCOPED_TRACE(std::string(c.kind) + (c.collective ? " collective" : "") + (c.publicBody ? " public body" : ""));
    EXPECT_EQ(Names(list.ChoiseList(c.kind, c.collective, c.publicBody)), c.choices);
  }
}

}  // namespace
