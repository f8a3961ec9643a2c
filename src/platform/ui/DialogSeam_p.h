// Layer-internal side of fw/testing_dialogs.h: the dialogs ask here for
// their answer when the seam is on.
#pragma once

#include <optional>

#include "fw/MenuItem.h"
#include "fw/testing_dialogs.h"
#include "fw/testing_print.h"

class QFileDialog;

namespace fw::detail {

struct MessageRequest {
  int icon = -1;
  String title, message, explanation;
  String captions[3];  // first, second, cancel
  bool visible[3] = {true, false, false};
  // The slots (0 first, 1 second, 2 cancel) Return and Escape press; -1 none.
  int defaultSlot = -1, cancelSlot = -1;
};

// 1, 2 or 0; throws UnexpectedModal when nothing (matching) was expected.
int SeamAnswerMessage(const MessageRequest& request);
// The chosen path, or nullopt for a cancelled dialog.
std::optional<String> SeamAnswerFile(const testing::RecordedFileDialog& request);

// Shows a file dialog's prompt on a line of its own across the top of the
// (Qt, not native) dialog, wrapped at its width. As the label of the name
// box a long prompt widened the labels' column and left the folder box a
// few pixels ("..."). Nothing for an empty prompt.
void PutPromptAbove(QFileDialog& dialog, const String& prompt);
// The chosen child (any depth) of `menu`, nil when dismissed.
Ref<MenuItem> SeamAnswerPopUp(MenuItem& menu);
// Routes the page setup dialog and print jobs to the seam's expectations
// (called by testing::Enable).
void InstallPrintSeam();

}  // namespace fw::detail
