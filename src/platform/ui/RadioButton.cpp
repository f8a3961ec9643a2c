// RadioButton on a QRadioButton with Qt's auto-exclusivity off: the layer
// keeps one selected per parent control itself, so a selected button can
// also be cleared by code.
#include "fw/RadioButton.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "fw/Window.h"
#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

struct RadioButton::Data {
  bool value = false;
  String caption;
};

namespace {

class FwRadio : public QRadioButton {
 public:
  // Without auto-exclusivity Qt neither clears the siblings nor refuses to uncheck the selected
  // button, so ClearSiblings and nextCheckState take over these two parts.
  FwRadio(RadioButton* o, QWidget* parent) : QRadioButton(parent), owner(o) {
    setAutoExclusive(false);
  }
  RadioButton* owner;

 protected:
  void nextCheckState() override { setChecked(true); }  // a click never clears
};

// The downcast holds because CreateWidget makes nothing but FwRadio. The result is null while
// there is no widget.
FwRadio* Radio(const RadioButton& r) {
  return static_cast<FwRadio*>(static_cast<const RectControl&>(r).Internals().widget.data());
}

// Sets the native state silently, so a change by code sends no signal from the widget.
void Apply(QRadioButton* w, bool v) {
  QSignalBlocker block(w);
  w->setChecked(v);
}

}  // namespace

RadioButton::RadioButton() : x_(std::make_unique<Data>()) {}

RadioButton::~RadioButton() { RadioButton::WidgetDestroyed(); }

void RadioButton::WidgetDestroyed() {
  if (auto* w = Radio(*this)) {
    // A click that still arrives before Qt deletes the widget finds a null owner and returns.
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

bool RadioButton::Value() const { return x_->value; }

// Selecting clears the siblings; clearing touches just this button, so a group may end with none
// selected. No Action is raised either way.
void RadioButton::SetValue(bool v) {
  x_->value = v;
  if (auto* w = Radio(*this)) Apply(w, v);
  if (v) ClearSiblings();
}

// The group is the parent's children or, without a parent, the window's controls that have no
// parent themselves. A button with neither clears nothing.
void RadioButton::ClearSiblings() {
  auto clear = [this](RectControl* c) {
    auto* r = dynamic_cast<RadioButton*>(c);
    if (!r || r == this || !r->x_->value) return;
    r->x_->value = false;
    if (auto* w = Radio(*r)) Apply(w, false);
  };
  if (RectControl* p = Parent()) {
    for (auto& k : p->Internals().children) clear(k.get());
  } else if (fw::Window* win = Window()) {
    for (int i = 0; i < win->ControlCount(); ++i)
      if (win->Control(i).Parent() == nullptr) clear(&win->Control(i));
  }
}

const String& RadioButton::Caption() const { return x_->caption; }
void RadioButton::SetCaption(const String& caption) {
  x_->caption = caption;
  if (auto* w = Radio(*this)) w->setText(detail::ToQ(caption));
}

void RadioButton::Event_Action() { Action(*this); }

QWidget* RadioButton::CreateWidget(QWidget* parent) {
  auto* w = new FwRadio(this, parent);
  w->setText(detail::ToQ(x_->caption));
  Apply(w, x_->value);
  QObject::connect(w, &QRadioButton::clicked, w, [w] {
    RadioButton* self = w->owner;
    // A click on the button already selected ends here and raises no Action.
    if (!self || self->x_->value) return;
    self->x_->value = true;
    // The group is settled before the hook runs, so an Action handler reads the new selection from
    // all its members.
    self->ClearSiblings();
    detail::Guard([&] { self->Event_Action(); });
  });
  return w;
}

bool RadioButton::SetProperty(const String& n, const Variant& v) {
  if (n == "Caption") SetCaption(v.StringValue());
  else if (n == "Value") SetValue(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
