/*
 * Paints a strip of horizontal lines whose colours come from RowColor, then the caption, then
 * whatever the window's Paint handler adds. The caption is a StringShape, but its position is
 * worked out with the Graphics' own text measures, so both need the same font settings. The
 * properties are plain values that the next paint reads.
 */
#include "controls/cnvVerlauf.h"

#include <algorithm>
#include <cmath>

#include "fw/Graphics.h"
#include "fw/Shapes.h"
#include "fw/SystemColors.h"

cnvVerlauf::cnvVerlauf() = default;
cnvVerlauf::~cnvVerlauf() = default;

// The step spreads the distance from the brightest channel to 255 over the height, so the channels
// rise together and keep their differences. Base (55, 105, 155) with h 100 gives a step of 1, and
// row 50 is (105, 155, 205).
fw::Color cnvVerlauf::RowColor(fw::Color base, int i, int h) {
  const double height = std::max(1, h);
  const int r = base.Red(), g = base.Green(), b = base.Blue();
  double step = (255.0 - std::max({r, g, b})) / height;
  // A channel already at 255 leaves no distance, so the step becomes 255 / height and the other
  // channels catch up: (255, 0, 0) with h 51 steps by 5, and row 10 is (255, 50, 50).
  if (step == 0) step = std::fabs(255.0 / height);
  auto channel = [&](int c) { return static_cast<int>(std::min(c + i * step, 255.0)); };
  return fw::Color::RGB(channel(r), channel(g), channel(b));
}

void cnvVerlauf::Event_Open() {
  PaintColor = fw::DarkTingeColor();
  Open(*this);
}

void cnvVerlauf::Event_Paint(fw::Graphics& g) {
  const int h = Height();
  const double w = g.Width();
  for (int i = 0; i < h; ++i) {
    g.SetForeColor(RowColor(PaintColor, i, h));
    // For h 20, row 0 lands on y 19 and row 19 on y 0.
    const double y = LightToDark ? std::abs(i - h + 1) : i;
    g.DrawLine(0, y, w, y);
  }
  if (!Text.IsEmpty()) {
    auto shape = fw::New<fw::StringShape>();
    shape->SetText(Text);
    shape->SetTextFont(Textfont);
    shape->SetTextSize(Textsize);
    shape->SetBold(Bold);
    shape->SetUnderline(Underline);
    shape->SetItalic(Italic);
    shape->SetFillColor(Textcolor);
    g.SetTextFont(Textfont);
    g.SetTextSize(Textsize);
    g.SetBold(Bold);
    g.SetItalic(Italic);
    g.SetUnderline(Underline);
    // X is the middle of the caption: with Textspace 10 and a width of 80 it is 50, which puts the
    // left edge at 10.
    shape->SetX(Textspace + g.StringWidth(Text) / 2);
    shape->SetY(h / 2.0 + g.StringHeight(Text, 1000) / 2 - 2);
    g.DrawObject(shape, 0, 0);
  }
  Paint(*this, g);
}

bool cnvVerlauf::SetProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "Bold") Bold = value.BooleanValue();
  else if (name == "Italic") Italic = value.BooleanValue();
  else if (name == "LightToDark") LightToDark = value.BooleanValue();
  else if (name == "PaintColor") PaintColor = value.ColorValue();
  else if (name == "Text") Text = value.StringValue();
  else if (name == "Textalignment") Textalignment = value.IntegerValue();
  else if (name == "Textcolor") Textcolor = value.ColorValue();
  else if (name == "Textfont") Textfont = value.StringValue();
  else if (name == "Textsize") Textsize = value.IntegerValue();
  else if (name == "Textspace") Textspace = value.IntegerValue();
  else if (name == "Underline") Underline = value.BooleanValue();
  else return fw::Canvas::SetProperty(name, value);
  return true;
}

bool cnvVerlauf::SetDesignText(const fw::String& text) {
  Text = text;
  return true;
}
