// TabPanel: pages with tabs. Children sit on a page through their
// TabPanelIndex (1-based); a child shows while its page is the current one.
#pragma once

#include "fw/RectControl.h"

namespace fw {

class TabPanel : public RectControl {
 public:
  TabPanel();
  ~TabPanel() override;

  // Current page, 0-based. Setting it raises Change when it changes.
  int Value() const;
  void SetValue(int page);
  int PanelCount() const;
  // Adds or drops pages at the end (captions of new pages are "").
  void SetPanelCount(int n);
  String Caption(int page) const;  // "" out of range
  void SetCaption(int page, const String& caption);
  void Append(const String& caption);
  void Remove(int page);
  bool SmallTabs() const;
  void SetSmallTabs(bool v);

  Event<void(TabPanel&)> Change;
  virtual void Event_Change();

  // Table properties: Value, PanelCount, Captions ("\t" or line separated),
  // SmallTabs. The text column gives the captions too.
  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String& text) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;
  bool Focusable() const override { return false; }

 private:
  struct Data;
  std::unique_ptr<Data> x_;
};

}  // namespace fw
