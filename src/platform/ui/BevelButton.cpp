// BevelButton on a QToolButton (flat, text beside icon).
#include "fw/BevelButton.h"

#include <QPixmap>
#include <QSignalBlocker>
#include <QToolButton>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

// The control's own state, which holds with or without a native widget. Mirror copies it to the
// widget, never back.
struct BevelButton::Data {
  String caption;
  Ref<Picture> icon;
  int bevel = 0, captionAlign = 0, captionPlacement = 0, iconAlign = 0, buttonType = 0;
  bool value = false;
};

namespace {

class FwBevel : public QToolButton {
 public:
  FwBevel(BevelButton* o, QWidget* parent) : QToolButton(parent), owner(o) {}
  // Null once the control has let go of the widget; the click handler checks it.
  BevelButton* owner;
};

// The cast holds because CreateWidget makes only FwBevel widgets. Null while there is no widget.
FwBevel* Native(const BevelButton& b) {
  return static_cast<FwBevel*>(static_cast<const RectControl&>(b).Internals().widget.data());
}

}  // namespace

BevelButton::BevelButton() : x_(std::make_unique<Data>()) {}

// Named with its class, as a virtual call here would not reach a derived override anyway.
BevelButton::~BevelButton() { BevelButton::WidgetDestroyed(); }

void BevelButton::WidgetDestroyed() {
  if (auto* w = Native(*this)) {
    // Cleared before the release, so a click arriving on a widget that is still around finds no
    // control to call.
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

// Pushes the whole state to the widget. CreateWidget passes its new widget as the target, since it
// has not been handed back yet; the setters pass none, and without a widget they just store their
// value.
void BevelButton::Mirror(QWidget* target) {
  auto* w = target ? static_cast<QToolButton*>(target) : Native(*this);
  if (!w) return;
  // Keeps setChecked from sending toggled for a change made by the program.
  QSignalBlocker block(w);
  w->setText(detail::ToQ(x_->caption));
  QImage img = detail::ShownImage(x_->icon);
  w->setIcon(img.isNull() ? QIcon() : QIcon(QPixmap::fromImage(img)));
  // Shows the picture at its own size instead of the style's default icon size.
  if (!img.isNull()) w->setIconSize(img.size());
  // Without a picture the text style is used even for an empty caption. With both, placement 2
  // puts the caption under the icon and any other value beside it.
  w->setToolButtonStyle(img.isNull() ? Qt::ToolButtonTextOnly
                        : x_->caption.IsEmpty() ? Qt::ToolButtonIconOnly
                        : x_->captionPlacement == 2 ? Qt::ToolButtonTextUnderIcon
                                                    : Qt::ToolButtonTextBesideIcon);
  // Must come before setChecked, which Qt ignores on a button that is not checkable. So for type 0
  // a true value is stored but not shown.
  w->setCheckable(x_->buttonType != 0);
  w->setChecked(x_->value);
}

const String& BevelButton::Caption() const { return x_->caption; }
void BevelButton::SetCaption(const String& caption) { x_->caption = caption; Mirror(); }
Ref<Picture> BevelButton::Icon() const { return x_->icon; }
void BevelButton::SetIcon(Ref<Picture> icon) { x_->icon = std::move(icon); Mirror(); }
int BevelButton::Bevel() const { return x_->bevel; }
void BevelButton::SetBevel(int v) { x_->bevel = v; }
int BevelButton::CaptionAlign() const { return x_->captionAlign; }
void BevelButton::SetCaptionAlign(int v) { x_->captionAlign = v; }
int BevelButton::CaptionPlacement() const { return x_->captionPlacement; }
void BevelButton::SetCaptionPlacement(int v) { x_->captionPlacement = v; Mirror(); }
int BevelButton::IconAlign() const { return x_->iconAlign; }
void BevelButton::SetIconAlign(int v) { x_->iconAlign = v; }
int BevelButton::ButtonType() const { return x_->buttonType; }
void BevelButton::SetButtonType(int v) { x_->buttonType = v; Mirror(); }
bool BevelButton::Value() const { return x_->value; }
void BevelButton::SetValue(bool v) { x_->value = v; Mirror(); }

void BevelButton::Event_Action() { Action(*this); }

QWidget* BevelButton::CreateWidget(QWidget* parent) {
  auto* w = new FwBevel(this, parent);
  w->setAutoRaise(false);
  Mirror(w);
  QObject::connect(w, &QToolButton::clicked, w, [w] {
    BevelButton* self = w->owner;
    if (!self) return;
    // Type 1 flips at each click, type 2 goes on and stays on, other types keep their value.
    if (self->x_->buttonType == 1) self->x_->value = !self->x_->value;
    else if (self->x_->buttonType == 2) self->x_->value = true;
    // Qt has already toggled a checkable button by itself. This sets it back to the stored value:
    // a second click on type 2 unchecks it in Qt, and it is checked again here.
    self->Mirror();
    // Runs last, so the handler sees the new Value; Guard keeps its exceptions from passing
    // through Qt.
    detail::Guard([&] { self->Event_Action(); });
  });
  return w;
}

// Goes through the setters, so an existing widget follows where they mirror. Names not matched
// here are left to RectControl, whose answer is returned.
bool BevelButton::SetProperty(const String& n, const Variant& v) {
  if (n == "Caption") SetCaption(v.StringValue());
  else if (n == "Bevel") SetBevel(v.IntegerValue());
  else if (n == "CaptionAlign") SetCaptionAlign(v.IntegerValue());
  else if (n == "CaptionPlacement") SetCaptionPlacement(v.IntegerValue());
  else if (n == "IconAlign") SetIconAlign(v.IntegerValue());
  else if (n == "ButtonType") SetButtonType(v.IntegerValue());
  else if (n == "Value") SetValue(v.BooleanValue());
  else if (n == "Icon") SetIcon(Picture::FromResource(v.StringValue()));
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
