// PostToMainAfterPending: as PostToMain (fw/Application.h), but the call
// runs after every call and event already posted (it is posted at low
// priority): work a window's first paint does not need, done once the
// window is up and before any input that comes after. A quit posted before
// it closes the windows first, so the call checks that what it works on is
// still open. Main thread only.
#pragma once

#include <functional>

namespace fw {

void PostToMainAfterPending(std::function<void()> fn);

}  // namespace fw
