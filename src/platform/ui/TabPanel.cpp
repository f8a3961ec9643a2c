// TabPanel on a QTabWidget whose pages stay empty: the children are the
// panel's own child widgets, shown and hidden by page (anchors stay the
// layer's).
#include "fw/TabPanel.h"

#include <QSignalBlocker>
#include <QTabWidget>

#include "ui/StdControls_p.h"
#include "ui/Window_p.h"

namespace fw {

// The panel's state, valid with or without a widget; Mirror copies it to the tabs. The size of
// captions is the page count, so a new panel has one page with an empty caption.
struct TabPanel::Data {
  std::vector<String> captions{String()};
  int value = 0;
  bool smallTabs = false;
};

TabPanel::TabPanel() : x_(std::make_unique<Data>()) {}
// Named with its class because a destructor does not dispatch to overrides further down. It cuts
// the currentChanged connection, whose lambda uses this and x_, before both go away.
TabPanel::~TabPanel() { TabPanel::WidgetDestroyed(); }

namespace {
QTabWidget* Tabs(QWidget* w) { return static_cast<QTabWidget*>(w); }

void Mirror(QTabWidget* w, const std::vector<String>& captions, int value) {
  // Adding and removing tabs moves the current index; blocked signals keep that from looking like
  // a user's choice and raising Change.
  QSignalBlocker block(w);
  while (w->count() > int(captions.size())) {
    QWidget* page = w->widget(w->count() - 1);
    // QTabWidget::removeTab only detaches the page, so the pointer is fetched before and the page
    // deleted after.
    w->removeTab(w->count() - 1);
    delete page;
  }
  while (w->count() < int(captions.size())) w->addTab(new QWidget(), QString());
  for (int i = 0; i < int(captions.size()); ++i) w->setTabText(i, detail::ToQ(captions[size_t(i)]));
  if (value >= 0 && value < w->count()) w->setCurrentIndex(value);
}
}  // namespace

int TabPanel::Value() const { return x_->value; }
void TabPanel::SetValue(int page) {
  if (page < 0 || page >= int(x_->captions.size()) || page == x_->value) return;
  // Stored before the widget moves, and the widget's signals are blocked, so Change comes once,
  // from the direct call at the end, even when there is no widget.
  x_->value = page;
  if (QWidget* w = NativeWidget()) {
    QSignalBlocker block(w);
    Tabs(w)->setCurrentIndex(page);
  }
  detail::ApplyPages(*this);
  Event_Change();
}

int TabPanel::PanelCount() const { return int(x_->captions.size()); }
void TabPanel::SetPanelCount(int n) {
  x_->captions.resize(size_t(std::max(0, n)));
  // Keeps the selection on an existing page: cutting five pages to two with page 4 selected
  // selects page 1. A count of 0 or less leaves no captions and the value 0. Change is not raised.
  if (x_->value >= n) x_->value = std::max(0, n - 1);
  if (QWidget* w = NativeWidget()) Mirror(Tabs(w), x_->captions, x_->value);
  detail::ApplyPages(*this);
}
String TabPanel::Caption(int page) const {
  return page >= 0 && page < int(x_->captions.size()) ? x_->captions[size_t(page)] : String();
}
void TabPanel::SetCaption(int page, const String& caption) {
  if (page < 0 || page >= int(x_->captions.size())) return;
  x_->captions[size_t(page)] = caption;
  if (QWidget* w = NativeWidget()) Tabs(w)->setTabText(page, detail::ToQ(caption));
}
void TabPanel::Append(const String& caption) {
  x_->captions.push_back(caption);
  if (QWidget* w = NativeWidget()) Mirror(Tabs(w), x_->captions, x_->value);
}
void TabPanel::Remove(int page) {
  if (page < 0 || page >= int(x_->captions.size())) return;
  x_->captions.erase(x_->captions.begin() + page);
  // Only an index past the end is moved back: with three pages and page 2 selected, removing one
  // selects page 1.
  if (x_->value >= int(x_->captions.size())) x_->value = std::max(0, int(x_->captions.size()) - 1);
  if (QWidget* w = NativeWidget()) Mirror(Tabs(w), x_->captions, x_->value);
  detail::ApplyPages(*this);
}
bool TabPanel::SmallTabs() const { return x_->smallTabs; }
void TabPanel::SetSmallTabs(bool v) { x_->smallTabs = v; }

void TabPanel::Event_Change() { Change(*this); }

bool TabPanel::SetDesignText(const String& text) {
  if (text.IsEmpty()) return true;
  std::vector<String> caps;
  std::string cur;
  // Splitting the UTF-8 bytes is sound because tab and line breaks are single ASCII bytes that do
  // not occur inside a longer character.
  for (char ch : text.Utf8()) {
    if (ch == '\t' || ch == '\n' || ch == '\r') {
      if (ch == '\n' && !cur.empty() && cur.back() == '\r') cur.pop_back();
      caps.push_back(String(cur));
      cur.clear();
    } else {
      cur += ch;
    }
  }
  // The last caption has no separator behind it: "One\tTwo" gives two pages, and a trailing tab
  // adds a page with an empty caption.
  caps.push_back(String(cur));
  x_->captions = caps;
  if (x_->value >= int(caps.size())) x_->value = 0;
  if (QWidget* w = NativeWidget()) Mirror(Tabs(w), x_->captions, x_->value);
  return true;
}

bool TabPanel::SetProperty(const String& n, const Variant& v) {
  if (n == "Value") SetValue(v.IntegerValue());
  else if (n == "PanelCount") SetPanelCount(v.IntegerValue());
  else if (n == "Captions") SetDesignText(v.StringValue());
  else if (n == "SmallTabs") SetSmallTabs(v.BooleanValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

QWidget* TabPanel::CreateWidget(QWidget* parent) {
  auto* w = new QTabWidget(parent);
  Mirror(w, x_->captions, x_->value);
  // The widget is also the context object, which is what lets ReleaseWidget cut this connection.
  // An index of -1 means no tab is left; a value already stored needs no event. Pages are switched
  // before Change, so its handler sees the new page.
  QObject::connect(w, &QTabWidget::currentChanged, w, [this](int index) {
    if (index < 0 || index == x_->value) return;
    detail::Guard([&] {
      x_->value = index;
      detail::ApplyPages(*this);
      Event_Change();
    });
  });
  return w;
}

void TabPanel::WidgetDestroyed() { detail::ReleaseWidget(NativeWidget()); }

}  // namespace fw
