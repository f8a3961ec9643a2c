// Label on a QLabel, always plain text.
#include "fw/Label.h"

#include <QLabel>

#include "draw/Graphics_p.h"
#include "ui/Control_p.h"

namespace fw {

// Holds the settings independently of the widget: setters store here and update a live QLabel, and
// CreateWidget applies the stored values to a new one.
struct Label::Data {
  String text;
  Color color = Color::RGB(0, 0, 0);
  // Stays false until SetTextColor is called, so an untouched label keeps its palette's colour
  // although TextColor reports black.
  bool hasColor = false;
  int align = 0;
  bool multiline = false;
  bool selectable = false;
};

namespace {
Qt::Alignment AlignOf(int a, bool multiline) {
  // 2 centres and 3 aligns right; every other value, including the default 0, aligns left.
  // TextAlign still returns the number as it was set.
  Qt::Alignment h = a == 2 ? Qt::AlignHCenter : a == 3 ? Qt::AlignRight : Qt::AlignLeft;
  // Wrapped text starts at the top, a single line sits in the middle, so the vertical part depends
  // on multiline.
  return h | (multiline ? Qt::AlignTop : Qt::AlignVCenter);
}
}  // namespace

Label::Label() : x_(std::make_unique<Data>()) {}
Label::~Label() = default;

const String& Label::Text() const { return x_->text; }
void Label::SetText(const String& text) {
  x_->text = text;
  if (auto* w = static_cast<QLabel*>(NativeWidget())) w->setText(detail::ToQLines(text));
}
Color Label::TextColor() const { return x_->color; }
void Label::SetTextColor(Color c) {
  x_->color = c;
  x_->hasColor = true;
  if (auto* w = static_cast<QLabel*>(NativeWidget())) {
    // Changes a copy of the widget's palette, so its other colours are kept.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, detail::ToQColor(c));
    w->setPalette(p);
  }
}
int Label::TextAlign() const { return x_->align; }
void Label::SetTextAlign(int align) {
  x_->align = align;
  if (auto* w = static_cast<QLabel*>(NativeWidget())) w->setAlignment(AlignOf(align, x_->multiline));
}
bool Label::Multiline() const { return x_->multiline; }
void Label::SetMultiline(bool v) {
  x_->multiline = v;
  if (auto* w = static_cast<QLabel*>(NativeWidget())) {
    w->setWordWrap(v);
    // The alignment is computed again because its vertical half follows the multiline setting.
    w->setAlignment(AlignOf(x_->align, v));
  }
}
bool Label::Selectable() const { return x_->selectable; }
void Label::SetSelectable(bool v) {
  x_->selectable = v;
  if (auto* w = static_cast<QLabel*>(NativeWidget()))
    w->setTextInteractionFlags(v ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

// "Text" and "Caption" set the same text; names not listed here go to RectControl, whose result is
// returned.
bool Label::SetProperty(const String& n, const Variant& v) {
  if (n == "Text" || n == "Caption") SetText(v.StringValue());
  else if (n == "TextColor") SetTextColor(v.ColorValue());
  else if (n == "TextAlign") SetTextAlign(v.IntegerValue());
  else if (n == "Multiline") SetMultiline(v.BooleanValue());
  else if (n == "Selectable") SetSelectable(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

QWidget* Label::CreateWidget(QWidget* parent) {
  auto* w = new QLabel(parent);
  // Set before the text, so that markup in it is shown literally instead of being detected as rich
  // text.
  w->setTextFormat(Qt::PlainText);
  w->setText(detail::ToQLines(x_->text));
  w->setWordWrap(x_->multiline);
  w->setAlignment(AlignOf(x_->align, x_->multiline));
  if (x_->selectable) w->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (x_->hasColor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, detail::ToQColor(x_->color));
    w->setPalette(p);
  }
  return w;
}

}  // namespace fw
