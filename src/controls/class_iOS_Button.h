// class_iOS_Button: an on/off switch, a 68 x 25 body cut from a shared
// sprite with a bold caption "Ein"/"Aus" (or "Ja"/"Nein").
//
// A click flips it: the press is captured, and the release flips Value,
// repaints and raises ValueChanged - only when released over the switch (a
// release elsewhere cancels). Setting Value, Style or LabelAsYesNo from code
// repaints when the value changes and raises nothing. The switch ignores the
// keyboard, the wheel, hover and double clicks; Open reaches the window.
#pragma once

#include "fw/Canvas.h"
#include "fw/Event.h"
#include "fw/Ref.h"

namespace fw {
class Graphics;
class Picture;
}  // namespace fw

class class_iOS_Button : public fw::Canvas {
 public:
  class_iOS_Button();
  ~class_iOS_Button() override;

  bool Value() const { return xValue_; }
  void SetValue(bool b);
  // Which of the two looks of the body (True: the rounder one).
  bool Style() const { return xStyle_; }
  void SetStyle(bool b);
  void SetLabelAsYesNo(bool b);
  bool LabelAsYesNo() const { return xYesNo_; }

  fw::Event<void(class_iOS_Button&)> ValueChanged;

  void Event_Paint(fw::Graphics& g) override;
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  bool Event_KeyDown(const fw::String& key) override;
  bool Event_KeyUp(const fw::String& key) override;
  void Event_GotFocus() override {}
  void Event_LostFocus() override {}
  void Event_MouseDrag(int, int) override {}
  void Event_MouseMove(int, int) override {}
  void Event_MouseEnter() override {}
  void Event_MouseExit() override {}
  bool Event_MouseWheel(int, int, int, int) override { return false; }
  void Event_DoubleClick(int, int) override {}
  void Event_EnableMenuItems() override {}

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

  // The sprite (137 x 104, drawn in code once and shared): cells of 68 x 25
  // at x 1 (enabled) / 70 (disabled) and y 1 (Style False, off), 27 (Style
  // False, on), 53 (Style True, off), 79 (Style True, on).
  static fw::Ref<fw::Picture> Sprite();

 private:
  bool xValue_ = false;
  bool xStyle_ = true;
  bool xYesNo_ = false;
};

// Draws one switch into g with its top-left corner at (x, y).
void DrawToggleSwitch(fw::Graphics& g, int x, int y, bool style, bool value, bool yesNo, bool enabled);
