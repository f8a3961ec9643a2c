// TemplatesList: the fixed catalogue of the report layouts and data files
// the program can download. The application keeps one (ZOV::MyReports).
#pragma once

#include <vector>

#include "fw/Object.h"
#include "fw/String.h"
#include "reports/Singletemplate.h"

class TemplatesList : public fw::Object {
 public:
  TemplatesList() = default;

  // Empties the list and appends the catalogue's twenty entries in order.
  virtual void LoadList();
  virtual void DeleteAll();
  // Note the order: the folder comes before the type.
  virtual void AddnewTemplate(const fw::String& name, const fw::String& filename, const fw::String& weblocation,
                              const fw::String& folder, const fw::String& type);
  // The names of the invoice layouts: every entry whose name contains
  // "Rechnung" (any case), in list order.
  virtual std::vector<fw::String> RechnungsList() const;
  // The names of the entries whose name contains `kind` (any case), in list
  // order.
  virtual std::vector<fw::String> DocReport(const fw::String& kind) const;
  // The layouts offered for a document of `kind`: each entry whose name
  // contains the kind, "Sammel" exactly for a collective invoice and
  // "Körperschaften" exactly for a public body, as its caption, "#" and its
  // form key (the file name without ".kdf"), in list order.
  virtual std::vector<fw::String> ChoiseList(const fw::String& kind, bool collective, bool publicBody) const;

  // The download server; the catalogue's paths are appended to it.
  static const char* kDownloadServer;

  std::vector<Singletemplate> ReportListClass;
};
