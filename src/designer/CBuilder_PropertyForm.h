// The form of a property panel, put together from blocks of rows that
// several panels share (see CBuilder_PropertyRows.h) and the panel's own
// rows, with the handler tables of both; fw::BuildForm reads it as one
// table. A panel makes its form once (a function-local static) and builds
// every panel of its class from it.
//
// The rows are made in the order they were added. A shared block is placed
// where the panel has it: its rows' tops and tab indexes are moved by the
// block's place, the member indexes of the row labels ("lblBez") and group
// titles ("lblGroup") likewise, and those two take the kinds the panel
// makes its labels and titles of. A row of the panel's own with the name
// and index of a shared row stands in for it, at the shared row's place in
// the order: so a panel states only where it differs.
#pragma once

#include <span>
#include <vector>

#include "fw/FormBuilder.h"

namespace fw {
class ContainerControl;
}

class CBuilder_PropertyForm {
 public:
  // The kinds of a panel's row labels and group titles: its own set
  // classes, or the plain labels.
  struct SetKinds {
    const char* label = "labLabel";
    const char* group = "labSubtitle";
  };
  // Where a shared block stands in the panel: added to its rows' tops, tab
  // indexes, and the member indexes of its row labels and group titles.
  struct Place {
    int top = 0;
    int tab = 0;
    int label = 0;
    int group = 0;
  };

  // The parts of an element panel's form besides the shared blocks, in
  // this order: the kinds of its sets, its own rows and handler rows, and
  // where its conditions stand (see CBuilder_PropertyRows::ElementForm).
  struct PanelParts {
    SetKinds kinds;
    std::span<const fw::ControlSpec> own;
    std::span<const fw::HandlerSpec> handlers;
    Place conditions;
  };

  explicit CBuilder_PropertyForm(SetKinds kinds);

  CBuilder_PropertyForm& AddShared(std::span<const fw::ControlSpec> rows, Place at);
  CBuilder_PropertyForm& AddShared(std::span<const fw::ControlSpec> rows);
  CBuilder_PropertyForm& AddOwn(std::span<const fw::ControlSpec> rows);
  CBuilder_PropertyForm& AddHandlers(std::span<const fw::HandlerSpec> handlers);

  std::span<const fw::ControlSpec> Rows() const { return rows_; }
  std::span<const fw::HandlerSpec> Handlers() const { return handlers_; }
  // The row of member `index` of `name` (-1: a control of no set);
  // FormBuildError when the form has none.
  const fw::ControlSpec& Row(const char* name, int index) const;

  // Builds the form into `panel` (fw::BuildForm).
  void Build(fw::ContainerControl& panel) const;

 private:
  // The row of that name and index, or -1.
  int Find(const char* name, int index) const;
  void Add(const fw::ControlSpec& row, bool own);

  SetKinds kinds_;
  std::vector<fw::ControlSpec> rows_;
  std::vector<bool> own_;
  std::vector<fw::HandlerSpec> handlers_;
};
