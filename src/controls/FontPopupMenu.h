// FontPopupMenu: a popup (lstPopup) of the installed fonts.
//
// It has no rows until `init` appends one row without key for every
// installed font name, sorted ignoring case (a name the system lists twice
// gets two rows; a second `init` appends every font again), and chooses the
// default font. `SetFont` chooses the first row with that caption (case
// ignored); an empty name, or one that is no row, chooses the default row:
// "Helvetica", else the first row. Choosing raises the popup's change
// processing like a user's choice (OnCanChange may refuse it). `Text` is the
// chosen row's caption, empty when none is chosen.
//
// Form kind "FontPopupMenu" (registered by RegisterProgramKinds).
#pragma once

#include "controls/lstPopup.h"
#include "fw/String.h"

class FontPopupMenu : public lstPopup {
 public:
  FontPopupMenu();
  ~FontPopupMenu() override;

  virtual void SetFont(const fw::String& name);
  // Appends the installed fonts, then SetFont("").
  virtual void init();

 private:
  void FillWithFonts();
  int IndexDefaultFont() const;
};
