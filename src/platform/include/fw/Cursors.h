// Mouse cursors beyond the kinds fw/MouseCursor.h names: the diagonal resize
// arrows and cursors made from the program's own pictures. Each is a
// MouseCursor value of its own and works wherever one does (a control's,
// a window's or the application's MouseCursor, testing::CursorAt).
#pragma once

#include "fw/MouseCursor.h"
#include "fw/Ref.h"

namespace fw {

class Picture;

namespace Cursors {

// The diagonal arrows from the upper left to the lower right (resizing at a
// lower-right corner).
inline constexpr MouseCursor ArrowNorthwestSoutheast = static_cast<MouseCursor>(100);

// A cursor made from `picture` as it shows (its mask and Transparent
// applied), with the hot spot (the point that clicks) at (hotX, hotY) of the
// picture, kept inside it. The kind it answers is told apart from every
// other kind, also from another cursor made of the same picture. Make each
// once and keep it: a kind stays valid for the run. A nil or empty picture
// gives StandardPointer. Main thread.
MouseCursor FromPicture(const Ref<Picture>& picture, int hotX, int hotY);

}  // namespace Cursors
}  // namespace fw
