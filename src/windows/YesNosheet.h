// YesNosheet: the confirmation sheet "ZOV - Achtung!" that asks a yes/no
// question (usually before a deletion) and leaves the answer in the shared
// Fensterstatus.
//
// Use: put the question into Textfeld of the shared instance, show it
// modally (within the caller's window or on its own), then read
// Fensterstatus: 1 means yes, anything else no. Ask() does all three.
//
// Every way out sets the answer: "Ja" (Return) 1; "Nein" (Escape) and the
// window's own close button 2, so an earlier "Ja" is never taken as the
// answer to a later question. The answer outlives the window; it is 0 until
// the first answer of the run. Main thread only.
#pragma once

#include <cstdint>

#include "fw/Window.h"

namespace fw {
class Label;
class PushButton;
}  // namespace fw

class YesNosheet : public fw::Window {
 public:
  YesNosheet();
  ~YesNosheet() override;

  // The shared instance: made on first use and again after it closed.
  static YesNosheet& Instance();
  // Shows `question` (within `parent` as a sheet, else as a modal window of
  // its own) and returns true only for "Ja".
  static bool Ask(const fw::String& question, fw::Window* parent = nullptr);

  // The last answer: 1 "Ja", 2 "Nein" (or closed), 0 before any answer.
  static inline std::int32_t Fensterstatus = 0;

  fw::Label& Textfeld() const;
  fw::PushButton& btnNein() const;
  fw::PushButton& btnYes() const;

  void btnYes_Action(fw::PushButton& sender);
  void btnNein_Action(fw::PushButton& sender);

  void Event_Open() override;
  void Event_Close() override;

 private:
  void Layout();
  void CreateControls();
  void _CreateControls0();

  bool answered_ = false;
};
