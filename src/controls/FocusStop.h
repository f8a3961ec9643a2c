// What the controls of the library share for moving the focus: the
// EnterStop switch the focus walk reads, how the walk puts the focus on a
// control, the window's answer to "which control comes next", and Tab.
// Main thread only.
#pragma once

#include "controls/infNextFocusControl.h"
#include "fw/Event.h"
#include "fw/String.h"

namespace fw {
class RectControl;
class TextEdit;
class Variant;
}  // namespace fw

class FocusStop {
 public:
  virtual ~FocusStop() = default;

  // Off: Return passes over the control (Tab still stops at it).
  bool EnterStop() const { return enterStop_; }
  void SetEnterStop(bool v) { enterStop_ = v; }

  // What the focus walk does on reaching the control, before it sets the
  // focus: text controls put the caret at the end of their text and select
  // it all with selectText. Nothing for the others.
  virtual void FocusFromWalk(bool /*selectText*/) {}

 protected:
  explicit FocusStop(bool enterStop = true) : enterStop_(enterStop) {}
  // Takes the form table's "EnterStop"; false for any other property.
  bool TakeEnterStopProperty(const fw::String& name, const fw::Variant& value);

 private:
  bool enterStop_;
};

// The event through which a control asks its window for the control that
// comes after it, answered to the focus walk (infNextFocusControl).
template <class Self>
class AsksNextFocus : public infNextFocusControl {
 public:
  fw::Event<fw::RectControl*(Self&)> OnGetNextFocusControl;
  fw::RectControl* GetNextFocusControl() override { return OnGetNextFocusControl(static_cast<Self&>(*this)); }
};

// Tab on a control that leaves Return alone: the focus moves on in tab
// order (no default pushed, no text selected, EnterStop not asked) and the
// key is taken. False for any other key.
bool TabToNextControl(fw::RectControl* control, const fw::String& key);

// Text_Focus of the text controls: the focus, then `text` when not empty,
// then the caret at the end.
void FocusTextAtEnd(fw::TextEdit& field, const fw::String& text);
