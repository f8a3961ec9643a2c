// cntColorPicker: one colour to edit, as a swatch (Rectangle1, a
// cnvRectangleFilled) with a narrow picture button (CQGGrid_PictButton1)
// at its right end; 82 x 20 as designed, the button 20 wide.
//
// ColorValue is the colour shown; setting it repaints the swatch and raises
// nothing. A press on the swatch, or the button's Action, opens the system
// colour picker on the current colour; a colour confirmed there (the same
// one too) becomes ColorValue and raises DataChanged; cancelling changes
// nothing.
//
// Colours travel by drag and drop: a press on the enabled container left of
// the button's strip (outside the swatch, whose press opens the picker)
// drags out a picture filled with the colour; a picture
// dropped on an enabled picker gives it the colour of its middle pixel
// (DataChanged). The picker takes drops only once its owner calls
// AcceptPictureDrop (usually in its handler of the picker's Open); every drop
// it does not take as a colour goes on to the owner as DropObject.
//
// Form kind "cntColorPicker" (registered by RegisterProgramKinds).
#pragma once

#include "fw/Color.h"
#include "fw/ContainerControl.h"
#include "fw/DragItem.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

class CQGGrid_PictButton;
class cnvRectangleFilled;

class cntColorPicker : public fw::ContainerControl, public fw::DropTarget {
 public:
  static constexpr int kButtonWidth = 20;

  cntColorPicker();
  ~cntColorPicker() override;

  fw::Color ColorValue() const { return ecColorValue; }
  void SetColorValue(fw::Color c);

  // The user chose or dropped a colour (ColorValue holds it).
  fw::Event<void(cntColorPicker&)> DataChanged;

  cnvRectangleFilled& Rectangle1() const;
  CQGGrid_PictButton& CQGGrid_PictButton1() const;

  void Rectangle1_Open(fw::RectControl& sender);
  bool Rectangle1_MouseDown(fw::RectControl& sender, int x, int y);
  void CQGGrid_PictButton1_Action(CQGGrid_PictButton& sender);
  void CQGGrid_PictButton1_Open(CQGGrid_PictButton& sender);
  void Event_DropObject(fw::DragItem& item, int action) override;
  bool Event_MouseDown(int x, int y) override;
  // The tooltip of the button (the swatch keeps none).
  virtual void setHelpTag(const fw::String& text);

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  virtual void fillColorRectangle();

 private:
  // Opens the colour picker; a confirmed colour becomes ColorValue.
  void ChooseColor();

  fw::Color ecColorValue = fw::Color::RGB(0, 0, 0);
  // A press on the swatch, answered there, on its way to the container.
  bool ebSwatchPress = false;
};
