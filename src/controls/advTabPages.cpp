/*
 * Puts a veto in front of page changes: eiLastValue_ holds the accepted page and doubles as the
 * marker for a running undo.
 */
#include "controls/advTabPages.h"

namespace {
constexpr int32_t kUndoing = -9;
}

advTabPages::advTabPages() = default;
advTabPages::~advTabPages() = default;

void advTabPages::Event_Open() {
  SetTextFont("System");
  SetTextSize(0);
  eiLastValue_ = Value();
}

void advTabPages::Event_Change() {
  if (eiLastValue_ == kUndoing) return;  // the change made by the undo below
  bool allow = true;
  if (OnCanChange) OnCanChange(*this, eiLastValue_, Value(), allow);
  if (allow) {
    // Raised before the new page is stored, so LastValue still gives the page being left.
    OnPageChanged(*this, Value());
    eiLastValue_ = Value();
    return;
  }
  const int32_t previous = eiLastValue_;
  // SetValue re-enters Event_Change, which returns on this marker; the page is restored even when
  // SetValue throws.
  eiLastValue_ = kUndoing;
  try {
    SetValue(previous);
  } catch (...) {
    eiLastValue_ = previous;
    throw;
  }
  eiLastValue_ = previous;
}

bool advTabPages::Event_MouseDown(int x, int y) { return OnMouseDown(*this, x, y); }
