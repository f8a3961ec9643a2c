/*
 * Turns constant rows of names and extensions into the file types that dialogs filter by. The
 * first call of any public function runs All, which makes and registers every type through Make
 * and keeps the results; later calls only hand out what is kept. The two single types are returned
 * as objects, the two groups as one filter text each, joined in row order.
 */
#include "common/FileTypes.h"

#include <vector>

#include "fw/FolderItemDialog.h"

namespace {

struct TypeRow {
  const char* name;
  const char* extensions;
  const char* macType;
  const char* macCreator;
};

const TypeRow kDatabase = {"Database", "rsd", "", ""};
const TypeRow kPDF = {"PDF", ".pdf", "PDF", ""};
const TypeRow kImages[] = {{"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
                           {"image/png", ".png", "PNG", "ogle"},
                           {"image/x-tiff", ".tif;.tiff", "TIFF", "ogle"}};
const TypeRow kPictures[] = {{"Bilder", ".jpg;.jpeg;.tif;.gif;.bmp;.png", "", ""},
                             {"JPG", ".jpg;.jpeg", "", ""},
                             {"TIFF", ".tif;.tiff", "", ""},
                             {"GIF", ".gif", "", ""},
                             {"Bitmap", ".bmp", "", ""},
                             {"PNG", ".png", "", ""},
                             {"alle Dateien", ".*", "", ""}};

fw::Ref<fw::FileType> Make(const TypeRow& row) {
  fw::Ref<fw::FileType> t = fw::New<fw::FileType>(row.name, row.extensions);
  t->SetMacType(row.macType);
  t->SetMacCreator(row.macCreator);
  fw::FolderItemDialog::RegisterFileType(t);
  return t;
}

struct Types {
  fw::Ref<fw::FileType> database, pdf;
  fw::String images, pictures;
};

const Types& All() {
  // The static is filled once, on the first call, so no row is registered twice however often All
  // runs.
  static const Types types = [] {
    Types t;
    t.database = Make(kDatabase);
    t.pdf = Make(kPDF);
    for (const TypeRow& row : kImages) t.images += Make(row)->Text();
    for (const TypeRow& row : kPictures) t.pictures += Make(row)->Text();
    return t;
  }();
  return types;
}

}  // namespace

// The result is dropped; the call is made for its registering.
void BuildFileTypes() { All(); }
fw::Ref<fw::FileType> DatabaseFileTypes() { return All().database; }
fw::Ref<fw::FileType> PDFFileTypes() { return All().pdf; }
fw::String ImageFileTypes() { return All().images; }
fw::String PictureFileTypesFilter() { return All().pictures; }
