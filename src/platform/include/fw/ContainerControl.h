// ContainerControl: a control made of controls, built from its own table.
//
// A program container sets its design size and builds its table in its
// constructor:
//   MyPanel() { SetDesignSize(400, 300); fw::BuildForm(*this, kControls, kHandlers); }
// Its table gives positions in the container's own coordinates. The children
// exist from then on (properties readable), but get native widgets and their
// Open events only when the container is placed in a window: by the window's
// form builder or by EmbedWithin. Open order: children first, then the
// container. Key events of children that nobody consumed reach the
// container's KeyDown before the window's.
#pragma once

#include <vector>

#include "fw/Color.h"
#include "fw/FormOwner.h"
#include "fw/RectControl.h"

namespace fw {

class Graphics;

class ContainerControl : public RectControl, public FormOwner {
 public:
  ContainerControl();
  ~ContainerControl() override;

  // The size the container's table is laid out for; also its initial size.
  int DesignWidth() const;
  int DesignHeight() const;
  void SetDesignSize(int width, int height);

  // Places the container in `window` (or in control `parent`) at run time;
  // width/height -1 = the design size. Raises the Open events when the
  // window is open. Does nothing when already placed.
  void EmbedWithin(fw::Window& window, int left, int top, int width = -1, int height = -1);
  void EmbedWithin(RectControl& parent, int left, int top, int width = -1, int height = -1);

  // Every control inside, nested ones included, in creation order. Each
  // call walks the tree: to visit them all, take AllControls once (the
  // same controls in the same order) rather than Control(i) in a loop.
  int ControlCount() const;
  RectControl& Control(int i) const;  // OutOfBoundsException
  std::vector<RectControl*> AllControls() const;
  RectControl* FindControl(const String& name, int index = -1) const;
  template <class T>
  T& Get(const String& name, int index = -1) const {
    RectControl* c = FindControl(name, index);
    if (!c) ThrowMissing(name);
    T* t = dynamic_cast<T*>(c);
    if (!t) ThrowMissing(name);
    return *t;
  }

  bool HasBackColor() const;
  void SetHasBackColor(bool v);
  Color BackColor() const;
  void SetBackColor(Color c);
  bool DoubleBuffer() const;
  void SetDoubleBuffer(bool v);
  bool AcceptTabs() const;
  void SetAcceptTabs(bool v);
  bool AutoDeactivate() const;
  void SetAutoDeactivate(bool v);

  Event<void(ContainerControl&)> Resizing;
  Event<void(ContainerControl&)> Resized;
  Event<void(ContainerControl&)> Activate;
  Event<void(ContainerControl&)> Deactivate;
  Event<void(ContainerControl&, Graphics& g)> Paint;

  bool SetProperty(const String& name, const Variant& value) override;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool Focusable() const override { return false; }

 private:
  [[noreturn]] static void ThrowMissing(const String& name);
  struct Data;
  std::unique_ptr<Data> c_;
  friend struct ContainerAccess;
};

}  // namespace fw
