// Registration of the standard controls (text, popups, buttons, ranges,
// shapes) with the form builder.
#pragma once

namespace fw::detail {

void RegisterKindsB();

}  // namespace fw::detail
