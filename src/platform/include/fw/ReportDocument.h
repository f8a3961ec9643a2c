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
// A banded report appends its pages to be drawn when asked for
// (AppendPageToDraw): Page(n) draws such a page at its first call and keeps
// the pictures of the kKeptPages pages drawn last; a page dropped from them
// is drawn anew when asked for again (a caller holding its picture keeps
// it). So a report of hundreds of pages takes the memory of a few.
//
// Not locked: the report run that fills a document and the viewers that
// show it take turns (one thread at a time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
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
  static constexpr std::size_t kKeptPages = 4;

  std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }

  Ref<Picture> Page(std::int32_t n) const {
    if (n < 1 || n > PageCount()) return nullptr;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (pages_[i] || !draw_[i]) return pages_[i];
    Ref<Picture> page = draw_[i]();
    if (!page) return page;
    pages_[i] = page;
    drawn_.push_back(i);
    if (drawn_.size() > kKeptPages) {
      pages_[drawn_.front()] = nullptr;
      drawn_.pop_front();
    }
    return page;
  }

  void AppendPage(const Ref<Picture>& page) { AppendPage(page, {}); }
  void AppendPage(const Ref<Picture>& page, std::vector<ReportPageText> texts) {
    if (!page) return;
    pages_.push_back(page);
    draw_.emplace_back();
    texts_.push_back(std::move(texts));
  }
  // A page drawn by `draw` when it is asked for (a nil function adds none).
  void AppendPageToDraw(std::function<Ref<Picture>()> draw, std::vector<ReportPageText> texts) {
    if (!draw) return;
    pages_.emplace_back();
    draw_.push_back(std::move(draw));
    texts_.push_back(std::move(texts));
  }

  const std::vector<ReportPageText>& PageTexts(std::int32_t n) const {
    static const std::vector<ReportPageText> none;
    if (n < 1 || n > PageCount()) return none;
    return texts_[static_cast<std::size_t>(n - 1)];
  }

 private:
  mutable std::vector<Ref<Picture>> pages_;  // nil: a page to draw, not drawn now
  std::vector<std::function<Ref<Picture>()>> draw_;
  mutable std::deque<std::size_t> drawn_;  // drawn pages kept, oldest first
  std::vector<std::vector<ReportPageText>> texts_;
};

}  // namespace fw
