// The document catalog and the root of the page tree. The catalog creates
// the tree; the tree lists the pages in the order they were added and holds
// the one resource dictionary all pages share, made on the first font or
// image request.
#pragma once

#include <string>
#include <vector>

#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "pdf/CQVRPDF_Page.h"

class CQVRPDF_Page_Tree : public CQVRPDF_Page {
 public:
  CQVRPDF_Page_Tree(CQVRPDF_File& file, CQVRPDF_Page_Tree* parentTree);

  // Index 0 stays empty; page k at index k.
  std::vector<CQVRPDF_Page*> kids{nullptr};

  CQVRPDF_Page_Object* addNewPage(float width, float height, CQVRPDF_File& file);
  std::string getFontReferenceName(const fw::String& fontName, bool bold, bool italic, CQVRPDF_File& file);
  void setFontWidths(const fw::String& fontName, const fw::String& value, bool bold, bool italic,
                     CQVRPDF_File& file);
  void setFontDescriptor(const fw::String& fontName, const fw::String& value, bool bold, bool italic,
                         CQVRPDF_File& file);
  void setFontData(const fw::String& fontName, const fw::String& value, bool bold, bool italic,
                   CQVRPDF_File& file);
  // "" (and nothing made) for a source part narrower or lower than 1 pixel.
  std::string getImageReferenceName(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                                    int sourceWidth, int sourceHeight, CQVRPDF_File& file);
  void setFontFile(const fw::String& fontName, const fw::String& path, bool bold, bool italic,
                   CQVRPDF_File& file);

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObjectPage() override;

 private:
  CQVRPDF_Resources& Resources(CQVRPDF_File& file);
};

class CQVRPDF_Catalog : public CQVRPDF_Body {
 public:
  explicit CQVRPDF_Catalog(CQVRPDF_File& file);

  CQVRPDF_Page_Tree* pageTreeDictionary = nullptr;

  // On the catalog's own tree.
  CQVRPDF_Page_Object* addNewPage(float width, float height, CQVRPDF_File& file);
  // The rest act on the tree passed (the parent of the current page).
  std::string getFontReferenceName(const fw::String& fontName, bool bold, bool italic, CQVRPDF_File& file,
                                   CQVRPDF_Page_Tree* pageTree);
  void setFontDescriptor(const fw::String& fontName, const fw::String& value, bool bold, bool italic,
                         CQVRPDF_File& file, CQVRPDF_Page_Tree* pageTree);
  void setFontWidths(const fw::String& fontName, const fw::String& value, bool bold, bool italic,
                     CQVRPDF_File& file, CQVRPDF_Page_Tree* pageTree);
  void setFontData(const fw::String& fontName, const fw::String& value, bool bold, bool italic,
                   CQVRPDF_File& file, CQVRPDF_Page_Tree* pageTree);
  std::string getImageReferenceName(const fw::Ref<fw::Picture>& picture, int sourceLeft, int sourceTop,
                                    int sourceWidth, int sourceHeight, CQVRPDF_File& file,
                                    CQVRPDF_Page_Tree* pageTree);
  void setFontFile(const fw::String& fontName, const fw::String& path, bool bold, bool italic,
                   CQVRPDF_File& file, CQVRPDF_Page_Tree* pageTree);

 protected:
  void Event_getData(PdfOutput& stream) override;
  void Event_freeObject() override { pageTreeDictionary = nullptr; }
};
