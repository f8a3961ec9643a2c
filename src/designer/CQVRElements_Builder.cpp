#include "designer/CQVRElements_Builder.h"

CQVRCheckbox_Builder::CQVRCheckbox_Builder() = default;
CQVRImage_Builder::CQVRImage_Builder() = default;
CQVRLine_Builder::CQVRLine_Builder() = default;
CQVROval_Builder::CQVROval_Builder() = default;
CQVRRectangle_Builder::CQVRRectangle_Builder() = default;
CQVRText_Builder::CQVRText_Builder() = default;

void CQVRText_Builder::refreshAfterChanges() {
  if (!ebFontResized) eiDefaultFontSize = 0;
  ebFontResized = false;
  ebWraped = false;
  eaLines.clear();
  edLineHeight = 0;
  calculateHeight();
}
