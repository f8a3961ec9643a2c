// Toolbar on a plain widget holding one QToolButton (or, for a separator, a
// vertical QFrame) per item, placed by the toolbar itself left to right.
#include "fw/Toolbar.h"

#include <QFrame>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <vector>

#include "fw/Exceptions.h"
#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

namespace {

// Items keep their own state and report changes to the toolbar that holds them, which brings the
// matching widget up to date and lays out the row again. Items and widgets are parallel lists
// matched by index, and the widget list is filled only while a host widget exists. Items can
// therefore be added and changed before CreateWidget, which then builds the widgets from their
// stored state. A click travels back from the button through the item list to Event_Action. The
// host's callbacks into the toolbar are cut before the host is released.
constexpr int kMargin = 2;
constexpr int kSpacing = 2;
constexpr int kSeparatorWidth = 8;

class FwToolbar : public QWidget {
 public:
  FwToolbar(Toolbar* o, QWidget* parent) : QWidget(parent), owner(o) {}
  Toolbar* owner;
  std::function<void()> relayout;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (relayout) relayout();
  }
};

}  // namespace

struct ToolButton::Data {
  String name, caption, helpTag;
  bool enabled = true;
  Ref<Picture> icon;
  int style = ToolButton::StylePush;
  Toolbar* parent = nullptr;
};

struct Toolbar::Data {
  std::vector<Ref<ToolButton>> items;
  std::vector<QPointer<QWidget>> widgets;  // one per item while there is a native widget
  QPointer<FwToolbar> host;
};

// ---- ToolButton ------------------------------------------------------------------

ToolButton::ToolButton() : x_(std::make_unique<Data>()) {}
ToolButton::~ToolButton() = default;

const String& ToolButton::Name() const { return x_->name; }
void ToolButton::SetName(const String& name) { x_->name = name; }
const String& ToolButton::Caption() const { return x_->caption; }
void ToolButton::SetCaption(const String& caption) {
  x_->caption = caption;
  Changed();
}
const String& ToolButton::HelpTag() const { return x_->helpTag; }
void ToolButton::SetHelpTag(const String& tag) {
  x_->helpTag = tag;
  Changed();
}
bool ToolButton::Enabled() const { return x_->enabled; }
void ToolButton::SetEnabled(bool enabled) {
  x_->enabled = enabled;
  Changed();
}
Ref<Picture> ToolButton::Icon() const { return x_->icon; }
void ToolButton::SetIcon(Ref<Picture> icon) {
  x_->icon = std::move(icon);
  Changed();
}
int ToolButton::Style() const { return x_->style; }
void ToolButton::SetStyle(int style) {
  x_->style = style;
  Changed();
}
Toolbar* ToolButton::Parent() const { return x_->parent; }

// Does nothing until the item has been appended; its values are read when its widget is made.
void ToolButton::Changed() {
  if (x_->parent) x_->parent->ItemChanged(*this);
}

// ---- Toolbar ---------------------------------------------------------------------------

Toolbar::Toolbar() : x_(std::make_unique<Data>()) {}

Toolbar::~Toolbar() {
  // Items may be held elsewhere and outlive the toolbar, so their back pointer is cleared to keep
  // later setters from calling into it.
  for (auto& item : x_->items) item->x_->parent = nullptr;
  Toolbar::WidgetDestroyed();
}

void Toolbar::WidgetDestroyed() {
  if (FwToolbar* w = x_->host.data()) {
    // The relayout callback captures the toolbar and the click handlers test `owner`, so both are
    // cleared before the widget is handed over for release.
    w->owner = nullptr;
    w->relayout = nullptr;
    detail::ReleaseWidget(w);
  }
  x_->host = nullptr;
  x_->widgets.clear();
}

void Toolbar::Append(const Ref<ToolButton>& item) {
  // A null item is ignored, and so is one that already sits in a toolbar, this one included.
  if (!item || item->x_->parent) return;
  item->x_->parent = this;
  x_->items.push_back(item);
  if (x_->host) {
    // Adds the empty slot for the new item, which ItemChanged then fills.
    x_->widgets.emplace_back();
    ItemChanged(*item);
  }
}

int Toolbar::Count() const { return static_cast<int>(x_->items.size()); }

Ref<ToolButton> Toolbar::Item(int index) const {
  if (index < 0 || index >= Count()) throw OutOfBoundsException("Toolbar.Item: index out of range");
  return x_->items[size_t(index)];
}

// Gives the position within the host widget; false for a bad index or while the item has no
// widget, leaving the outputs untouched.
bool Toolbar::ItemBounds(int index, int& left, int& top, int& width, int& height) const {
  if (index < 0 || index >= Count() || size_t(index) >= x_->widgets.size()) return false;
  QWidget* b = x_->widgets[size_t(index)].data();
  if (!b) return false;
  const QRect r = b->geometry();
  left = r.x();
  top = r.y();
  width = r.width();
  height = r.height();
  return true;
}

void Toolbar::Event_Action(ToolButton& item) { Action(*this, item); }

// Creates the item's widget on the first call and updates it on later ones. Without a host, or for
// an item not held here, it does nothing.
void Toolbar::ItemChanged(ToolButton& item) {
  FwToolbar* host = x_->host.data();
  if (!host) return;
  size_t i = 0;
  while (i < x_->items.size() && x_->items[i].get() != &item) ++i;
  if (i == x_->items.size()) return;
  if (x_->widgets.size() < x_->items.size()) x_->widgets.resize(x_->items.size());

  const bool separator = item.x_->style == ToolButton::StyleSeparator;
  QWidget* old = x_->widgets[i].data();
  // The old kind is read from the widget itself, since the item's style has already changed by
  // now.
  const bool wasSeparator = old && !qobject_cast<QToolButton*>(old);
  if (old && wasSeparator != separator) {
    old->hide();
    // The style may be changed from within this button's own click, so deletion waits for the
    // event loop; hiding takes it off the screen at once.
    old->deleteLater();
    old = nullptr;
  }
  if (separator) {
    if (!old) {
      auto* line = new QFrame(host);
      line->setFrameShape(QFrame::VLine);
      line->setFrameShadow(QFrame::Sunken);
      line->show();
      x_->widgets[i] = line;
    }
  } else {
    auto* b = qobject_cast<QToolButton*>(old);
    if (!b) {
      b = new QToolButton(host);
      b->setAutoRaise(true);
      b->setFocusPolicy(Qt::NoFocus);
      ToolButton* raw = &item;
      // `raw` is only compared with the held items, not dereferenced, so an item no longer in the
      // list is simply not found. The two references keep the toolbar and the item alive while the
      // handler runs.
      QObject::connect(b, &QToolButton::clicked, b, [this, raw, host = QPointer<FwToolbar>(host)] {
        if (!host || !host->owner) return;
        Ref<Object> keep = SharedFromThis();
        Ref<ToolButton> it;
        for (auto& held : x_->items)
          if (held.get() == raw) it = held;
        if (!it || !it->x_->enabled || it->x_->style == ToolButton::StyleSeparator) return;
        detail::Guard([&] { Event_Action(*it); });
      });
      b->show();
      x_->widgets[i] = b;
    }
    b->setText(detail::ToQ(item.x_->caption));
    b->setToolTip(detail::ToQ(item.x_->helpTag));
    b->setEnabled(item.x_->enabled);
    QImage img = detail::ShownImage(item.x_->icon);
    b->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
    if (!img.isNull()) b->setIconSize(img.size());
    // Without an image the caption is shown alone; with one, an empty caption gives the icon
    // alone, and otherwise the text goes under the icon.
    b->setToolButtonStyle(img.isNull()                  ? Qt::ToolButtonTextOnly
                          : item.x_->caption.IsEmpty() ? Qt::ToolButtonIconOnly
                                                       : Qt::ToolButtonTextUnderIcon);
  }
  // A new caption or icon can change the button's width, which shifts everything to its right.
  Relayout();
}

// With a host height of 30, `h` is 26: a button with a width hint of 40 sits at x 2, a separator
// after it at 44, and the next item at 54.
void Toolbar::Relayout() {
  FwToolbar* host = x_->host.data();
  if (!host) return;
  const int h = std::max(0, host->height() - 2 * kMargin);
  int x = kMargin;
  for (size_t i = 0; i < x_->widgets.size(); ++i) {
    QWidget* w = x_->widgets[i].data();
    // While CreateWidget fills the row, the slots of later items are still empty.
    if (!w) continue;
    int width = kSeparatorWidth;
    // A button is at least as wide as it is high, so short captions and small icons still get a
    // square.
    if (auto* b = qobject_cast<QToolButton*>(w)) width = std::max(b->sizeHint().width(), h);
    w->setGeometry(x, kMargin, width, h);
    x += width + kSpacing;
  }
}

QWidget* Toolbar::CreateWidget(QWidget* parent) {
  auto* w = new FwToolbar(this, parent);
  w->setFocusPolicy(Qt::NoFocus);
  w->relayout = [this] { Relayout(); };
  x_->host = w;
  // Every item gets an empty slot first, so ItemChanged finds no old widget and makes a fresh one.
  x_->widgets.assign(x_->items.size(), QPointer<QWidget>());
  for (auto& item : x_->items) ItemChanged(*item);
  return w;
}

}  // namespace fw
