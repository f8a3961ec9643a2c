#!/usr/bin/env bash
# The report designer's panel of several elements and the page's panel in
# the real program under a real X server (Xvfb, no window manager), with
# real clicks and keys (xdotool), from a fresh database: "Extras" >
# "Formulardesigner" opens the designer and Ctrl+O the shipped invoice
# layout. A click on its title and Shift-clicks on the logo and the company
# text select three elements of two kinds; the panel for several elements
# shows; 20 typed into its top field with Return puts all three at 20 mm,
# and -1 typed into its empty left field (the three lefts differ) puts all
# three at -1 mm. A click beside the paper's text shows the page's panel:
# "0" typed into its condition field and Tab hide the page, "Ja" chosen in
# its lock list locks it. Ctrl+S saves, and the file holds all of it.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in their parent.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

# The keys of the section [$2] of the layout file $1.
section_keys() {
  tr -d '\r' <"$1" | awk -v want="[$2]" '/^\[/ { s = ($0 == want); next } s && /=/ { print }'
}

saved_page_edits() {
  section_keys "$layout" pg1 | grep -qx 'visible=0' && section_keys "$layout" pg1 | grep -qx 'locked=1'
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  layout="$HOME/Formulare/Invoice1.kdf"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  open_layout_in_designer "$layout"

  # At 100 % (108 dpi) a point x, y mm of the paper is the view's pixel
  # (4.252 x, 4.252 y). The title (15.5 to 125.5 mm, 15.5 to 23.5 mm), the
  # logo (155.5 to 195.5 mm, 15.5 to 35.5 mm) and the company text (15.5
  # to 110.5 mm, 24.5 to 46.5 mm).
  xdotool mousemove --window "$view" 149 77 click 1
  settle "the click of line 47"
  for point in "744 106" "213 149"; do
    read -r x y <<<"$point"
    xdotool mousemove --window "$view" "$x" "$y" keydown shift click 1 keyup shift
    settle "the click of line 51"
  done
  # The panel for several elements: its top field at 107, 50, its left
  # field at 107, 75 (no other panel shows a field there now).
  top="$(wait_child '^[0-9]+x20\+107\+50$')" || fail "three selected elements showed no panel with a top field"
  left="$(designer_child '^[0-9]+x20\+107\+75$' | head -1)"
  [ -n "$left" ] || fail "the panel for several elements shows no left field"
  click_in "$top" 20 10
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "20"
  xdotool key Return
  wait_until label_changed_from "$opened" || fail "20 and Return in the top field changed nothing"
  click_in "$left" 20 10
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 -- "-1"
  xdotool key Return
  settle "the keys Return"

  # Beside the paper's text, in its right margin: the page's panel.
  xdotool mousemove --window "$view" 859 425 click 1
  settle "the click of line 71"
  condition="$(wait_child '^[0-9]+x20\+107\+250$')" || fail "a click on the empty page showed no page panel"
  click_in "$condition" 10 10
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "0"
  xdotool key Tab
  settle "the keys Tab"
  lock="$(designer_child '^[0-9]+x20\+105\+375$' | head -1)"
  [ -n "$lock" ] || fail "the page panel shows no lock list"
  click_in "$lock" 20 10
  settle "the click of line 81"
  xdotool key Up Return
  settle "the keys Up Return"
  press_in "$designer" ctrl+s
  wait_until saved_page_edits || fail "Ctrl+S did not save the page hidden and locked: $(section_keys "$layout" pg1 | tr '\n' ' ')"

  for name in Header_Titel Header_Logo Header_Firma; do
    keys="$(element_keys "$layout" "$name")"
    grep -qx 'top_mm=20' <<<"$keys" || fail "$name is not at the top typed: $keys"
    grep -qx 'left_mm=-1' <<<"$keys" || fail "$name is not at the left -1 typed into the empty field: $keys"
  done
  keys="$(element_keys "$layout" Header_Kunde)"
  awk -F= '$1 == "top_mm" && ($2 - 26.5) ^ 2 < 1e-12 { ok = 1 } END { exit !ok }' <<<"$keys" ||
    fail "an element not selected moved: $keys"

  press_in "$main" ctrl+q
  for _ in $(rounds 0.1); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program after the designer"
  wait "$pid" || fail "the program ended with an error status"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd python3
use_temporary_home
under_xvfb "$ZOV" --first-start
mkdir -p "$HOME/Formulare"
cp "$(dirname "$0")/../../share/reports/Invoice1.kdf" "$HOME/Formulare/Invoice1.kdf"
under_xvfb "$ZOV" --inside-x
echo "three elements of the shipped invoice layout selected with a click and two Shift-clicks took a typed top and a typed -1 left in the panel for several elements, the page took the condition 0 and the lock in its panel, and Ctrl+S saved all of it, under Xvfb"
