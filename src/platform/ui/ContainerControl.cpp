// ContainerControl: a plain widget holding its own table's controls.
#include "fw/ContainerControl.h"

#include <QPainter>
#include <QWidget>

#include "draw/Graphics_p.h"
#include "fw/Graphics.h"
#include "ui/Window_p.h"

namespace fw {

struct ContainerControl::Data {
  int designW = 0, designH = 0;
  bool hasBackColor = false;
  Color backColor = Color::RGB(255, 255, 255);
  bool doubleBuffer = false, acceptTabs = false, autoDeactivate = true;
};

namespace {

class FwContainerWidget : public QWidget {
 public:
  FwContainerWidget(ContainerControl* o, QWidget* parent) : QWidget(parent), owner(o) {}
  ContainerControl* owner;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!owner) return;
    QPainter p(this);
    // The fill comes before the Paint handler, which therefore draws on top of it.
    if (owner->HasBackColor()) p.fillRect(rect(), detail::ToQColor(owner->BackColor()));
    if (!owner->Paint) return;
    ContainerControl* o = owner;
    detail::Guard([&] {
      Ref<Graphics> g = detail::GraphicsOnPainter(&p, width(), height());
      o->Paint(*o, *g);
    });
  }
};

// Appends every control below c, but not c itself, each parent ahead of its own children. If A
// holds A1 and B follows A, the result is A, A1, B. Control(i) numbers the controls in this order.
void Collect(const RectControl& c, std::vector<RectControl*>& out) {
  for (auto& k : c.Internals().children) {
    out.push_back(k.get());
    Collect(*k, out);
  }
}

// Attaching needs a shared reference to the container, which exists only when a Ref already holds
// it; otherwise this throws before anything has been attached.
Ref<RectControl> SelfRef(ContainerControl& c) {
  Ref<Object> o = c.SharedFromThis();
  if (!o) throw std::logic_error("EmbedWithin: the container must be held by a Ref (fw::New)");
  return Ref<RectControl>(std::static_pointer_cast<RectControl>(o.Shared()));
}

}  // namespace

ContainerControl::ContainerControl() : c_(std::make_unique<Data>()) {}
ContainerControl::~ContainerControl() = default;

int ContainerControl::DesignWidth() const { return c_->designW; }
int ContainerControl::DesignHeight() const { return c_->designH; }
void ContainerControl::SetDesignSize(int width, int height) {
  c_->designW = width;
  c_->designH = height;
  // The design size becomes the actual size only while the container stands alone. Once it is
  // embedded, a call here leaves its bounds alone and changes just the recorded size.
  if (!Window() && !Parent()) {
    Internals().width = width;
    Internals().height = height;
  }
}

void ContainerControl::EmbedWithin(fw::Window& window, int left, int top, int width, int height) {
  // A container that is already placed stays where it is; a second call is ignored without an
  // error.
  if (Window() || Parent()) return;
  Ref<RectControl> self = SelfRef(*this);
  detail::AttachToWindow(window, self, nullptr);
  // A negative width or height means the design size: -1 with a design width of 300 gives 300,
  // while 0 is kept as 0.
  SetBounds(left, top, width < 0 ? c_->designW : width, height < 0 ? c_->designH : height);
  // In a window that has already opened, the new controls are opened here, after the bounds are
  // set, so their handlers find the container at its requested size.
  if (window.Internals().opened) detail::OpenSubtree(*this);
}

void ContainerControl::EmbedWithin(RectControl& parent, int left, int top, int width, int height) {
  if (Window() || Parent()) return;
  Ref<RectControl> self = SelfRef(*this);
  detail::AttachToControl(parent, self);
  SetBounds(left, top, width < 0 ? c_->designW : width, height < 0 ? c_->designH : height);
  // The parent may not be in a window yet, so that is checked before asking whether the window has
  // opened.
  if (parent.Window() && parent.Window()->Internals().opened) detail::OpenSubtree(*this);
}

int ContainerControl::ControlCount() const {
  std::vector<RectControl*> all;
  Collect(*this, all);
  return int(all.size());
}

// The pointers don't own the controls; they are good only as long as the tree keeps its children.
std::vector<RectControl*> ContainerControl::AllControls() const {
  std::vector<RectControl*> all;
  Collect(*this, all);
  return all;
}

RectControl& ContainerControl::Control(int i) const {
  // The list is rebuilt on every call, so a loop over ControlCount() and Control(i) walks the
  // whole tree at each step; AllControls() walks it once.
  std::vector<RectControl*> all;
  Collect(*this, all);
  if (i < 0 || i >= int(all.size())) throw OutOfBoundsException("ContainerControl.Control index out of range");
  return *all[size_t(i)];
}

namespace {
// The first control in creation order (depth first, as Collect lists them)
// with the name and, when one is given, the index. Names are compared only
// where their folded hashes agree: a large form's accessors walk hundreds
// of controls whose names share their first letters.
RectControl* FindIn(const RectControl& c, const String& name, std::size_t hash, int index) {
  for (auto& k : c.Internals().children) {
    const auto& d = k->Internals();
    // A hash match is confirmed by comparing the names, since different names can share a hash. A
    // negative index accepts a control with any index.
    if (d.nameHash == hash && d.name == name && (index < 0 || d.index == index)) return k.get();
    // A child's whole subtree is searched before its next sibling, so a nested match can come
    // ahead of a later one at this level.
    if (RectControl* found = FindIn(*k, name, hash, index)) return found;
  }
  return nullptr;
}
}  // namespace

RectControl* ContainerControl::FindControl(const String& name, int index) const {
  // Hashed once for the whole walk, and with the same hash function that Impl uses for its initial
  // nameHash; the two must stay the same or lookups miss.
  return FindIn(*this, name, std::hash<String>()(name), index);
}

void ContainerControl::ThrowMissing(const String& name) {
  throw KeyNotFoundException("no control " + name + " of that kind in the container");
}

bool ContainerControl::HasBackColor() const { return c_->hasBackColor; }
void ContainerControl::SetHasBackColor(bool v) {
  c_->hasBackColor = v;
  if (QWidget* w = NativeWidget()) w->update();
}
Color ContainerControl::BackColor() const { return c_->backColor; }
void ContainerControl::SetBackColor(Color c) {
  // Setting the colour alone paints nothing while HasBackColor is false; the value is kept until
  // the fill is switched on.
  c_->backColor = c;
  if (QWidget* w = NativeWidget()) w->update();
}
bool ContainerControl::DoubleBuffer() const { return c_->doubleBuffer; }
void ContainerControl::SetDoubleBuffer(bool v) { c_->doubleBuffer = v; }
bool ContainerControl::AcceptTabs() const { return c_->acceptTabs; }
void ContainerControl::SetAcceptTabs(bool v) { c_->acceptTabs = v; }
bool ContainerControl::AutoDeactivate() const { return c_->autoDeactivate; }
void ContainerControl::SetAutoDeactivate(bool v) { c_->autoDeactivate = v; }

bool ContainerControl::SetProperty(const String& n, const Variant& v) {
  if (n == "HasBackColor") SetHasBackColor(v.BooleanValue());
  else if (n == "BackColor") {
    // Unlike the setter, the property also switches the fill on, so naming a colour in a form
    // table is enough. Order matters: HasBackColor set to false before BackColor is overridden,
    // after it the fill stays off.
    SetBackColor(v.ColorValue());
    SetHasBackColor(true);
  } else if (n == "DoubleBuffer") SetDoubleBuffer(v.BooleanValue());
  else if (n == "AcceptTabs") SetAcceptTabs(v.BooleanValue());
  else if (n == "AutoDeactivate") SetAutoDeactivate(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

QWidget* ContainerControl::CreateWidget(QWidget* parent) { return new FwContainerWidget(this, parent); }

}  // namespace fw
