// SimpleDoubleBufferCanvas: base of the program's painted controls (header
// bar, source list, month calendar). It keeps no off-screen picture: the
// subclass or the owning window draws straight into the control's Graphics.
//
// On open it switches background erasing on and raises Open. Every paint
// first compares the size with the size seen at the last change and raises
// BufferSizeChanged when it differs, then raises Paint.
//
// A subclass takes one of these events by overriding its On... hook (the
// owner then sees the event only when the subclass raises one of its own);
// the default hooks raise the slots below.
#pragma once

#include "fw/Canvas.h"
#include "fw/Event.h"

namespace fw {
class Graphics;
}

class SimpleDoubleBufferCanvas : public fw::Canvas {
 public:
  SimpleDoubleBufferCanvas();
  ~SimpleDoubleBufferCanvas() override;

  // The framework's Open: EraseBackground on, then OnOpen (raises Open).
  void Event_Open() override;
  // The framework's Paint: CheckBackBuffer, then OnPaint (raises Paint).
  void Event_Paint(fw::Graphics& g) override;
  // The handler of the "Untitled" menu item: does nothing, reports handled.
  bool Untitled_Action();
  // Asks for a repaint of the whole control later, without erasing first.
  void invalidate();

  // Raised when the control opens, after the canvas is prepared.
  fw::Event<void(SimpleDoubleBufferCanvas&)> Open;
  // Raised on every paint with that paint's Graphics.
  fw::Event<void(SimpleDoubleBufferCanvas&, fw::Graphics& g)> Paint;
  // Raised during a paint, before Paint, when the size changed.
  fw::Event<void(SimpleDoubleBufferCanvas&)> BufferSizeChanged;

  // Size stored at the last change (0 x 0 at construction).
  int LastWidth() const { return lastWidth; }
  int LastHeight() const { return lastHeight; }

 protected:
  virtual void OnOpen();
  virtual void OnPaint(fw::Graphics& g);
  virtual void OnBufferSizeChanged();

 private:
  void CheckBackBuffer();

  int lastWidth = 0;
  int lastHeight = 0;
};
