// The test seam's part for the system colour picker (fw/ColorDialog.h).
//
// With fw::testing::Enable() on, SelectColor never opens a picker: it takes
// the oldest Expect::Color answer (FIFO) and records what it was opened on.
// A picker with no answer left throws fw::testing::UnexpectedModal.
//
//   Expect::Color(fw::Color::RGB(0x12, 0x34, 0x56));   // the user accepts it
//   Expect::Color(nullptr);                             // the user cancels
#pragma once

#include <cstddef>
#include <vector>

#include "fw/Color.h"
#include "fw/String.h"
#include "fw/testing.h"

namespace fw::testing {

// What a colour picker was opened with.
struct RecordedColorDialog {
  fw::Color initial;
  String prompt;
  bool accepted = false;
};

namespace Expect {
void Color(fw::Color chosen);
void Color(std::nullptr_t);
// Colour answers not used yet.
int PendingColors();
// Drops the colour answers and records.
void ClearColors();
}  // namespace Expect

namespace Recorded {
const std::vector<RecordedColorDialog>& ColorDialogs();
}  // namespace Recorded

}  // namespace fw::testing
