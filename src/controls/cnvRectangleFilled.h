// cnvRectangleFilled: a rectangle filled with one colour and outlined with a
// border of another colour and width, as the colour picker shows the colour
// chosen. A new one is light grey (235, 235, 235) with a 1-pixel black
// border; a border width of 0 or less draws no border.
//
// The rectangle is drawn into a buffer picture of the control's size and
// the buffer copied onto the canvas. Writing a property redraws at once
// when the control has a size of at least 1 x 1 (else an older buffer
// stays); a paint rebuilds the buffer when there is none or the control's
// size changed.
//
// Form kind "cnvRectangleFilled"; table properties FillColor, BorderColor,
// BorderWidth.
#pragma once

#include <cstdint>

#include "fw/Canvas.h"
#include "fw/Color.h"
#include "fw/Ref.h"

namespace fw {
class Picture;
}

class cnvRectangleFilled : public fw::Canvas {
 public:
  cnvRectangleFilled();
  ~cnvRectangleFilled() override;

  fw::Color BorderColor() const { return ecBordercolor; }
  void SetBorderColor(fw::Color c);
  std::int32_t BorderWidth() const { return eiBorderwidth; }
  void SetBorderWidth(std::int32_t w);
  fw::Color FillColor() const { return ecFillcolor; }
  void SetFillColor(fw::Color c);

  void Event_Paint(fw::Graphics& g) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;

  // The rectangle as last drawn (nil before the first drawing).
  fw::Ref<fw::Picture> Buffer() const { return eoBuffer; }

 protected:
  // Shows the buffer (on `g` inside a paint), rebuilding it first when it is
  // missing or of another size than the control.
  void DrawBuffer(fw::Graphics* g = nullptr);
  // Draws the rectangle into a new buffer, then shows it.
  void FillBuffer(fw::Graphics* g = nullptr);

  fw::Ref<fw::Picture> eoBuffer;

 private:
  std::int32_t eiBorderwidth = 1;
  fw::Color ecFillcolor = fw::Color::RGB(235, 235, 235);
  fw::Color ecBordercolor = fw::Color::RGB(0, 0, 0);
};
