// AutoComplete: a one-line text field that completes typed text from Words.
//
// After every text change (typing, deleting, pasting, code) the first word
// whose beginning equals the text (ignoring case) replaces the text in its
// stored case, with the added tail selected, so typing on replaces the
// suggestion. After Backspace nothing is completed until another key is
// pressed (Suppress). An empty text is never completed.
//
// The field takes KeyDown and TextChange: the owner's KeyDown is raised from
// the field's own key handler (True = the key is not typed); the owner's
// TextChange is not raised.
#pragma once

#include <vector>

#include "fw/String.h"
#include "fw/TextField.h"

class AutoComplete : public fw::TextField {
 public:
  AutoComplete();
  ~AutoComplete() override;

  // Candidate words in search order; the owner fills it.
  std::vector<fw::String> Words;
  // True while the last key pressed was Backspace.
  bool Suppress = false;

  bool Event_KeyDown(const fw::String& key) override;
  void Event_TextChange() override;
};
