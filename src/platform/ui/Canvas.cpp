// Canvas: backdrop, backing image and the Paint event on a plain widget.
#include "fw/Canvas.h"

#include <QPainter>
#include <QWidget>

#include "draw/Graphics_p.h"
#include "draw/Picture_p.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "ui/Control_p.h"

namespace fw {

struct Canvas::Data {
  Ref<Picture> backdrop;
  String backdropName;  // the form table's resource, read when first needed
  Ref<Picture> buffer;  // drawn into by Graphics() outside Paint
  bool doubleBuffer = false;
  bool eraseBackground = true;
  bool acceptTabs = false;
  bool inPaint = false;
};

namespace {

// A backdrop named by the form table is read when first drawn or asked for:
// a canvas on a page never shown reads no file.
const Ref<Picture>& ReadBackdrop(Canvas::Data& x) {
  if (!x.backdropName.IsEmpty()) {
    const String name = x.backdropName;
    x.backdropName = String();
    x.backdrop = Picture::FromResource(name);
  }
  return x.backdrop;
}

class FwCanvasWidget : public QWidget {
 public:
  FwCanvasWidget(Canvas* o, Canvas::Data* data, QWidget* parent) : QWidget(parent), owner(o), x(data) {}
  Canvas* owner;
  Canvas::Data* x;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    if (ReadBackdrop(*x)) p.drawImage(0, 0, detail::ComposedImage(*x->backdrop));
    if (x->buffer) p.drawImage(0, 0, detail::ComposedImage(*x->buffer));
    if (!owner->Paint && typeid(*owner) == typeid(Canvas)) return;
    Canvas* o = owner;
    Canvas::Data* d = x;
    d->inPaint = true;
    detail::Guard([&] {
      Ref<Graphics> g = detail::GraphicsOnPainter(&p, width(), height());
      o->Event_Paint(*g);
    });
    d->inPaint = false;
  }
};

}  // namespace

Canvas::Canvas() : x_(std::make_unique<Data>()) { SetAcceptFocus(false); }
Canvas::~Canvas() = default;

Ref<Picture> Canvas::Backdrop() const { return ReadBackdrop(*x_); }
void Canvas::SetBackdrop(Ref<Picture> p) {
  x_->backdropName = String();
  x_->backdrop = std::move(p);
  Invalidate(false);
}

Ref<fw::Graphics> Canvas::Graphics() {
  int w = std::max(1, Width()), h = std::max(1, Height());
  if (!x_->buffer || x_->buffer->Width() != w || x_->buffer->Height() != h) {
    Ref<Picture> fresh = New<Picture>(w, h, 32);
    // Transparent until drawn on, so the backdrop and parent show through.
    detail::ImageOf(*fresh).fill(Qt::transparent);
    if (x_->buffer) {
      QPainter p(&detail::ImageOf(*fresh));
      p.drawImage(0, 0, detail::ImageOf(*x_->buffer));
    }
    x_->buffer = fresh;
  }
  Invalidate(false);  // the drawing lands before the deferred repaint
  return x_->buffer->Graphics();
}

bool Canvas::DoubleBuffer() const { return x_->doubleBuffer; }
void Canvas::SetDoubleBuffer(bool v) { x_->doubleBuffer = v; }
bool Canvas::EraseBackground() const { return x_->eraseBackground; }
void Canvas::SetEraseBackground(bool v) { x_->eraseBackground = v; }
bool Canvas::AcceptTabs() const { return x_->acceptTabs; }
void Canvas::SetAcceptTabs(bool v) { x_->acceptTabs = v; }

void Canvas::RefreshRect(int x, int y, int width, int height, bool) {
  if (QWidget* w = NativeWidget()) {
    if (x_->inPaint) w->update(x, y, width, height);
    else w->repaint(x, y, width, height);
  }
}

void Canvas::Event_Paint(fw::Graphics& g) { Paint(*this, g); }
void Canvas::Event_DoubleClick(int x, int y) { DoubleClick(*this, x, y); }

bool Canvas::SetProperty(const String& n, const Variant& v) {
  if (n == "Backdrop") {
    SetBackdrop(nullptr);
    x_->backdropName = v.StringValue();
  } else if (n == "DoubleBuffer") SetDoubleBuffer(v.BooleanValue());
  else if (n == "EraseBackground") SetEraseBackground(v.BooleanValue());
  else if (n == "AcceptTabs") SetAcceptTabs(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

QWidget* Canvas::CreateWidget(QWidget* parent) {
  auto* w = new FwCanvasWidget(this, x_.get(), parent);
  w->setFocusPolicy(Qt::StrongFocus);
  return w;
}

bool Canvas::WantsKey(int qtKey, int) const {
  return x_->acceptTabs && (qtKey == Qt::Key_Tab || qtKey == Qt::Key_Backtab);
}

}  // namespace fw
