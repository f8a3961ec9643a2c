/*
 * Builds the page dictionary and passes drawing calls on to the page's content stream. A page
 * registers itself, takes its media box from the given size and creates its stream at once, so it
 * can be drawn on right after construction. When written, it refers to its parent, resources and
 * contents by indirect reference and takes a missing box or resource dictionary from the parent.
 * Freeing drops these links, after which drawing or writing throws.
 */
#include "pdf/CQVRPDF_Page.h"

#include <charconv>

#include "fw/Exceptions.h"
#include "pdf/CQVRPDF_Catalog.h"
#include "pdf/CQVRPDF_Contents.h"
#include "pdf/CQVRPDF_File.h"
#include "pdf/CQVRPDF_Resources.h"

namespace {
// Fixed notation is forced because PDF numbers have no exponent form. The buffer holds any finite
// float: the largest has 39 digits before the point, and the smallest need fewer than 50
// characters.
std::string SingleText(float v) {
  // Also catches negative zero, which to_chars would write as "-0".
  if (v == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string CQVRPDF_Rectangle::dataStream() const {
  return "[" + SingleText(lowerLeftX) + " " + SingleText(lowerLeftY) + " " + SingleText(upperRightX) + " " +
         SingleText(upperRightY) + "]";
}

CQVRPDF_Rectangle* CQVRPDF_Page::getMediaBox() const {
  if (mediaBox) return mediaBox.get();
  // Reads the parent's field instead of calling its getter, which keeps the search to one level.
  // The box stays owned by the page or parent that holds it, so the pointer is good only until
  // that one is freed or its box replaced.
  if (parent) return parent->mediaBox.get();
  return nullptr;
}

CQVRPDF_Resources* CQVRPDF_Page::getResources() const {
  if (resources) return resources;
  if (parent) return parent->resources;
  return nullptr;
}

void CQVRPDF_Page::Event_freeObject() {
  mediaBox.reset();
  parent = nullptr;
  resources = nullptr;
  // Runs last, so an override finds parent and resources already null and must not rely on them.
  Event_freeObjectPage();
}

CQVRPDF_Page_Object::CQVRPDF_Page_Object(float width, float height, CQVRPDF_File& file,
                                         CQVRPDF_Page_Tree* pageTree) {
  type = "/Page ";
  file.AppendBody(this);
  parent = pageTree;
  // The box starts at the origin: a 595 x 842 page is written as [0 0 595 842].
  mediaBox = std::make_unique<CQVRPDF_Rectangle>(0.f, 0.f, width, height);
  contents = new CQVRPDF_Contents(file);
}

CQVRPDF_Contents& CQVRPDF_Page_Object::Contents() {
  if (!contents) throw fw::NilObjectException("page without content stream");
  return *contents;
}

void CQVRPDF_Page_Object::Event_getData(PdfOutput& stream) {
  // A page must have a /Parent entry in PDF, so writing stops here instead of producing a page
  // without one.
  if (!parent) throw fw::NilObjectException("page without parent");
  std::string t = "<< /Type " + type + "/Parent  " + parent->indirectReference();
  if (CQVRPDF_Rectangle* box = getMediaBox()) t += "/MediaBox " + box->dataStream() + " ";
  if (CQVRPDF_Resources* res = getResources()) t += "/Resources " + res->indirectReference() + " ";
  else t += "/Resources 0 0 R ";
  if (contents) t += "/Contents " + contents->indirectReference() + " ";
  t += " >>";
  stream.Write(t);
}

void CQVRPDF_Page_Object::Event_freeObjectPage() {
  // Only the link is dropped here; the stream object belongs to the document's body list.
  contents = nullptr;
  mediaBox.reset();
}

// Like the other drawing methods below, this goes through Contents() and so throws
// NilObjectException once the page has been freed.
void CQVRPDF_Page_Object::addLine(float x1, float y1, float x2, float y2, float lw, fw::Color pen) {
  Contents().addLine(x1, y1, x2, y2, lw, pen);
}
void CQVRPDF_Page_Object::addRect(float x, float y, float w, float h, float lw, fw::Color pen) {
  Contents().addRect(x, y, w, h, lw, pen);
}
void CQVRPDF_Page_Object::addFilledRect(float x, float y, float w, float h, float lw, fw::Color pen,
                                        fw::Color fill) {
  Contents().addFilledRect(x, y, w, h, lw, pen, fill);
}
void CQVRPDF_Page_Object::addText(const fw::String& text, float x, float y, const std::string& fontName,
                                  float fontSize, fw::Color color, double angle) {
  Contents().addText(text, x, y, fontName, fontSize, color, angle);
}
void CQVRPDF_Page_Object::addOval(float x, float y, float w, float h, float lw, fw::Color pen) {
  Contents().addOval(x, y, w, h, lw, pen);
}
void CQVRPDF_Page_Object::addFilledOval(float x, float y, float w, float h, float lw, fw::Color pen,
                                        fw::Color fill) {
  Contents().addFilledOval(x, y, w, h, lw, pen, fill);
}
void CQVRPDF_Page_Object::addFilledPolygon(const std::vector<float>& p, float lw, fw::Color pen,
                                           fw::Color fill) {
  Contents().addFilledPolygon(p, lw, pen, fill);
}
void CQVRPDF_Page_Object::addPolygon(const std::vector<float>& p, float lw, fw::Color pen) {
  Contents().addPolygon(p, lw, pen);
}
void CQVRPDF_Page_Object::addImage(const std::string& name, float x, float y, float w, float h) {
  Contents().addImage(name, x, y, w, h);
}
void CQVRPDF_Page_Object::addRoundRect(float x, float y, float w, float h, float aw, float ah, float lw,
                                       fw::Color pen) {
  Contents().addRoundRect(x, y, w, h, aw, ah, lw, pen);
}
void CQVRPDF_Page_Object::addFilledRoundRect(float x, float y, float w, float h, float aw, float ah,
                                             float lw, fw::Color pen, fw::Color fill) {
  Contents().addFilledRoundRect(x, y, w, h, aw, ah, lw, pen, fill);
}
void CQVRPDF_Page_Object::addRawData(const std::string& raw) { Contents().addRawData(raw); }
