// The file types of report layouts for file dialogs and drops: the layout
// file ("Formulardatei", ".kdf") and one that admits every file.
#pragma once

#include "fw/FileType.h"
#include "fw/Ref.h"
#include "fw/String.h"

// Creates both types (replacing earlier ones); called once at start-up.
void InitReportFileTypes();
// Nil until InitReportFileTypes has run.
fw::Ref<fw::FileType> ReportFileType();
fw::Ref<fw::FileType> ReportAllFilesType();
// "Formulardatei;Alle Dateien;"
fw::String ReportFileTypesFilter();
