/*
 * Keeps both file types in function-local statics, which start out nil at their first use;
 * InitReportFileTypes overwrites them, and the getters return the reference held at that moment.
 */
#include "reports/ReportFileTypes.h"

namespace {
fw::Ref<fw::FileType>& LayoutType() {
  static fw::Ref<fw::FileType> t;
  return t;
}
fw::Ref<fw::FileType>& AllFilesType() {
  static fw::Ref<fw::FileType> t;
  return t;
}
}  // namespace

void InitReportFileTypes() {
  auto layout = fw::New<fw::FileType>();
  layout->SetName("Formulardatei");
  layout->SetExtensions(".kdf");
  layout->SetMacType("KDF");
  layout->SetMacCreator("KDQV");
  LayoutType() = layout;
  auto all = fw::New<fw::FileType>();
  all->SetName("Alle Dateien");
  all->SetExtensions("*.*");
  all->SetMacType("");
  all->SetMacCreator("");
  AllFilesType() = all;
}

fw::Ref<fw::FileType> ReportFileType() { return LayoutType(); }
fw::Ref<fw::FileType> ReportAllFilesType() { return AllFilesType(); }
// Literals, not read from the types: a changed SetName text does not carry over.
fw::String ReportFileTypesFilter() { return "Formulardatei;Alle Dateien;"; }
