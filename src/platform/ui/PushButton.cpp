// PushButton on a QPushButton; Qt's autoDefault is off, the layer pushes the
// default button itself.
#include "fw/PushButton.h"

#include <QPushButton>

#include "ui/Control_p.h"
#include "ui/StdControls_p.h"

namespace fw {

// The state is held here and not in the widget, so it can be set before a QPushButton exists;
// CreateWidget then copies caption and isDefault from it.
struct PushButton::Data {
  String caption;
  bool isDefault = false;
  bool isCancel = false;
  int style = 0;
};

PushButton::PushButton() : x_(std::make_unique<Data>()) {}
// Runs while x_ and the RectControl part still exist. The qualified name says openly what a
// destructor does anyway: it calls this class's version, not an override further down.
PushButton::~PushButton() { PushButton::WidgetDestroyed(); }

void PushButton::WidgetDestroyed() { detail::ReleaseWidget(NativeWidget()); }

const String& PushButton::Caption() const { return x_->caption; }
void PushButton::SetCaption(const String& caption) {
  x_->caption = caption;
  if (auto* w = static_cast<QPushButton*>(NativeWidget())) w->setText(detail::ToQ(caption));
}
bool PushButton::Default() const { return x_->isDefault; }
void PushButton::SetDefault(bool v) {
  x_->isDefault = v;
  if (auto* w = static_cast<QPushButton*>(NativeWidget())) w->setDefault(v);
}
bool PushButton::Cancel() const { return x_->isCancel; }
void PushButton::SetCancel(bool v) { x_->isCancel = v; }
int PushButton::ButtonStyle() const { return x_->style; }
void PushButton::SetButtonStyle(int style) { x_->style = style; }

// Goes straight to the hook, without the detail::Guard that wraps a native click.
void PushButton::Push() { Event_Action(); }
void PushButton::Event_Action() { Action(*this); }

bool PushButton::SetProperty(const String& n, const Variant& v) {
  if (n == "Caption" || n == "Text") SetCaption(v.StringValue());
  else if (n == "Default") SetDefault(v.BooleanValue());
  else if (n == "Cancel") SetCancel(v.BooleanValue());
  else if (n == "ButtonStyle") SetButtonStyle(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

QWidget* PushButton::CreateWidget(QWidget* parent) {
  auto* w = new QPushButton(detail::ToQ(x_->caption), parent);
  // With autoDefault on, Qt may treat a focused button in a dialog as the default one; off, the
  // setDefault calls alone decide.
  w->setAutoDefault(false);
  w->setDefault(x_->isDefault);
  // Passing w as the context object ties the connection to the widget's lifetime.
  QObject::connect(w, &QPushButton::clicked, w, [this] { detail::Guard([&] { Event_Action(); }); });
  return w;
}

}  // namespace fw
