// advTabPages: the library's tab panel with a page-change veto. OnCanChange
// (last, new, allow) is asked for every change of Value (user or code); a
// refusal shows the previous page again without OnPageChanged.
#pragma once

#include <cstdint>

#include "fw/Event.h"
#include "fw/TabPanel.h"

class advTabPages : public fw::TabPanel {
 public:
  advTabPages();
  ~advTabPages() override;

  // The last accepted page (0-based).
  int32_t LastValue() const { return eiLastValue_; }

  fw::Event<void(advTabPages&, int32_t page)> OnPageChanged;
  fw::Event<void(advTabPages&, int32_t lastPage, int32_t newPage, bool& allow)> OnCanChange;
  fw::Event<bool(advTabPages&, int x, int y)> OnMouseDown;

  void Event_Open() override;
  void Event_Change() override;
  bool Event_MouseDown(int x, int y) override;

 private:
  int32_t eiLastValue_ = 0;
};
