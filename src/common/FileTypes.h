// The file types the program's dialogs and drop targets filter by. Made and
// registered with the file dialogs on first use (or by BuildFileTypes at
// start-up) and kept for the run. Main thread only.
#pragma once

#include "fw/FileType.h"
#include "fw/Ref.h"
#include "fw/String.h"

// Makes every type below and registers it with the file dialogs.
void BuildFileTypes();

// "Database" (extension "rsd"); its Text() is the database dialogs' filter.
fw::Ref<fw::FileType> DatabaseFileTypes();
// "PDF" (".pdf").
fw::Ref<fw::FileType> PDFFileTypes();
// "image/jpeg;image/png;image/x-tiff;": picture controls and their dialogs.
fw::String ImageFileTypes();
// "Bilder;JPG;TIFF;GIF;Bitmap;PNG;alle Dateien;": the designer's pictures.
fw::String PictureFileTypesFilter();
