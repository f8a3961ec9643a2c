/*
 * Builds the object graph of a document and turns it into a file. Objects register themselves in
 * BodyObjects, and the plain pointers to catalog, information and current page only refer into
 * that list. Save lets data() fill a memory buffer: objects are numbered, then written with their
 * offsets noted, and the cross-reference table and trailer follow from those offsets. Only a
 * complete buffer goes to disk. Construction, serialising, saving and release catch standard
 * exceptions and turn them into an error text.
 */
#include "pdf/CQVRPDF_File.h"

#include "common/FileDialogs.h"
#include "common/DateTexts.h"
#include "common/TextUtilities.h"
#include "fw/Exceptions.h"
#include "fw/FolderItemDialog.h"
#include "fw/SafeFile.h"
#include "fw/Text.h"
#include "pdf/CQVRPDF_Catalog.h"
#include "pdf/CQVRPDF_Info.h"
#include "pdf/CQVRPDF_Page.h"

namespace {

// A decimal digit text as upper-case hexadecimal, of any length.
std::string DecimalToHex(const std::string& digits) {
  // Long division by 16, repeated until nothing is left; each remainder is the next hex digit from
  // the right. "255" leaves 15 with quotient 15, then 15 with quotient 0, giving "FF".
  std::vector<int> num;
  for (char c : digits)
    if (c >= '0' && c <= '9') num.push_back(c - '0');
  std::string hex;
  while (!num.empty()) {
    std::vector<int> quotient;
    int rem = 0;
    for (int d : num) {
      int cur = rem * 10 + d;
      int q = cur / 16;
      rem = cur % 16;
      // Leading zeros are dropped, so the quotient shrinks to empty and the outer loop ends. cur
      // is at most 159, so q is always one digit.
      if (!quotient.empty() || q != 0) quotient.push_back(q);
    }
    hex.insert(hex.begin(), "0123456789ABCDEF"[rem]);
    num.swap(quotient);
  }
  return hex.empty() ? "0" : hex;
}

}  // namespace

CQVRPDF_File::CQVRPDF_File(int width, int height) {
  BodyObjects.emplace_back();  // object 0, the head of the free list
  try {
    eiWidth = static_cast<float>(width);
    eiHeight = static_cast<float>(height);
    CatalogDictionary = new CQVRPDF_Catalog(*this);
    InfoObject = new CQVRPDF_Info(*this);
    eoCurrentPage = NewPage();
  } catch (const std::exception&) {
    // The failure isn't passed on: the object exists, and whatever pointer wasn't set stays null.
    Report("Constructor");
  }
}

CQVRPDF_File::~CQVRPDF_File() { Destructor(); }

void CQVRPDF_File::Report(const char* method) {
  // Save doesn't clear this text on success, so its return value tells the outcome.
  errorText_ = fw::String("Fehler in CQVRPDF_File.") + method;
}

void CQVRPDF_File::AppendBody(CQVRPDF_Body* object) { BodyObjects.emplace_back(object); }

CQVRPDF_Resources* CQVRPDF_File::Resources() const {
  // Answers null where Catalog() would throw, as a document without fonts or images is a normal
  // case.
  CQVRPDF_Page_Tree* t = CatalogDictionary ? CatalogDictionary->pageTreeDictionary : nullptr;
  return t ? t->resources : nullptr;
}

// ---- pages -------------------------------------------------------------------

CQVRPDF_Page_Object* CQVRPDF_File::NewPage() { return NewPage(eiWidth, eiHeight); }

CQVRPDF_Page_Object* CQVRPDF_File::NewPage(float width, float height) {
  // The size is kept, so a later Page_Add without arguments repeats it.
  eiWidth = width;
  eiHeight = height;
  ++Page_Count;
  return Catalog().addNewPage(width, height, *this);
}

void CQVRPDF_File::Page_Add() { eoCurrentPage = NewPage(); }

void CQVRPDF_File::Page_Add(float width, float height) { eoCurrentPage = NewPage(width, height); }

float CQVRPDF_File::PageWidth_MM() const {
  // Divides by the points in a millimetre (72 / 25.4): 595 points give about 209.9.
  return eiWidth == 0 ? 0.f : static_cast<float>(eiWidth / 2.8346456692913);
}

float CQVRPDF_File::PageHeight_MM() const {
  return eiHeight == 0 ? 0.f : static_cast<float>(eiHeight / 2.8346456692913);
}

CQVRPDF_Page_Object& CQVRPDF_File::Page() const {
  if (!eoCurrentPage) throw fw::NilObjectException("no current page");
  return *eoCurrentPage;
}

CQVRPDF_Page_Tree* CQVRPDF_File::Tree() const { return Page().parent; }

CQVRPDF_Catalog& CQVRPDF_File::Catalog() const {
  if (!CatalogDictionary) throw fw::NilObjectException("no catalog");
  return *CatalogDictionary;
}

// ---- information -------------------------------------------------------------

void CQVRPDF_File::PDF_Producer(const fw::String& t) {
  // Like the setters below, does nothing when there is no information object, as after Destructor.
  if (InfoObject) InfoObject->Info_Producer = t;
}
void CQVRPDF_File::PDF_Author(const fw::String& t) {
  if (InfoObject) InfoObject->Info_Author = t;
}
void CQVRPDF_File::PDF_Creator(const fw::String& t) {
  if (InfoObject) InfoObject->Info_Creator = t;
}
void CQVRPDF_File::PDF_Keywords(const fw::String& t) {
  if (InfoObject) InfoObject->Info_Keywords = t;
}
void CQVRPDF_File::PDF_Subject(const fw::String& t) {
  if (InfoObject) InfoObject->Info_Subject = t;
}
void CQVRPDF_File::PDF_Title(const fw::String& t) {
  if (InfoObject) InfoObject->Info_Title = t;
}

// ---- serialisation -----------------------------------------------------------

void CQVRPDF_File::setAllObjectNumbers() {
  // All numbers have to stand before the first object is written, because objects can refer to
  // later ones.
  for (std::size_t i = 1; i < BodyObjects.size(); ++i)
    if (BodyObjects[i]) BodyObjects[i]->objectNumber = static_cast<int>(i);
}

std::string CQVRPDF_File::padLeft(long long value, int width) {
  std::string s = PDF_Int(value);
  // A longer value is returned uncut; 1234 at width 10 becomes "0000001234".
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

std::string CQVRPDF_File::xref() const {
  if (BodyObjects.size() <= 1) return {};
  const std::size_t n = BodyObjects.size() - 1;
  std::string t = "xref\r\n0 " + PDF_Int(static_cast<long long>(n + 1)) + " \r\n0000000000 65535 f\r\n";
  t.reserve(t.size() + n * 20);
  // PDF readers count on entries of exactly 20 bytes: 10 digits, then 10 more characters including
  // CR LF. The offsets are those data() has just noted.
  for (std::size_t i = 1; i <= n; ++i) t += padLeft(BodyObjects[i]->byteOffset, 10) + " 00000 n\r\n";
  return t;
}

std::string CQVRPDF_File::getUniqueIdentifier() const {
  auto part = [this](const fw::Ref<fw::Date>& d) {
    // The date digits and the xref offset form one decimal number, shown in hex and padded to 32
    // digits. The first identifier uses the file's creation date, the second the present time.
    std::string digits = fw::ReplaceAll(DateToCompactText(d), " ", "").Utf8() + PDF_Int(eiXrefLocation);
    return PadText(fw::String(DecimalToHex(digits)), "0", 32, true).Utf8();
  };
  return "[<" + part(edFileCrationDate) + "><" + part(fw::New<fw::Date>()) + ">]";
}

std::string CQVRPDF_File::trailer() const {
  const std::size_t n = BodyObjects.size() - 1;
  // Size counts object 0 too, hence n + 1.
  std::string t = "trailer\r\n<<\r\n/Size " + PDF_Int(static_cast<long long>(n + 1)) + "\r\n";
  t += "/Root " + Catalog().indirectReference() + "\r\n";
  if (!InfoObject) throw fw::NilObjectException("no information object");
  t += "/Info " + InfoObject->indirectReference() + "\r\n";
  t += "/ID" + getUniqueIdentifier() + "\r\n";
  t += ">>\r\nstartxref\r\n" + PDF_Int(eiXrefLocation) + "\r\n%%EOF\r\n";
  return t;
}

bool CQVRPDF_File::data() {
  try {
    if (!eoStream) throw fw::NilObjectException("no output");
    setAllObjectNumbers();
    // Happens after Destructor has emptied the list; Save then treats the empty output as a
    // failure.
    if (BodyObjects.size() <= 1) return true;  // nothing at all is written
    eoStream->Write(PDF_HeaderLine());
    for (std::size_t i = 1; i < BodyObjects.size(); ++i) {
      CQVRPDF_Body* o = BodyObjects[i].get();
      if (!o) throw fw::NilObjectException("missing object");
      // The offset has to be taken before the object writes itself, since the table points to its
      // first byte.
      o->byteOffset = eoStream->Length();
      o->dataStream(eoStream);
      eoStream->Write(PDF_EOL());
    }
    // Set before the trailer is built, which uses it for both startxref and the identifiers.
    eiXrefLocation = eoStream->Length();
    eoStream->Write(PDF_Encode(xref() + "\r\n" + trailer()));
    return true;
  } catch (const std::exception&) {
    Report("Data");
    return false;
  }
}

fw::Ref<fw::FileType> CQVRPDF_File::PdfFileType() {
  // The static makes registration happen once, on first use.
  static fw::Ref<fw::FileType> type = [] {
    auto t = fw::New<fw::FileType>(fw::String("application/pdf"), fw::String(".pdf"),
                                   fw::String("application/pdf"));
    t->SetMacType("pdf");
    fw::FolderItemDialog::RegisterFileType(t);
    return t;
  }();
  return type;
}

bool CQVRPDF_File::Save(const fw::Ref<fw::FolderItem>& file, bool compress, bool launch, bool showDialog) {
  try {
    fw::Ref<fw::FolderItem> target = file;
    if (showDialog) {
      if (!file) throw fw::NilObjectException("no file to seed the dialog");
      target = SaveFileDialog(file->Parent(), file->Name(), PdfFileType()->Text(), "Speichern als PDF",
                              ".pdf", nullptr);
    }
    // No target, whether from the caller or the dialog, ends the call without a new error text.
    if (!target) return false;
    // Read before writing, since the writer may replace the file; the trailer needs it for the
    // identifier.
    edFileCrationDate = target->CreationDate();
    // The content streams read this shared flag while data() runs, so it has to be set first; it
    // keeps its value afterwards.
    PDF_CompressContents = compress;

    // The whole file is made first, so that a failure on the way never
    // leaves a partial file behind.
    PdfOutput out;
    eoStream = &out;
    bool complete = data();
    // The buffer is local, so the pointer is cleared here and in the handler, before it could
    // dangle.
    eoStream = nullptr;
    if (!complete || out.Length() == 0) return false;

    // What is no regular file (a pipe, a socket, a folder, also at a link's
    // end) is refused untouched, saying so; a link to a file is written
    // through.
    fw::String why;
    if (!fw::WriteFileAtomically(*target, out.Data(), &why)) {
      errorText_ = why;
      return false;
    }
    esSavePath = target->AbsolutePath();
    if (launch) target->Launch(true);
    return true;
  } catch (const std::exception&) {
    eoStream = nullptr;
    Report("Save");
    return false;
  }
}

void CQVRPDF_File::Destructor() {
  try {
    // Current page, catalog and information are in BodyObjects as well and get freeMem again in
    // the loop, so it has to bear repeated calls. The pointers are cleared before the list deletes
    // the objects.
    if (eoCurrentPage) eoCurrentPage->freeMem();
    eoCurrentPage = nullptr;
    if (CatalogDictionary) CatalogDictionary->freeMem();
    CatalogDictionary = nullptr;
    if (InfoObject) InfoObject->freeMem();
    InfoObject = nullptr;
    // Runs from the last object to the first; testing before decrementing keeps the unsigned index
    // right even for an empty list, as on a second call from ~CQVRPDF_File.
    for (std::size_t i = BodyObjects.size(); i-- > 0;)
      if (BodyObjects[i]) BodyObjects[i]->freeMem();
    BodyObjects.clear();
  } catch (const std::exception&) {
    Report("Destructor");
  }
}
