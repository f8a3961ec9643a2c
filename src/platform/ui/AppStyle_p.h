// The application's style (AppStyle.cpp).
#pragma once

namespace fw::detail {

// Makes the application's style its platform style with the toolbar
// extension icons read when first drawn. Called once the QApplication is made.
void InstallAppStyle();

}  // namespace fw::detail
