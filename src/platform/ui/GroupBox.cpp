/*
 * The caption lives in caption_, so it can be set before a native widget exists: CreateWidget
 * builds the QGroupBox from it, and later SetCaption calls also pass the new text to the live
 * widget.
 */
#include "fw/GroupBox.h"

#include <QGroupBox>

#include "ui/Control_p.h"

namespace fw {

GroupBox::GroupBox() = default;
GroupBox::~GroupBox() = default;

const String& GroupBox::Caption() const { return caption_; }
void GroupBox::SetCaption(const String& caption) {
  caption_ = caption;
  if (auto* w = static_cast<QGroupBox*>(NativeWidget())) w->setTitle(detail::ToQ(caption));
}

QWidget* GroupBox::CreateWidget(QWidget* parent) {
  auto* w = new QGroupBox(detail::ToQ(caption_), parent);
  w->setFlat(false);
  return w;
}

bool GroupBox::SetProperty(const String& n, const Variant& v) {
  if (n == "Caption") SetCaption(v.StringValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

}  // namespace fw
