// cnvVerlauf: a caption strip filled with a vertical gradient from
// PaintColor to a lighter shade of it (one line per pixel row, every channel
// raised by the same step and stopped at 255), with an optional one-line
// caption starting Textspace pixels from the left, centred vertically.
//
// LightToDark True puts the base colour at the bottom. Opening sets
// PaintColor to the desktop's dark tinge colour, so a window that wants
// another colour sets it in its Open handler. Textalignment is kept for the
// layouts and does not move the caption. After drawing, Paint is raised so
// the window can draw on top.
#pragma once

#include "fw/Canvas.h"
#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/String.h"

class cnvVerlauf : public fw::Canvas {
 public:
  cnvVerlauf();
  ~cnvVerlauf() override;

  bool Bold = false;
  bool Italic = false;
  bool LightToDark = true;
  fw::Color PaintColor = fw::Color::RGB(0, 0, 0);
  fw::String Text;
  int Textalignment = 0;
  fw::Color Textcolor = fw::Color::RGB(0, 0, 0);
  fw::String Textfont = "System";
  int Textsize = 0;
  int Textspace = 10;
  bool Underline = false;

  // The colour of gradient row i (0 = the base colour) for a strip h high.
  static fw::Color RowColor(fw::Color base, int i, int h);

  fw::Event<void(cnvVerlauf&)> Open;
  fw::Event<void(cnvVerlauf&, fw::Graphics& g)> Paint;

  void Event_Open() override;
  void Event_Paint(fw::Graphics& g) override;

  bool SetProperty(const fw::String& name, const fw::Variant& value) override;
  bool SetDesignText(const fw::String& text) override;
};
