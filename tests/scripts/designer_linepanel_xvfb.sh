#!/usr/bin/env bash
# The report designer's line panel in the real program under a real X server
# (Xvfb, no window manager), with real clicks and keys (xdotool), from a
# fresh database: "Extras" > "Formulardesigner" opens the designer and Ctrl+O
# a small layout with one thick horizontal line. A click on the line shows
# the line panel. 50 typed into its length field and Tab apply the length;
# "Vertical" chosen in its direction list turns the line; "Gepunktet" chosen
# in its line type list opens the dot spacing, where 3 and Return apply it;
# a new name with Tab renames the line and moves on to the top field, where
# 30 and Tab apply the top and move on to the left field. Ctrl+S saves, and
# the file holds all of it.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in their parent.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

saved_line_edits() {
  local keys
  keys="$(element_keys "$layout" Trennlinie)"
  for want in straight=vertical style=2 name=Trennlinie; do
    grep -qx "$want" <<<"$keys" || return 1
  done
  # Millimetres come back from the points stored: compared as numbers.
  awk -F= '
    $1 == "lenght_mm" && ($2 - 50) ^ 2 < 1e-12 { n++ }
    $1 == "dotspace_mm" && ($2 - 3) ^ 2 < 1e-12 { n++ }
    $1 == "top_mm" && ($2 - 30) ^ 2 < 1e-12 { n++ }
    $1 == "left_mm" && ($2 - 10) ^ 2 < 1e-12 { n++ }
    END { exit n != 4 }' <<<"$keys"
}

# A field of the line panel (geometry $1): clicked, its text replaced by
# $2, then the key $3.
type_into() {
  local field
  field="$(designer_child "$1" | head -1)"
  [ -n "$field" ] || fail "the line panel shows no field at $1"
  click_in "$field" 20 10
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "$2"
  xdotool key "$3"
  settle "line 45"
}

# A list of the line panel (geometry $1) opened with a click, then the keys.
choose_in() {
  local list
  list="$(designer_child "$1" | head -1)"
  [ -n "$list" ] || fail "the line panel shows no list at $1"
  click_in "$list" 20 10
  settle "the click of line 54"
  shift
  xdotool key "$@"
  settle "line 57"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  layout="$HOME/Formulare/Linie.kdf"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  open_layout_in_designer "$layout"

  # At 100 % (108 dpi) a point x, y mm of the paper is the view's pixel
  # (4.252 x, 4.252 y). The line runs from 25 to 125 mm at 65 mm, 8 points
  # thick.
  xdotool mousemove --window "$view" 300 276 click 1
  settle "the click of line 76"
  # The line panel: its length field at 107, 100, its dot spacing at 107,
  # 325 (off while the line is solid).
  wait_child '^[0-9]+x20\+107\+325$' >/dev/null || fail "a click on the line showed no line panel"

  type_into '^[0-9]+x20\+107\+100$' 50 Tab
  wait_until label_changed_from "$opened" || fail "50 and Tab in the length field changed nothing"
  # "Horizontal" is shown: one row down is "Vertical".
  choose_in '^[0-9]+x20\+107\+125$' Down Return
  # "Durchgezogen" is shown: one row down is "Gepunktet".
  choose_in '^[0-9]+x20\+107\+300$' Down Return
  type_into '^[0-9]+x20\+107\+325$' 3 Return
  # The name, then Tab: the top field takes the focus and the typing.
  type_into '^[0-9]+x20\+107\+0$' Trennlinie Tab
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 "30"
  xdotool key Tab
  settle "the keys Tab"

  press_in "$designer" ctrl+s
  wait_until saved_line_edits || fail "Ctrl+S did not save the line's edits: $(element_keys "$layout" Trennlinie | tr '\n' ' ')"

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
printf '%s\r\n' '[report]' 'name=Linie' 'title=Linie' 'pagecount=1' 'datasource=none' 'app=ZOV' '' \
  '[pg1]' 'pageorientation=2' 'pageformat=4' 'leftborder_mm=15' 'rightborder_mm=15' 'topborder_mm=15' \
  'bottomborder_mm=12' '' '[pg1.elements]' 'count=1' '' '[pg1.1]' 'element=Line' 'name=Linie1' 'left_mm=10' \
  'top_mm=50' 'lenght_mm=100' 'thickness_px=8' 'straight=horizontal' >"$HOME/Formulare/Linie.kdf"
under_xvfb "$ZOV" --inside-x
echo "a line clicked in the page view showed the line panel, which took a typed length, the direction 'Vertical', the line type 'Gepunktet' with a typed dot spacing, a new name and with Tab a typed top, and Ctrl+S saved all of it, under Xvfb"
