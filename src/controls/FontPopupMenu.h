// FontPopupMenu: a popup (lstPopup) for choosing one of the installed fonts.
//
// It has no rows until `init` fills it with the installed font names, sorted
// ignoring case (each row's key is its name), and chooses the default font.
// `SetFont` chooses the row with that caption (case ignored); an empty name,
// or one that is no row, chooses the default row: "Helvetica", else the
// first row. Choosing raises the popup's change processing like a user's
// choice (OnCanChange may refuse it). `Text` is the chosen row's caption,
// empty when none is chosen.
//
// Form kind "FontPopupMenu" (registered by RegisterProgramKinds).
#pragma once

#include "controls/lstPopup.h"
#include "fw/String.h"

class FontPopupMenu : public lstPopup {
 public:
  FontPopupMenu();
  ~FontPopupMenu() override;

  // Replaces the rows by the installed fonts, then SetFont("").
  virtual void init();
  virtual void SetFont(const fw::String& name);
};
