// cntColorPicker: a colour swatch with a picker button at its right end (the
// last 20 points).
//
// ColorValue is the colour shown; setting it repaints and raises nothing. A
// click (press and release inside the enabled control, without dragging) on
// the swatch or the button opens the system colour picker on the current
// colour; a colour accepted there becomes ColorValue and raises DataChanged.
// A picture dropped on the enabled control (DropPicture, also picture data
// dropped from elsewhere) takes the colour of its centre pixel and raises
// DataChanged. A press left of the button that moves away (more than 3
// points) raises DragStarted with DragPicture, a picture filled with the
// colour, and then drags that picture out.
//
// Form kind "cntColorPicker" (registered by RegisterProgramKinds).
#pragma once

#include "fw/Canvas.h"
#include "fw/Color.h"
#include "fw/DragItem.h"
#include "fw/Event.h"
#include "fw/Ref.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class cntColorPicker : public fw::Canvas, public fw::DropTarget {
 public:
  static constexpr int kButtonWidth = 20;

  cntColorPicker();
  ~cntColorPicker() override;

  fw::Color ColorValue() const { return color_; }
  void SetColorValue(fw::Color c);
  // Kept for forms: whether the control paints a background of its own.
  bool HasBackColor() const { return hasBackColor_; }
  void SetHasBackColor(bool v) { hasBackColor_ = v; }

  // Opens the system colour picker on ColorValue; true (and DataChanged)
  // when a colour was accepted.
  bool ChooseColor();
  // The centre pixel of `picture` becomes ColorValue (DataChanged); false
  // for a nil or empty picture or a disabled control.
  bool DropPicture(const fw::Ref<fw::Picture>& picture);
  // A 32 x 32 picture filled with ColorValue.
  fw::Ref<fw::Picture> DragPicture() const;

  fw::Event<void(cntColorPicker&)> DataChanged;
  fw::Event<void(cntColorPicker&, const fw::Ref<fw::Picture>& picture)> DragStarted;

  void Event_Paint(fw::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
  void Event_DropObject(fw::DragItem& item, int action) override;

 private:
  fw::Color color_ = fw::Color::RGB(0, 0, 0);
  bool hasBackColor_ = false;
  bool pressed_ = false;
  bool dragged_ = false;
  int pressX_ = 0, pressY_ = 0;
};
