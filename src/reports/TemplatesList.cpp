/*
 * Holds a list of downloadable report layouts and data files and picks entries from it by words in
 * their captions. LoadList empties the list and refills it through AddnewTemplate; the queries
 * scan it afresh on each call and keep its order, so they return nothing until entries have been
 * added. Selection rests on the captions alone, so rewording a caption can move an entry into or
 * out of a choice.
 */
#include "reports/TemplatesList.h"

#include "fw/Text.h"

const char* TemplatesList::kDownloadServer = "https://download.zov.invalid";

void TemplatesList::LoadList() {
  // Emptying first lets the list be loaded again without doubling its entries.
  DeleteAll();
  struct Entry {
    // The initialisers below follow this order, with folder ahead of type as in AddnewTemplate;
    // all five are strings, so the compiler would not notice a swap.
    const char *name, *file, *path, *folder, *type;
  };
  static const Entry kCatalogue[] = {
      {"Lieferschein ohne Preis", "DDTnoPrice.kdf", "/updates/ZOV/reports/DDTnoPrice.kdf", "reports", "D"},
      {"Dokument", "Doc.kdf", "/updates/ZOV/reports/Doc.kdf", "reports", "D"},
      {"Rechnung", "Invoice1.kdf", "/updates/ZOV/reports/Invoice1.kdf", "reports", "D"},
      {"Rechnung grün", "Invoicegreen.kdf", "/updates/ZOV/reports/Invoicegreen.kdf", "reports", "D"},
      {"Rechnung rot", "Invoicered.kdf", "/updates/ZOV/reports/Invoicered.kdf", "reports", "D"},
      {"Rechnung blau", "Invoicemodern.kdf", "/updates/ZOV/reports/Invoicemodern.kdf", "reports", "D"},
      {"Rechnung Style", "Invoicestile.kdf", "/updates/ZOV/reports/Invoicestile.kdf", "reports", "D"},
      {"Rechnung einfach", "Invoicesimple.kdf", "/updates/ZOV/reports/Invoicesimple.kdf", "reports", "D"},
      {"Rechnung eco", "Invoiceeco.kdf", "/updates/ZOV/reports/Invoiceeco.kdf", "reports", "D"},
      {"Sammelrechnung", "Invoiceforddt.kdf", "/updates/ZOV/reports/Invoiceforddt.kdf", "reports", "D"},
      {"Sammelrechnung grün", "Invoiceforddtsimple.kdf", "/updates/ZOV/reports/Invoiceforddtsimple.kdf", "reports", "D"},
      {"Sammelrechnung eco", "Invoiceforddts.kdf", "/updates/ZOV/reports/Invoiceforddts.kdf", "reports", "D"},
      {"Report", "ReportList.kdf", "/updates/ZOV/reports/ReportList.kdf", "reports", "D"},
      {"Angebot grau", "Angebot3.kdf", "/updates/ZOV/reports/Angebot3.kdf", "reports", "D"},
      {"Angebot blau", "Angebot.kdf", "/updates/ZOV/reports/Angebot.kdf", "reports", "D"},
      {"Angebot rot", "Angebot2.kdf", "/updates/ZOV/reports/Angebot2.kdf", "reports", "D"},
      {"DB", "cities.csv", "/updates/ZOV/cities.csv", "db", "DB"},
      {"DB", "ZOVAnleitung.pdf", "/updates/ZOV/ZOVAnleitung.pdf", "db", "DB"},
      {"Rechnung Körperschaften", "InvoiceLand.kdf", "/updates/ZOV/reports/InvoiceLand.kdf", "reports", "D"},
      {"Sammelrechnung Körperschaften", "Invoiceforddtland.kdf", "/updates/ZOV/reports/Invoiceforddtland.kdf",
       "reports", "D"},
  };
  // Each path begins with a slash and the server address ends without one, so plain joining gives
  // a complete address.
  for (const Entry& e : kCatalogue)
    AddnewTemplate(e.name, e.file, fw::String(kDownloadServer) + e.path, e.folder, e.type);
}

void TemplatesList::DeleteAll() { ReportListClass.clear(); }

void TemplatesList::AddnewTemplate(const fw::String& name, const fw::String& filename,
                                   const fw::String& weblocation, const fw::String& folder,
                                   const fw::String& type) {
  // The fields are set by name because the struct declares Type before Ordner, while the
  // parameters bring the folder first.
  Singletemplate t;
  t.Name = name;
  t.Filename = filename;
  t.Weblocation = weblocation;
  t.Ordner = folder;
  t.Type = type;
  ReportListClass.push_back(t);
}

namespace {

// A name contains a marker anywhere, in any case; an empty marker is in none
// (a document without a kind is offered no layout).
bool Contains(const fw::String& name, const fw::String& marker) {
  return !marker.IsEmpty() && fw::InStr(name, marker) > 0;
}

}  // namespace

std::vector<fw::String> TemplatesList::RechnungsList() const { return DocReport("Rechnung"); }

// Equal captions are not merged: the kind "DB" gives "DB" twice, once for each data file.
// "Rechnung" also takes in the "Sammelrechnung" captions, since case is ignored.
std::vector<fw::String> TemplatesList::DocReport(const fw::String& kind) const {
  std::vector<fw::String> names;
  for (const Singletemplate& t : ReportListClass)
    if (Contains(t.Name, kind)) names.push_back(t.Name);
  return names;
}

// For "Rechnung", collective and not a public body, the catalogue gives
// "Sammelrechnung#Invoiceforddt", "Sammelrechnung grün#Invoiceforddtsimple" and "Sammelrechnung
// eco#Invoiceforddts".
std::vector<fw::String> TemplatesList::ChoiseList(const fw::String& kind, bool collective, bool publicBody) const {
  std::vector<fw::String> choices;
  for (const Singletemplate& t : ReportListClass) {
    if (!Contains(t.Name, kind)) continue;
    // Both flags are compared for equality, so false shuts out the marked captions instead of
    // ignoring the marker. A kind without a marked caption, such as "Angebot" for a public body,
    // ends with an empty list.
    if (Contains(t.Name, "Körperschaften") != publicBody) continue;
    if (Contains(t.Name, "Sammel") != collective) continue;
    // "Invoice1.kdf" has 12 characters, so 8 remain: "Invoice1". Four characters are cut whatever
    // they are, and a name of four or fewer leaves an empty key.
    const int keyLength = static_cast<int>(t.Filename.Length()) - 4;  // without ".kdf"
    choices.push_back(t.Name + "#" + fw::Left(t.Filename, keyLength > 0 ? keyLength : 0));
  }
  return choices;
}
