#include "designer/CBuilder_PropertyForm.h"

#include <string>

#include "fw/ContainerControl.h"
#include "fw/String.h"

namespace {

// Names in tables ignore letter case, as the builder reads them.
bool SameName(const char* a, const char* b) { return fw::String(a) == b; }

}  // namespace

CBuilder_PropertyForm::CBuilder_PropertyForm(SetKinds kinds) : kinds_(kinds) {}

CBuilder_PropertyForm& CBuilder_PropertyForm::AddShared(std::span<const fw::ControlSpec> rows, Place at) {
  for (fw::ControlSpec row : rows) {
    row.top += at.top;
    if (row.tabIndex >= 0) row.tabIndex += at.tab;
    if (SameName(row.name, "lblBez")) {
      row.index += at.label;
      row.kind = kinds_.label;
    } else if (SameName(row.name, "lblGroup")) {
      row.index += at.group;
      row.kind = kinds_.group;
    }
    Add(row, false);
  }
  return *this;
}

CBuilder_PropertyForm& CBuilder_PropertyForm::AddShared(std::span<const fw::ControlSpec> rows) {
  return AddShared(rows, Place());
}

CBuilder_PropertyForm& CBuilder_PropertyForm::AddOwn(std::span<const fw::ControlSpec> rows) {
  for (const fw::ControlSpec& row : rows) Add(row, true);
  return *this;
}

CBuilder_PropertyForm& CBuilder_PropertyForm::AddHandlers(std::span<const fw::HandlerSpec> handlers) {
  handlers_.insert(handlers_.end(), handlers.begin(), handlers.end());
  return *this;
}

int CBuilder_PropertyForm::Find(const char* name, int index) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].index == index && SameName(rows_[i].name, name)) return static_cast<int>(i);
  return -1;
}

// A shared row and an own row of one name and index: the own row, in the
// place of the one added first. Two rows of the same kind are both kept
// (the builder says what is wrong with them).
void CBuilder_PropertyForm::Add(const fw::ControlSpec& row, bool own) {
  const int at = row.name ? Find(row.name, row.index) : -1;
  if (at >= 0 && own_[at] != own) {
    if (own) {
      rows_[at] = row;
      own_[at] = true;
    }
    return;
  }
  rows_.push_back(row);
  own_.push_back(own);
}

const fw::ControlSpec& CBuilder_PropertyForm::Row(const char* name, int index) const {
  const int at = Find(name, index);
  if (at < 0) throw fw::FormBuildError(std::string("no member ") + std::to_string(index) + " of " + name);
  return rows_[at];
}

void CBuilder_PropertyForm::Build(fw::ContainerControl& panel) const { fw::BuildForm(panel, rows_, handlers_); }
