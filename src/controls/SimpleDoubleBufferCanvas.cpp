/*
 * Routes the framework's open and paint calls through overridable hooks whose defaults raise the
 * matching events. The size check sits in the paint path, so a size change is reported before the
 * drawing that depends on it.
 */
#include "controls/SimpleDoubleBufferCanvas.h"

#include "fw/Graphics.h"

SimpleDoubleBufferCanvas::SimpleDoubleBufferCanvas() {
  AddMenuHandler("Untitled", [this] { return Untitled_Action(); });
}

SimpleDoubleBufferCanvas::~SimpleDoubleBufferCanvas() = default;

void SimpleDoubleBufferCanvas::Event_Open() {
  SetEraseBackground(true);
  OnOpen();
}

void SimpleDoubleBufferCanvas::Event_Paint(fw::Graphics& g) {
  CheckBackBuffer();
  OnPaint(g);
}

bool SimpleDoubleBufferCanvas::Untitled_Action() { return true; }

void SimpleDoubleBufferCanvas::invalidate() { Invalidate(false); }

void SimpleDoubleBufferCanvas::OnOpen() { Open(*this); }

void SimpleDoubleBufferCanvas::OnPaint(fw::Graphics& g) { Paint(*this, g); }

void SimpleDoubleBufferCanvas::OnBufferSizeChanged() { BufferSizeChanged(*this); }

void SimpleDoubleBufferCanvas::CheckBackBuffer() {
  int w = Width();
  int h = Height();
  if (w != lastWidth || h != lastHeight) {
    // Stored before the hook runs, so handlers already read the new size and a nested paint at
    // that size does not report it again.
    lastWidth = w;
    lastHeight = h;
    OnBufferSizeChanged();
  }
}
