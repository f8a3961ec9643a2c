// dlgMemo: a multi-line text shown for reading or editing. The text goes in
// and out through the shared Text; Writable (False after every run) makes it
// editable; WindowWidth above 0 gives the dialog that width. Execute shows
// the one shared dialog modally through ShowDialog (no parent) and tells
// whether the user confirmed an editable text that differs, letter case
// aside, from the one handed in; DialogResult has its old value afterwards.
// OK also leaves the text in DialogValues under "text".
#pragma once

#include <cstdint>

#include "controls/infDialog.h"
#include "fw/String.h"
#include "fw/Window.h"

class btnPushButton;
class edtMemoBox;
namespace fw {
class PushButton;
}

class dlgMemo : public fw::Window, public infDialog {
 public:
  dlgMemo();
  ~dlgMemo() override;

  static inline bool Writable = false;
  static inline fw::String Text;
  static inline std::int32_t WindowWidth = 0;

  static dlgMemo& Instance();
  static bool Execute(const fw::String& title);
  // The designer's "F&ormular als Text": shows a layout file's text for
  // reading, titled with the entry's caption; nothing for an empty text.
  static void ShowLayoutText(const fw::String& layoutText);

  btnPushButton& btnOK() const;
  btnPushButton& btnCancel() const;
  edtMemoBox& edtText() const;

  std::int32_t Load() override;
  void btnOK_Action(fw::PushButton& sender);
  void btnCancel_Action(fw::PushButton& sender);
};
