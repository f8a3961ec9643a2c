// Drag and drop inside the layer: the drop side of the event routing, the
// widget flag of a drop target and the delivery the test seam uses.
#pragma once

class QEvent;
class QWidget;

namespace fw {
class DragItem;
class RectControl;
}  // namespace fw

namespace fw::detail {

// Gives a new widget of c the drop flag its DropTarget side asks for.
void ApplyDrops(RectControl& c, QWidget* w);
// Routes a drag event (enter, move, leave, drop) that reached widget w to
// its control's DropTarget side; false when the control takes no drops (the
// widget handles the event as usual).
bool RouteDrag(QWidget* w, QEvent* e);
// Delivers `item` to control-local (x, y) of `target` as the window system
// delivers a drag: enter, a move to the point, then the drop (a leave when
// refused), each through the application's event path. Returns the action
// taken (DragItem::ActionNone when refused).
int DeliverDrop(RectControl& target, int x, int y, const DragItem& item);

}  // namespace fw::detail
