/*
 * Draws a strip with a header and a row of entries, and turns mouse input into events for the
 * owner. Painting and hit testing are coupled: PaintMe hands each entry a running x, the entry
 * stores its Left and Width, and the mouse handlers test against those stored values. The press
 * paths hold a reference to the entry while handlers run. A press on the grip starts a resize, in
 * which oldX carries the last x from step to step.
 */
#include "controls/ActionBar.h"

#include <algorithm>

#include "controls/GradientBand.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/Variant.h"

namespace {

fw::Color Rgb(std::uint32_t v) { return fw::Color(v & 0xFFFFFFu); }

}  // namespace

ActionBar::ActionBar() = default;
ActionBar::~ActionBar() = default;

void ActionBar::SetHeaderText(const fw::String& v) {
  HeaderTextStr = v;
  InvalidateRequest(*this);
}
void ActionBar::SetResizeable(bool v) {
  resizeWidget = v;
  InvalidateRequest(*this);
}
void ActionBar::SetBorder(bool v) {
  BorderBoo = v;
  InvalidateRequest(*this);
}
void ActionBar::SetHeaderCenter(bool v) {
  HeaderonCenter = v;
  InvalidateRequest(*this);
}

// The first four names go through their setters and so raise InvalidateRequest; the other fields
// are stored without an event.
bool ActionBar::SetDesignProperty(const fw::String& name, const fw::Variant& value) {
  if (name == "HeaderText") SetHeaderText(value.StringValue());
  else if (name == "Resizeable") SetResizeable(value.BooleanValue());
  else if (name == "Border") SetBorder(value.BooleanValue());
  else if (name == "HeaderCenter") SetHeaderCenter(value.BooleanValue());
  else if (name == "NextX") NextX = value.IntegerValue();
  else if (name == "ActionBar") LightLook = value.BooleanValue();
  else if (name == "Typ") Typ = value.IntegerValue();
  else if (name == "HeaderTextHeight") HeaderTextHeight = value.IntegerValue();
  else if (name == "RowTextHeight") RowTextHeight = value.IntegerValue();
  else if (name == "Flat") Flat = value.BooleanValue();
  else return SimpleDoubleBufferCanvas::SetDesignProperty(name, value);
  return true;
}

void ActionBar::addRow(const fw::String& text, int left, const fw::String& tag, int type) {
  auto entry = fw::New<Actionbutton>(text, left, tag, type);
  BarObject.push_back(entry);
  if (RowTextHeight > 0) entry->TextSize = RowTextHeight;
  Update(*this);
  InvalidateRequest(*this);
}

void ActionBar::Deselect(int index) {
  for (auto& e : BarObject) {
    if (e->Typ == 2) break;
    e->selected = false;
  }
  if (index >= 0 && index < static_cast<int>(BarObject.size())) BarObject[index]->selected = true;
}

void ActionBar::SelectButton(int index) {
  // Checked before Deselect, which would clear the present selection even for a bad index.
  if (index < 0 || index >= static_cast<int>(BarObject.size())) return;
  Deselect(index);
  // Hold the entry: a handler may change BarObject.
  fw::Ref<Actionbutton> e = BarObject[index];
  // Unlike a mouse press, this path does not test Visibile, Enabled or Typ.
  PressButton(*this, e->text, e->tag, index);
}

bool ActionBar::Event_MouseDown(int x, int y) {
  for (int i = 0; i < static_cast<int>(BarObject.size()); ++i) {
    fw::Ref<Actionbutton> e = BarObject[i];
    if (!e->Visibile || !e->Hits(x)) continue;
    // The first visible entry under x ends the search even when it cannot be pressed. A press only
    // raises the event; the selected marks stay as they are.
    if (e->Typ != 2 && e->Enabled) PressButton(*this, e->text, e->tag, i);
    break;
  }
  if (!resizeWidget) return false;
  oldX = x;
  const int w = Width();
  // With a width of 200 the grip covers x 188 to 200 below the top row; at y 0 only 197 to 199
  // count.
  return (y > 0 && w - 12 <= x && x <= w) || (w - 4 < x && x < w);
}

void ActionBar::Event_MouseDrag(int x, int) {
  // The change since the last step, not since the press: from 195 to 200 and then 203 gives 5 and
  // 3. The width is set before Resized, so handlers see the new one.
  int d = x - oldX;
  SetWidth(Width() + d);
  Resized(*this, d);
  oldX = x;
}

void ActionBar::Event_MouseUp(int x, int) { Resized(*this, x - oldX); }

void ActionBar::Event_MouseMove(int x, int y) {
  if (BarObject.empty()) return;
  if (Parent() && !Parent()->Enabled()) return;
  ButtonOver(x, y);
}

// The point (1, 1) fails the test 5 < y for each entry, so this clears the hover marks.
void ActionBar::Event_MouseExit() { ButtonOver(1, 1); }

void ActionBar::ButtonOver(int x, int y) {
  bool changed = false;
  const int h = Height();
  for (auto& e : BarObject) {
    // In a bar 30 high, y must be 6 to 24. A repaint is asked for only when a mark flips, not on
    // each mouse move.
    bool hovered = e->Visibile && e->Hits(x) && 5 < y && y < h - 5;
    if (hovered) {
      if (e->Typ == 2) continue;
      if (!e->Mouseover) changed = true;
      e->Mouseover = true;
    } else {
      if (e->Mouseover) changed = true;
      e->Mouseover = false;
    }
  }
  if (changed) invalidate();
}

void ActionBar::OnPaint(fw::Graphics& g) {
  auto pic = fw::New<fw::Picture>(std::max(1, g.Width()), std::max(1, g.Height()), 32);
  PaintMe(*pic->Graphics());
  g.DrawPicture(pic, 0, 0);
}

void ActionBar::PaintMe(fw::Graphics& g) {
  if (!Visible()) return;
  const int W = g.Width();
  const int H = g.Height();
  g.SetForeColor(Rgb(0x000000));
  g.FillRect(0, 0, W, H);
  if (LightLook) {
    if (Flat) {
      g.SetForeColor(Rgb(0xDBDBD4));
      g.FillRect(0, 0, W, H);
    } else {
      GradientBand(g, 0, H, Rgb(0xEBEBE3), Rgb(0x999999), Rgb(0xFFFFFF));
    }
  } else {
    GradientBand(g, 0, H, Rgb(0x818181), Rgb(0x1A1A1A), Rgb(0xCCCCCC));
  }
  if (BorderBoo) {
    g.SetForeColor(Rgb(0x951225));
    g.DrawLine(0, 0, W, 0);
    g.SetForeColor(Rgb(0xCCCCCC));
    g.DrawLine(0, H, W, H);
  }

  g.SetTextFont("Trebuchet MS");
  g.SetTextSize(HeaderTextHeight);
  const int t = static_cast<int>(g.StringWidth(HeaderTextStr));
  const int A = g.TextAscent();
  int x = 15;
  // A header 60 wide in a bar of 200 starts at 70; one wider than the bar starts at 2.
  if (HeaderonCenter) x = static_cast<int>(std::max((W - t) / 2.0, 2.0));
  const int wrap = std::max(1, W - 14);
  g.SetForeColor(Rgb(0xCCCCCC));
  // A pale copy one pixel lower, drawn first so that the main text covers it: with H 30 and an
  // ascent of 10, y is 21 here and 20 below.
  g.DrawString(HeaderTextStr, x, static_cast<int>((H + A) / 2.0 + 1), wrap, false);
  std::uint32_t main = !Enabled() ? 0x999999 : (LightLook ? 0x333333 : 0xCCCCCC);
  g.SetForeColor(Rgb(main));
  g.DrawString(HeaderTextStr, x, static_cast<int>((H + A) / 2.0), wrap, false);

  g.SetTextSize(RowTextHeight);
  const bool pe = Parent() ? Parent()->Enabled() : true;
  int runX = 10;
  // Hold the entries: a subclass's Paint must not pull one from under us.
  std::vector<fw::Ref<Actionbutton>> entries = BarObject;
  for (auto& e : entries) {
    // A set Left restarts the run. The first entry without one starts at 10, and if it is 50 wide
    // the next starts at 60. Width is valid only after Paint, so it is added last.
    if (e->Left != 0) runX = e->Left;
    e->Paint(g, runX, pe);
    runX += e->Width;
  }

  if (resizeWidget) {
    g.SetForeColor(fw::Color::RGB(85, 85, 85));
    // Three grooves, each a dark line with a light one to its right, all inside the 12 pixels of
    // the grip.
    for (int dx : {11, 8, 5}) g.DrawLine(W - dx, 4, W - dx, H - 2);
    g.SetForeColor(fw::Color::RGB(220, 220, 220));
    for (int dx : {10, 7, 4}) g.DrawLine(W - dx, 4, W - dx, H - 2);
  }
}
