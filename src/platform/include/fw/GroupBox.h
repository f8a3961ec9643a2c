// GroupBox: a framed caption around other controls (it can parent them;
// their positions are relative to the box).
#pragma once

#include <memory>

#include "fw/RectControl.h"
#include "fw/String.h"

namespace fw {

class GroupBox : public RectControl {
 public:
  GroupBox();
  ~GroupBox() override;

  const String& Caption() const;
  void SetCaption(const String& caption);

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  String caption_;
};

}  // namespace fw
