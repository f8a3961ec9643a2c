// The test seam's part for drag and drop (fw/DragItem.h).
//
//   fw::DragItem item;  item.SetFolderItem(fw::New<fw::FolderItem>(path));
//   int action = Sim::Drop(well, 10, 10, item);   // ActionNone: refused
//   Expect::DragTo(otherWell, 5, 5);               // answers the next DragItem::Drag
//   Expect::DragCancelled();
#pragma once

#include <vector>

#include "fw/DragItem.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/testing.h"

namespace fw::testing {

// What a started drag carried.
struct RecordedDrag {
  String source;  // the source control's name
  int left = 0, top = 0, width = 0, height = 0;
  bool dragPicture = false;  // a picture shows while dragging
  Ref<DragItem> item;        // the item as it was when Drag was called
  int action = 0;            // what the target took
};

namespace Sim {
// Drops `item` from outside the program on the control at control-local
// (x, y), through the real event path (enter, move, drop). The proposed
// action is a copy. Returns the action taken, DragItem::ActionNone when
// the control refused the drag or the drop. The control's window must be
// open.
int Drop(RectControl& ctrl, int x, int y, const DragItem& item);
}  // namespace Sim

namespace Expect {
// The next DragItem::Drag ends on `target` at control-local (x, y) (the item
// is delivered there as Sim::Drop delivers it), or is cancelled.
void DragTo(RectControl& target, int x, int y);
void DragCancelled();
int PendingDrags();
void ClearDrags();
}  // namespace Expect

namespace Recorded {
const std::vector<RecordedDrag>& Drags();
}  // namespace Recorded

}  // namespace fw::testing
