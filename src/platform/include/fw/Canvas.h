// Canvas: a control the program draws.
//
// Paint(g) runs whenever the canvas is drawn, with a Graphics on the widget
// (0,0 = top left). Backdrop is drawn first, then the backing image that
// Graphics() hands out outside Paint (drawing into it repaints the canvas),
// then Paint.
#pragma once

#include "fw/RectControl.h"

namespace fw {

class Graphics;
class Picture;

class Canvas : public RectControl {
 public:
  Canvas();
  ~Canvas() override;

  Ref<Picture> Backdrop() const;
  void SetBackdrop(Ref<Picture> p);
  // A Graphics drawing into the canvas's backing image (made at the current
  // size on first use); the canvas repaints afterwards.
  Ref<fw::Graphics> Graphics();
  bool DoubleBuffer() const;
  void SetDoubleBuffer(bool v);
  bool EraseBackground() const;
  void SetEraseBackground(bool v);
  bool AcceptTabs() const;
  void SetAcceptTabs(bool v);
  void RefreshRect(int x, int y, int width, int height, bool eraseBackground = true);

  Event<void(Canvas&, fw::Graphics& g)> Paint;
  Event<void(Canvas&, int x, int y)> DoubleClick;
  virtual void Event_Paint(fw::Graphics& g);
  void Event_DoubleClick(int x, int y) override;

  // Table properties: Backdrop (resource name, read when the canvas is
  // first drawn or Backdrop() asked), DoubleBuffer, EraseBackground,
  // AcceptTabs (AcceptFocus is the base's).
  bool SetProperty(const String& name, const Variant& value) override;
  bool SetDesignText(const String&) override { return true; }

  struct Data;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool WantsKey(int qtKey, int qtModifiers) const override;

 private:
  std::unique_ptr<Data> x_;
};

}  // namespace fw
