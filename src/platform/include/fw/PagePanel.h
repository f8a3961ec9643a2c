// PagePanel: pages without visible tabs, switched by code. Children sit on a
// page through their TabPanelIndex (1-based).
#pragma once

#include "fw/RectControl.h"

namespace fw {

class PagePanel : public RectControl {
 public:
  PagePanel();
  ~PagePanel() override;

  // Current page, 0-based (the first page shows at start). Setting it raises
  // Change when it changes.
  int Value() const;
  void SetValue(int page);
  int PanelCount() const;
  void SetPanelCount(int n);
  void Append();
  void Remove(int page);

  Event<void(PagePanel&)> Change;
  virtual void Event_Change();

  // Table properties: Value, PanelCount.
  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String&) override { return true; }

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  struct Data;
  std::unique_ptr<Data> x_;
};

// Runs `run` once, when `c` and every control it stands in are on the
// current pages of their panels (PagePanel or TabPanel): at once when they
// are (or stand on no page), else when the last of those pages becomes
// current. For fills that only a shown page needs, so that a window with
// many pages opens quickly.
void WhenPageShown(RectControl& c, std::function<void()> run);

}  // namespace fw
