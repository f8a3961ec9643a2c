// CheckBox on a QCheckBox. Code changes are mirrored with signals blocked;
// `clicked` (emitted for user clicks and key toggles only) raises Action.
#include "fw/CheckBox.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

struct CheckBox::Data {
  int state = Unchecked;
  String caption;
};

namespace {

Qt::CheckState ToQt(int s) {
  return s == CheckBox::Checked ? Qt::Checked
         : s == CheckBox::Indeterminate ? Qt::PartiallyChecked
                                        : Qt::Unchecked;
}

class FwCheckBox : public QCheckBox {
 public:
  FwCheckBox(CheckBox* o, QWidget* parent) : QCheckBox(parent), owner(o) {}
  CheckBox* owner;

 protected:
  // The user only ever toggles between unchecked and checked.
  void nextCheckState() override {
    // A box that code left Indeterminate goes to Checked on the user's first click, since only
    // Checked leads to Unchecked. The stock QCheckBox would step through the partial state as well
    // while tristate is on.
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
};

FwCheckBox* Box(const CheckBox& c) {
  return static_cast<FwCheckBox*>(static_cast<const RectControl&>(c).Internals().widget.data());
}

// Tristate stays on only while the state is Indeterminate. The blocker keeps this mirroring from
// reaching anything connected to the widget.
void Apply(QCheckBox* w, int state) {
  QSignalBlocker block(w);
  w->setTristate(state == CheckBox::Indeterminate);
  w->setCheckState(ToQt(state));
}

}  // namespace

CheckBox::CheckBox() : x_(std::make_unique<Data>()) {}

CheckBox::~CheckBox() { CheckBox::WidgetDestroyed(); }

void CheckBox::WidgetDestroyed() {
  if (auto* w = Box(*this)) {
    // The owner is cleared before the widget is let go, so a click still delivered to it finds
    // null in the lambda made by CreateWidget and stops there.
    w->owner = nullptr;
    detail::ReleaseWidget(w);
  }
}

bool CheckBox::Value() const { return x_->state == Checked; }
void CheckBox::SetValue(bool v) { SetState(v ? Checked : Unchecked); }
int CheckBox::State() const { return x_->state; }
void CheckBox::SetState(int state) {
  // Relies on Unchecked being the lowest constant and Indeterminate the highest; a value outside
  // that range is stored as Unchecked, not rejected.
  if (state < Unchecked || state > Indeterminate) state = Unchecked;
  const int old = x_->state;
  x_->state = state;
  if (auto* w = Box(*this)) Apply(w, state);
  // Reported after both the state and the widget hold the new value, and only for a real change;
  // setting the same state again just mirrors it.
  if (state != old) StateSetByCode(old);
}

const String& CheckBox::Caption() const { return x_->caption; }
void CheckBox::SetCaption(const String& caption) {
  x_->caption = caption;
  if (auto* w = Box(*this)) w->setText(detail::ToQ(caption));
}

void CheckBox::Event_Action() { Action(*this); }

QWidget* CheckBox::CreateWidget(QWidget* parent) {
  auto* w = new FwCheckBox(this, parent);
  w->setText(detail::ToQ(x_->caption));
  Apply(w, x_->state);
  QObject::connect(w, &QCheckBox::clicked, w, [w] {
    CheckBox* self = w->owner;
    if (!self) return;
    int s = w->checkState() == Qt::Checked ? Checked : Unchecked;
    if (s == self->x_->state) return;
    // Stored before the event, so a handler that reads Value() or State() sees what the user just
    // chose.
    self->x_->state = s;
    detail::Guard([&] { self->Event_Action(); });
  });
  return w;
}

bool CheckBox::SetProperty(const String& n, const Variant& v) {
  if (n == "Caption") SetCaption(v.StringValue());
  else if (n == "Value") SetValue(v.BooleanValue());
  else if (n == "State") SetState(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
