// ReportDocument: the finished output of a banded report, its pages as
// pictures in order.
//
// Page(n) counts from 1 and is nil outside 1 .. PageCount(). AppendPage adds
// a page at the end (a nil picture is not added). The pictures are shared,
// not copied: a viewer that keeps the document keeps its pages.
//
// Besides its picture a page keeps the texts the report printed on it
// (PageTexts(n): empty outside the range and for a page appended without
// texts), so a caller or a test reads a report without reading pixels.
//
// Not locked: the report run that fills a document and the viewers that
// show it take turns (one thread at a time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "fw/Object.h"
#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"

namespace fw {

// One text a report element printed: the element's name, the text (empty
// ones too) and the element's box in millimetres from the sheet's corner.
struct ReportPageText {
  String element;
  String text;
  double left = 0, top = 0, width = 0, height = 0;
};

class ReportDocument : public Object {
 public:
  std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }

  Ref<Picture> Page(std::int32_t n) const {
    if (n < 1 || n > PageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(n - 1)];
  }

  void AppendPage(const Ref<Picture>& page) { AppendPage(page, {}); }
  void AppendPage(const Ref<Picture>& page, std::vector<ReportPageText> texts) {
    if (!page) return;
    pages_.push_back(page);
    texts_.push_back(std::move(texts));
  }

  const std::vector<ReportPageText>& PageTexts(std::int32_t n) const {
    static const std::vector<ReportPageText> none;
    if (n < 1 || n > PageCount()) return none;
    return texts_[static_cast<std::size_t>(n - 1)];
  }

 private:
  std::vector<Ref<Picture>> pages_;
  std::vector<std::vector<ReportPageText>> texts_;
};

}  // namespace fw
