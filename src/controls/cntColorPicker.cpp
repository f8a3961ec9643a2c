/*
 * Edits one colour held in ecColorValue, which the swatch mirrors. The colour dialog and a dropped
 * picture both pass through SetColorValue, and then raise DataChanged themselves, because the
 * setter is silent. Dragging out packs the colour into a plain filled picture, which is the form
 * Event_DropObject reads back, so one picker can feed another. Presses on the swatch also reach
 * the container, and ebSwatchPress keeps the two reactions apart.
 */
#include "controls/cntColorPicker.h"

#include <utility>

#include "controls/CQGGrid_PictButton.h"
#include "controls/cnvRectangleFilled.h"
#include "fw/ColorDialog.h"
#include "fw/FormBuilder.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

// The widths 62 and 20 add up to the design width of 82. The button's 20 must match kButtonWidth,
// which Event_MouseDown uses to leave out its strip.
const fw::ControlSpec kControls[] = {
    {"Rectangle1", -1, "cnvRectangleFilled", nullptr, 0, 0, 0, 62, 20, "LTRB", 0, nullptr,
     {{"TabStop", true}, {"AcceptFocus", true}}},
    {"CQGGrid_PictButton1", -1, "CQGGrid_PictButton", nullptr, 0, 62, 0, 20, 20, "TRB", 1, nullptr,
     {{"TabStop", true}, {"ButtonType", 0}}},
};

const fw::HandlerSpec kHandlers[] = {
    FW_ON(Rectangle1, Open, &cntColorPicker::Rectangle1_Open),
    FW_ON(Rectangle1, MouseDown, &cntColorPicker::Rectangle1_MouseDown),
    FW_ON(CQGGrid_PictButton1, Action, &cntColorPicker::CQGGrid_PictButton1_Action),
    FW_ON(CQGGrid_PictButton1, Open, &cntColorPicker::CQGGrid_PictButton1_Open),
};

}  // namespace

cntColorPicker::cntColorPicker() {
  SetDesignSize(82, 20);
  SetTransparent(true);
  fw::BuildForm(*this, kControls, kHandlers);
}

cntColorPicker::~cntColorPicker() = default;

cnvRectangleFilled& cntColorPicker::Rectangle1() const { return Get<cnvRectangleFilled>("Rectangle1"); }
CQGGrid_PictButton& cntColorPicker::CQGGrid_PictButton1() const {
  return Get<CQGGrid_PictButton>("CQGGrid_PictButton1");
}

void cntColorPicker::SetColorValue(fw::Color c) {
  ecColorValue = c;
  fillColorRectangle();
}

void cntColorPicker::fillColorRectangle() { Rectangle1().SetFillColor(ecColorValue); }

void cntColorPicker::setHelpTag(const fw::String& text) { CQGGrid_PictButton1().SetHelpTag(text); }

void cntColorPicker::ChooseColor() {
  // The dialog works on a copy, so cancelling leaves the current colour untouched.
  fw::Color c = ecColorValue;
  if (!fw::SelectColor(c, "")) return;
  SetColorValue(c);
  DataChanged(*this);
}

void cntColorPicker::Rectangle1_Open(fw::RectControl&) {
  cnvRectangleFilled& r = Rectangle1();
  // Filled again on opening, so the swatch starts with the current colour, black if none was set.
  r.SetFillColor(ecColorValue);
  r.SetBorderColor(fw::Color::RGB(0xC0, 0xC0, 0xC0));
  r.SetBorderWidth(2);
}

bool cntColorPicker::Rectangle1_MouseDown(fw::RectControl&, int, int) {
  // The press goes on to the container's own MouseDown, which must not
  // start a drag after the picker has been answered.
  ebSwatchPress = true;
  ChooseColor();
  return false;
}

void cntColorPicker::CQGGrid_PictButton1_Action(CQGGrid_PictButton&) { ChooseColor(); }

void cntColorPicker::CQGGrid_PictButton1_Open(CQGGrid_PictButton& sender) {
  fw::Ref<fw::Picture> pict = fw::Picture::FromResource("popwidget_mask.bmp");
  sender.normalPict = pict;
  // The same picture serves as image and as mask.
  sender.normalPictMask = pict;
}

bool cntColorPicker::Event_MouseDown(int x, int) {
  // Reads and clears the flag in one step: the press already answered by the swatch is dropped,
  // and the next one can drag.
  if (std::exchange(ebSwatchPress, false)) return false;
  // At width 82, presses from x 62 on belong to the button's strip.
  if (x >= Width() - kButtonWidth || !IsEnabledInTree()) return false;
  const int w = Width() - kButtonWidth, h = Height();
  // A control no wider than the button leaves no area for a picture.
  if (w < 1 || h < 1) return false;
  auto pict = fw::New<fw::Picture>(w, h, 32);
  fw::Ref<fw::Graphics> g = pict->Graphics();
  g->SetForeColor(ecColorValue);
  g->FillRect(0, 0, w, h);
  fw::DragItem drag(*this, Left(), Top(), 10, 10);
  drag.SetPicture(pict);
  drag.Drag();
  return false;
}

void cntColorPicker::Event_DropObject(fw::DragItem& item, int action) {
  if (IsEnabledInTree() && item.PictureAvailable()) {
    fw::Ref<fw::Picture> pict = item.Picture();
    if (pict && pict->Width() > 0 && pict->Height() > 0) {
      // A picture of 62 x 20 is read at (31, 10); with one made by Event_MouseDown any pixel would
      // give the same colour.
      const fw::Color c = pict->Pixel(pict->Width() / 2, pict->Height() / 2);
      // Rebuilt from the three channels, so transparency in the dropped picture is not taken over.
      SetColorValue(fw::Color::RGB(c.Red(), c.Green(), c.Blue()));
      DataChanged(*this);
      return;
    }
  }
  // Reached when the picker is disabled or the item has no usable picture.
  fw::DropTarget::Event_DropObject(item, action);
}

bool cntColorPicker::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "ColorValue") {
    SetColorValue(value.ColorValue());
    return true;
  }
  return fw::ContainerControl::SetProperty(name, value);
}
