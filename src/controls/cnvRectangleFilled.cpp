/*
 * Keeps a ready-drawn picture of the filled, framed rectangle and shows it on the canvas. The
 * setters store a value and call FillBuffer, which draws a new picture and ends in DrawBuffer. A
 * paint enters at DrawBuffer and goes to FillBuffer only when the picture is missing or its size
 * does not fit.
 */
#include "controls/cnvRectangleFilled.h"

#include "fw/Graphics.h"
#include "fw/Picture.h"

cnvRectangleFilled::cnvRectangleFilled() = default;
cnvRectangleFilled::~cnvRectangleFilled() = default;

void cnvRectangleFilled::SetBorderColor(fw::Color c) {
  ecBordercolor = c;
  FillBuffer();
}

void cnvRectangleFilled::SetBorderWidth(std::int32_t w) {
  eiBorderwidth = w;
  FillBuffer();
}

void cnvRectangleFilled::SetFillColor(fw::Color c) {
  ecFillcolor = c;
  FillBuffer();
}

void cnvRectangleFilled::Event_Paint(fw::Graphics& g) { DrawBuffer(&g); }

void cnvRectangleFilled::DrawBuffer(fw::Graphics* g) {
  if (!eoBuffer || eoBuffer->Width() != Width() || eoBuffer->Height() != Height()) {
    FillBuffer(g);
    return;
  }
  // Outside a paint there is nothing to draw on, so a refresh is requested instead.
  if (g) g->DrawPicture(eoBuffer, 0, 0);
  else Refresh(false);
}

void cnvRectangleFilled::FillBuffer(fw::Graphics* g) {
  const int w = Width(), h = Height();
  // Must leave before DrawBuffer is reached: without a fitting picture DrawBuffer would call
  // straight back here.
  if (w < 1 || h < 1) return;
  eoBuffer = fw::New<fw::Picture>(w, h, 32);
  auto bg = eoBuffer->Graphics();
  bg->SetForeColor(ecFillcolor);
  bg->FillRect(0, 0, bg->Width(), bg->Height());
  if (eiBorderwidth > 0) {
    bg->SetPenWidth(eiBorderwidth);
    bg->SetPenHeight(eiBorderwidth);
    bg->SetForeColor(ecBordercolor);
    bg->DrawRect(0, 0, bg->Width(), bg->Height());
  }
  DrawBuffer(g);
}

bool cnvRectangleFilled::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "FillColor") ecFillcolor = value.ColorValue();
  else if (name == "BorderColor") ecBordercolor = value.ColorValue();
  else if (name == "BorderWidth") eiBorderwidth = value.IntegerValue();
  else return fw::Canvas::SetProperty(name, value);
  return true;
}
