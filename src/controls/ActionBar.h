// ActionBar: the painted strip at the top of most windows - a header text on
// a gradient or flat background and a row of clickable entries
// (Actionbutton), used as caption, toolbar and tab bar.
//
// The window fills the bar in its Open handler (the base's Open, passed on)
// and tells entries apart by their tag in PressButton. A press is reported on
// mouse-down. Painting places the entries (Left, Width, Height); the mouse
// hit-tests against what the last paint left. Hidden entries (Visibile
// False) neither answer the mouse nor keep a hover mark.
//
// Form properties: HeaderText, Resizeable, Border, HeaderCenter, NextX,
// ActionBar (the light look), Typ, HeaderTextHeight, RowTextHeight, Flat.
#pragma once

#include <vector>

#include "controls/Actionbutton.h"
#include "controls/SimpleDoubleBufferCanvas.h"
#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/Ref.h"
#include "fw/String.h"

class ActionBar : public SimpleDoubleBufferCanvas {
 public:
  ActionBar();
  ~ActionBar() override;

  // ---- properties (each setter stores, then raises InvalidateRequest) ----
  const fw::String& HeaderText() const { return HeaderTextStr; }
  void SetHeaderText(const fw::String& v);
  bool Resizeable() const { return resizeWidget; }
  void SetResizeable(bool v);
  bool Border() const { return BorderBoo; }
  void SetBorder(bool v);
  bool HeaderCenter() const { return HeaderonCenter; }
  void SetHeaderCenter(bool v);

  // The entries, in hit-test and drawing order.
  std::vector<fw::Ref<Actionbutton>> BarObject;
  int NextX = 5;          // kept for the layouts, not read
  bool LightLook = false;  // form property "ActionBar"
  int Typ = 1;            // kept for the layouts, not read
  int HeaderTextHeight = 12;
  int RowTextHeight = 0;  // > 0: text size given to each entry added later
  bool Flat = false;

  // ---- operations ----------------------------------------------------------
  // Appends an entry; raises Update, then InvalidateRequest.
  virtual void addRow(const fw::String& text, int left, const fw::String& tag, int type);
  // Clears the selection marks up to the first Typ 2 entry and marks the
  // entry at index (-1 only clears; an index past the end is ignored).
  virtual void Deselect(int index);
  // As a click on the entry: Deselect(index), then PressButton. A bad index
  // does nothing.
  virtual void SelectButton(int index);
  // Draws the whole bar into g (what a paint shows).
  void PaintMe(fw::Graphics& g);

  // ---- events ----------------------------------------------------------------
  // A resize drag step (and the release that ends it): the change of width.
  fw::Event<void(ActionBar&, int delta)> Resized;
  fw::Event<void(ActionBar&)> Update;
  // Tells the window that the bar's look changed (addRow and the setters).
  fw::Event<void(ActionBar&)> InvalidateRequest;
  fw::Event<void(ActionBar&, const fw::String& text, const fw::String& tag, int index)> PressButton;

  // ---- framework hooks -----------------------------------------------------------
  bool Event_MouseDown(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseExit() override;

  bool SetDesignProperty(const fw::String& name, const fw::Variant& value) override;

 protected:
  void OnPaint(fw::Graphics& g) override;

 private:
  void ButtonOver(int x, int y);

  fw::String HeaderTextStr;
  bool resizeWidget = true;
  bool BorderBoo = true;
  int oldX = 0;
  bool HeaderonCenter = false;
};
