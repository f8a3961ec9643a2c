// CQGGrid_PictButton: a small picture button on a canvas, used as push
// button (ButtonType 0) or toggle button (any other ButtonType).
//
// The picture (normalPict, with its mask) is centred on a transparent face in
// a thin rounded frame. While pressed the face is filled: light grey, or pale
// orange for a toggle button of type 1 that is on. While the pointer is over
// the button or it has the focus (and it is enabled) a blue double ring shows.
//
// A press shows the pressed face (a toggle button flips Value there). The
// release raises Action only when it happens inside the button; a release
// outside cancels the press: the face and Value return to what they were.
// Value set by code shows the face without raising Action. normalPict must be
// set by the end of the Open event; without it the button draws no picture.
#pragma once

#include "fw/Canvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"

namespace fw {
class Picture;
}

class CQGGrid_PictButton : public fw::Canvas {
 public:
  CQGGrid_PictButton();
  ~CQGGrid_PictButton() override;

  fw::Ref<fw::Picture> upPict;
  fw::Ref<fw::Picture> downPict;
  fw::Ref<fw::Picture> upPictMask;
  fw::Ref<fw::Picture> downPictMask;  // used only together with downPict
  fw::Ref<fw::Picture> normalPict;
  fw::Ref<fw::Picture> normalPictMask;
  bool isPressed = false;
  int ButtonType = 0;

  bool Value() const { return ebValue_; }
  // Sets Value and the pressed face and repaints at once (also when equal).
  void SetValue(bool v);
  // Raises Action; nothing else changes.
  void Push();

  bool HasFocusRing() const { return hasFocus_; }
  // The picture drawn on the button (made at Open); nil before.
  const fw::Ref<fw::Picture>& Buffer() const { return buffer_; }
  // The pressed face's colour for this ButtonType.
  fw::Color FaceColor() const;

  fw::Event<void(CQGGrid_PictButton&)> Open;
  fw::Event<void(CQGGrid_PictButton&)> Action;
  fw::Event<void(CQGGrid_PictButton&, fw::Graphics& g)> Paint;

  void Event_MouseUp(int x, int y) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_Paint(fw::Graphics& g) override;
  void Event_Open() override;
  void Event_MouseEnter() override;
  void Event_MouseExit() override;
  void Event_GotFocus() override;
  void Event_LostFocus() override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

 private:
  // Draws `pict` into the buffer, then `mask` into the buffer's mask.
  void Show(const fw::Ref<fw::Picture>& pict, const fw::Ref<fw::Picture>& mask);

  fw::Ref<fw::Picture> buffer_;
  bool hasFocus_ = false;
  bool ebValue_ = false;
  // State before the press, restored when the release is outside.
  bool pressedBefore_ = false;
  bool valueBefore_ = false;
};
