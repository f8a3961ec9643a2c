// PagePanel: a plain widget; its pages exist only as the children's
// TabPanelIndex, shown and hidden by the layer.
#include "fw/PagePanel.h"

#include <QWidget>

#include "ui/Window_p.h"

namespace fw {

struct PagePanel::Data {
  int count = 1;
  int value = 0;
};

PagePanel::PagePanel() : x_(std::make_unique<Data>()) {}
PagePanel::~PagePanel() = default;

int PagePanel::Value() const { return x_->value; }
// Pages count from 0. An index out of range or equal to the current one returns early, so
// Event_Change runs only for a real change, after ApplyPages.
void PagePanel::SetValue(int page) {
  if (page < 0 || page >= x_->count || page == x_->value) return;
  x_->value = page;
  detail::ApplyPages(*this);
  Event_Change();
}
int PagePanel::PanelCount() const { return x_->count; }
// Pulls value back into range without Event_Change: with value 2, a count of 2 makes it 1. A count
// of 0 leaves value at 0, and SetValue then refuses every page.
void PagePanel::SetPanelCount(int n) {
  x_->count = std::max(0, n);
  if (x_->value >= x_->count) x_->value = std::max(0, x_->count - 1);
  detail::ApplyPages(*this);
}
// The count grows at the end, so the current page keeps its index.
void PagePanel::Append() { ++x_->count; }
void PagePanel::Remove(int page) {
  if (page < 0 || page >= x_->count) return;
  SetPanelCount(x_->count - 1);
}

void PagePanel::Event_Change() { Change(*this); }

bool PagePanel::SetProperty(const String& n, const Variant& v) {
  if (n == "Value") SetValue(v.IntegerValue());
  else if (n == "PanelCount") SetPanelCount(v.IntegerValue());
  else return RectControl::SetProperty(n, v);
  return true;
}

QWidget* PagePanel::CreateWidget(QWidget* parent) { return new QWidget(parent); }

void WhenPageShown(RectControl& c, std::function<void()> run) {
  if (!run) return;
  detail::AddPageWork(c, std::move(run));
}

}  // namespace fw
