// RadioButton: one choice among the radio buttons of the same parent.
//
// Setting Value True clears the other radio buttons of that parent;
// nothing is raised by code. Action is raised when the user selects the
// button (a click on a selected one raises nothing).
#pragma once

#include <memory>

#include "fw/Event.h"
#include "fw/RectControl.h"
#include "fw/String.h"

namespace fw {

class RadioButton : public RectControl {
 public:
  RadioButton();
  ~RadioButton() override;

  bool Value() const;
  void SetValue(bool v);
  const String& Caption() const;
  void SetCaption(const String& caption);

  Event<void(RadioButton&)> Action;
  virtual void Event_Action();

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  void WidgetDestroyed() override;

 private:
  struct Data;
  std::unique_ptr<Data> x_;
  void ClearSiblings();
};

}  // namespace fw
