// CheckBox: a box with a caption, unchecked, checked or indeterminate.
//
// Action is raised only when the user changes the box (click or Space);
// setting Value or State by code raises nothing (a subclass may take
// StateSetByCode). A click first raises
// MouseDown; True there swallows the click and the box keeps its state.
// A click on an indeterminate box checks it.
#pragma once

#include <memory>

#include "fw/Event.h"
#include "fw/RectControl.h"
#include "fw/String.h"

namespace fw {

class CheckBox : public RectControl {
 public:
  enum CheckedStates { Unchecked = 0, Checked = 1, Indeterminate = 2 };

  CheckBox();
  ~CheckBox() override;

  // True only when checked.
  bool Value() const;
  void SetValue(bool v);
  int State() const;
  void SetState(int state);
  const String& Caption() const;
  void SetCaption(const String& caption);

  Event<void(CheckBox&)> Action;
  virtual void Event_Action();

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  // Called after Value or State set by code (table properties included)
  // really changed the state; `oldState` is the state before. The user's
  // toggles raise Action instead. A subclass that checks changes takes
  // both, so a change made through a CheckBox& passes its checks too.
  virtual void StateSetByCode(int oldState) { (void)oldState; }
  void WidgetDestroyed() override;

 private:
  struct Data;
  std::unique_ptr<Data> x_;
};

}  // namespace fw
