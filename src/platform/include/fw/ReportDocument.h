// ReportDocument: the finished output of a banded report, its pages as
// pictures in order.
//
// Page(n) counts from 1 and is nil outside 1 .. PageCount(). AppendPage adds
// a page at the end (a nil picture is not added). The pictures are shared,
// not copied: a viewer that keeps the document keeps its pages.
//
// Not locked: the report run that fills a document and the viewers that
// show it take turns (one thread at a time).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "fw/Object.h"
#include "fw/Picture.h"
#include "fw/Ref.h"

namespace fw {

class ReportDocument : public Object {
 public:
  std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }

  Ref<Picture> Page(std::int32_t n) const {
    if (n < 1 || n > PageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(n - 1)];
  }

  void AppendPage(const Ref<Picture>& page) {
    if (page) pages_.push_back(page);
  }

 private:
  std::vector<Ref<Picture>> pages_;
};

}  // namespace fw
