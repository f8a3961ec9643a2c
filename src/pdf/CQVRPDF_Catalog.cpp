/*
 * Writes the root of a PDF's object structure, a catalog pointing to a page tree, and passes font
 * and image requests on. A request goes from the catalog to the tree it names, and from there to
 * that tree's resources object, which does the work. The constructors here register their object
 * with the file, so the order of construction decides the order in the body list.
 */
#include "pdf/CQVRPDF_Catalog.h"

#include "fw/Exceptions.h"
#include "pdf/CQVRPDF_File.h"
#include "pdf/CQVRPDF_Resources.h"

namespace {
// Turns a missing tree into an exception before it is dereferenced; the catalog's forwarding
// methods all go through it.
CQVRPDF_Page_Tree& Tree(CQVRPDF_Page_Tree* t) {
  if (!t) throw fw::NilObjectException("no page tree");
  return *t;
}
}  // namespace

CQVRPDF_Page_Tree::CQVRPDF_Page_Tree(CQVRPDF_File& file, CQVRPDF_Page_Tree* parentTree) {
  // Registration gives the object its number, which indirectReference needs before anything can
  // point to this tree.
  file.AppendBody(this);
  parent = parentTree;
  type = "/Pages ";
}

CQVRPDF_Page_Object* CQVRPDF_Page_Tree::addNewPage(float width, float height, CQVRPDF_File& file) {
  // The tree keeps a link for its /Kids list and hands the same pointer to the caller.
  auto* page = new CQVRPDF_Page_Object(width, height, file, this);
  kids.push_back(page);
  return page;
}

CQVRPDF_Resources& CQVRPDF_Page_Tree::Resources(CQVRPDF_File& file) {
  // Created on the first font or image request and then shared by all later ones to this tree, so
  // names given out earlier stay in the same object.
  if (!resources) resources = new CQVRPDF_Resources(file);
  return *resources;
}

std::string CQVRPDF_Page_Tree::getFontReferenceName(const fw::String& fontName, bool bold, bool italic,
                                                    CQVRPDF_File& file) {
  return Resources(file).getFontReferenceName(fontName, bold, italic, file);
}
void CQVRPDF_Page_Tree::setFontWidths(const fw::String& n, const fw::String& v, bool b, bool i,
                                      CQVRPDF_File& file) {
  Resources(file).setFontWidths(n, v, b, i, file);
}
void CQVRPDF_Page_Tree::setFontDescriptor(const fw::String& n, const fw::String& v, bool b, bool i,
                                          CQVRPDF_File& file) {
  Resources(file).setFontDescriptor(n, v, b, i, file);
}
void CQVRPDF_Page_Tree::setFontData(const fw::String& n, const fw::String& v, bool b, bool i,
                                    CQVRPDF_File& file) {
  Resources(file).setFontData(n, v, b, i, file);
}
std::string CQVRPDF_Page_Tree::getImageReferenceName(const fw::Ref<fw::Picture>& picture, int sl, int st,
                                                     int sw, int sh, CQVRPDF_File& file) {
  return Resources(file).getImageReferenceName(picture, sl, st, sw, sh, file);
}
void CQVRPDF_Page_Tree::setFontFile(const fw::String& n, const fw::String& path, bool b, bool i,
                                    CQVRPDF_File& file) {
  Resources(file).setFontFile(n, path, b, i, file);
}

void CQVRPDF_Page_Tree::Event_getData(PdfOutput& stream) {
  // The type text ends with its own blank, so the next key can follow directly.
  std::string t = "<< /Type " + type;
  // The root tree has no parent and leaves the key out.
  if (parent) t += "/Parent " + parent->indirectReference() + " ";
  // Entry 0 of kids is not written, so the count is one less than the size: three entries give two
  // references and "/Count 2". With one entry or none, /Kids is left out and the count is 0.
  std::size_t n = kids.empty() ? 0 : kids.size() - 1;
  if (n > 0) {
    t += "/Kids [ ";
    for (std::size_t i = 1; i <= n; ++i) {
      // A null entry ends the writing with an exception, since the count taken above includes it.
      if (!kids[i]) throw fw::NilObjectException("missing page");
      t += kids[i]->indirectReference() + " ";
    }
    t += "] ";
  }
  t += "/Count " + PDF_Int(static_cast<long long>(n)) + " >>";
  stream.Write(t);
}

void CQVRPDF_Page_Tree::Event_freeObjectPage() {
  // Only the links are dropped; the pages belong to the document's body list.
  kids.clear();
  parent = nullptr;
}

CQVRPDF_Catalog::CQVRPDF_Catalog(CQVRPDF_File& file) {
  file.AppendBody(this);
  type = "/Catalog ";
  // The catalog is registered before it creates its tree and so stands ahead of it in the body
  // list. The null parent makes this tree the root.
  pageTreeDictionary = new CQVRPDF_Page_Tree(file, nullptr);
}

CQVRPDF_Page_Object* CQVRPDF_Catalog::addNewPage(float width, float height, CQVRPDF_File& file) {
  // New pages go to the catalog's own tree; the font and image methods below work on the tree the
  // caller passes instead.
  return Tree(pageTreeDictionary).addNewPage(width, height, file);
}
std::string CQVRPDF_Catalog::getFontReferenceName(const fw::String& n, bool b, bool i, CQVRPDF_File& file,
                                                  CQVRPDF_Page_Tree* t) {
  // A null tree throws here; it does not fall back to the catalog's own tree.
  return Tree(t).getFontReferenceName(n, b, i, file);
}
void CQVRPDF_Catalog::setFontDescriptor(const fw::String& n, const fw::String& v, bool b, bool i,
                                        CQVRPDF_File& file, CQVRPDF_Page_Tree* t) {
  Tree(t).setFontDescriptor(n, v, b, i, file);
}
void CQVRPDF_Catalog::setFontWidths(const fw::String& n, const fw::String& v, bool b, bool i,
                                    CQVRPDF_File& file, CQVRPDF_Page_Tree* t) {
  Tree(t).setFontWidths(n, v, b, i, file);
}
void CQVRPDF_Catalog::setFontData(const fw::String& n, const fw::String& v, bool b, bool i,
                                  CQVRPDF_File& file, CQVRPDF_Page_Tree* t) {
  Tree(t).setFontData(n, v, b, i, file);
}
std::string CQVRPDF_Catalog::getImageReferenceName(const fw::Ref<fw::Picture>& p, int sl, int st, int sw,
                                                   int sh, CQVRPDF_File& file, CQVRPDF_Page_Tree* t) {
  return Tree(t).getImageReferenceName(p, sl, st, sw, sh, file);
}
void CQVRPDF_Catalog::setFontFile(const fw::String& n, const fw::String& path, bool b, bool i,
                                  CQVRPDF_File& file, CQVRPDF_Page_Tree* t) {
  Tree(t).setFontFile(n, path, b, i, file);
}

void CQVRPDF_Catalog::Event_getData(PdfOutput& stream) {
  // Without a tree nothing is written, and dataStream frames an empty body.
  if (!pageTreeDictionary) return;
  stream.Write("<< /Type " + type + "/Pages " + pageTreeDictionary->indirectReference() + " >>");
}
