// The test seam's part for message boxes, file dialogs and popup menus.
//
// With fw::testing::Enable() on, a MessageDialog, MsgBox, file dialog or
// MenuItem::PopUp never opens: it takes the oldest expectation of its kind
// (FIFO per kind) and records what it would have shown. A request with no
// expectation left, or whose expectation does not match, throws
// fw::testing::UnexpectedModal.
//
//   Expect::Message({.title = "Fehler"}).Answer(1);   // 1 first, 2 second, 0 cancel
//   Expect::Message().Answer("&Nein");                // or a visible button's caption
//   Expect::OpenFile("/tmp/x.kdf");  Expect::SaveFile(nullptr);  // nil = cancelled
//   Expect::PopUp("Ansicht/50 %");   Expect::DismissPopUp();
#pragma once

#include <optional>
#include <vector>

#include "fw/String.h"
#include "fw/testing.h"

namespace fw::testing {

// What a message box showed.
struct RecordedMessage {
  int icon = -1;  // MessageDialog::Graphic
  String title, message, explanation;
  std::vector<String> captions;  // visible buttons: first, second, cancel
  int answer = 0;                // 1, 2 or 0
  // The button Return presses (its answer: 1, 2 or 0; -1 when none would),
  // and the one Escape presses.
  int defaultAnswer = -1;
  int escapeAnswer = -1;
};

// What a file dialog was opened with.
struct RecordedFileDialog {
  int kind = 0;  // FolderItemDialog::Kind as int: 0 open, 1 save, 2 folder
  String title, prompt, filter, suggestedName, folder;
  String defaultSuffix;  // save dialogs: the extension put on a bare name
};

// One entry of a popup menu (submenu entries as "Menu/Item"). A separator
// is recorded as "-" ("Menu/-" in a submenu), disabled, with `separator`
// set (an item whose caption is "-" has it clear).
struct RecordedPopUpItem {
  String path;
  bool enabled = true;
  bool checked = false;
  bool separator = false;
  String icon;  // the item's icon resource name ("" for none)
};

struct MessageMatch {
  std::optional<String> title = std::nullopt;    // compared ignoring case
  std::optional<String> message = std::nullopt;  // compared ignoring case
};

class MessageAnswer {
 public:
  // 1 = ActionButton, 2 = AlternateActionButton, 0 = CancelButton.
  MessageAnswer& Answer(int button);
  // The visible button with this caption ("&" ignored, case ignored).
  MessageAnswer& Answer(const String& caption);
  MessageAnswer& Answer(const char* caption) { return Answer(String(caption)); }

  // Layer-internal.
  struct State;
  explicit MessageAnswer(State* s) : s_(s) {}

 private:
  State* s_;
};

namespace Expect {
// Answers the next message box; the box must match the given parts.
MessageAnswer& Message(MessageMatch match = {});
// Answers the next OpenDialog / SaveAsDialog / SelectFolderDialog with the
// item at this POSIX path; nullptr (or "") = the user cancelled.
void OpenFile(const String& path);
void OpenFile(std::nullptr_t);
void SaveFile(const String& path);
void SaveFile(std::nullptr_t);
void SelectFolder(const String& path);
void SelectFolder(std::nullptr_t);
// Chooses the item at this caption path ("Ansicht/50 %"; "&" and case
// ignored) in the next PopUp; the item must be enabled.
void PopUp(const String& captionPath);
void DismissPopUp();
// Dialog, box and popup expectations not used yet.
int PendingDialogs();
// Drops the expectations and the records of this file's seam.
void ClearDialogs();
}  // namespace Expect

namespace Recorded {
const std::vector<RecordedMessage>& Messages();
const std::vector<RecordedFileDialog>& FileDialogs();
// One list per PopUp call.
const std::vector<std::vector<RecordedPopUpItem>>& PopUps();
}  // namespace Recorded

}  // namespace fw::testing
