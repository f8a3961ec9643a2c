#!/usr/bin/env bash
# Editing elements on the report designer's page view in the real program
# under a real X server (Xvfb, no window manager), with real clicks and keys
# (xdotool), from a fresh database: "Extras" > "Formulardesigner" opens the
# designer, Ctrl+O opens the shipped invoice layout (a template). The tool
# column's text tool and a press on an empty spot add "Text1", which is
# dragged 20 mm right and 10 mm down; Ctrl+C copies it, Ctrl+V pastes "Text2"
# 5 mm lower, Ctrl+V once more and Delete take the second copy away again,
# and Ctrl+S saves: the file holds the dragged text and its one copy.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in the designer's window.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

# True when the keys $1 hold key $2 with a number within 0.01 of $3.
key_near() {
  awk -F= -v k="$2" -v want="$3" '$1 == k { d = $2 - want; if (d < 0) d = -d; found = d < 0.01 } END { exit !found }' <<<"$1"
}

element_count() {
  tr -d '\r' <"$1" | awk -F= '/^\[pg1\.elements\]/ { s = 1; next } /^\[/ { s = 0 } s && $1 == "count" { print $2 }'
}

# The shipped layout's elements and the two texts added.
saved_with_two_texts() {
  local shipped
  shipped="$(element_count "$(dirname "$0")/../../share/reports/Invoice1.kdf")"
  [ "$(element_count "$layout")" = "$((shipped + 2))" ] && [ -n "$(element_keys "$layout" Text2)" ]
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

  # The tool column's second button, "Text hinzufügen...", then a press on
  # an empty spot of the page: the printable area's point 40 mm, 105 mm
  # (the paper's 55 mm, 120 mm), at 100 % (108 dpi) the view's pixel
  # (234, 510), adds "Text1" ("Textblock") there, on the 5 mm raster.
  tool="$(designer_child '^32x25\+5\+36$' | head -1)"
  [ -n "$tool" ] || fail "the text tool's button was not found"
  xdotool mousemove --window "$tool" 16 12 click 1
  settle "the click of line 53"
  xdotool mousemove --window "$view" 234 510 click 1
  wait_until label_changed_from "$opened" || fail "a press on the page with the text tool added nothing"
  settle "line 56"

  # Dragged from inside it by 20 mm right and 10 mm down (85 and 43
  # pixels), in small steps; the release snaps it to the raster.
  xdotool mousemove --window "$view" 241 517 mousedown 1
  settle "the click of line 61"
  for step in 1 2 3 4 5; do
    xdotool mousemove --window "$view" $((241 + 17 * step)) $((517 + 43 * step / 5))
    settle "line 64"
  done
  settle "the drag"
  xdotool mouseup 1
  settle "the click of line 68"

  # Ctrl+C copies the new text, Ctrl+V pastes "Text2" 5 mm lower, Ctrl+V
  # once more "Text3", which Delete takes away again; Ctrl+S saves.
  xdotool key ctrl+c
  settle "the keys ctrl+c"
  xdotool key ctrl+v
  settle "the keys ctrl+v"
  xdotool key ctrl+v
  settle "the keys ctrl+v"
  xdotool key Delete
  settle "the keys Delete"
  xdotool key ctrl+s
  wait_until saved_with_two_texts ||
    fail "Ctrl+S did not save the new text and one copy: $(element_count "$layout") elements, pages $(grep -c '^\[pg[0-9]*\]' "$layout")"

  added="$(element_keys "$layout" Text1)"
  copy="$(element_keys "$layout" Text2)"
  grep -qx 'text="Textblock"' <<<"$added" || fail "the added element is no new text: $added"
  key_near "$added" left_mm 60 && key_near "$added" top_mm 115 ||
    fail "the new text was not dragged to 60 mm, 115 mm: $added"
  key_near "$copy" left_mm 60 && key_near "$copy" top_mm 120 ||
    fail "the copy is not 5 mm below the dragged text: $copy"
  grep -qx 'text="Textblock"' <<<"$copy" || fail "the copy does not hold the text: $copy"
  [ -z "$(element_keys "$layout" Text3)" ] || fail "Delete did not remove the second copy"
  grep -q '^pagecount=1' <(tr -d '\r' <"$layout") || fail "a page was pasted instead of the text"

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
echo "the shipped invoice layout opened in the designer, a text added with the text tool and a press, dragged 20 mm right and 10 mm down, copied with Ctrl+C, pasted twice with Ctrl+V, the second copy deleted with Delete and the layout saved with Ctrl+S: the file holds the dragged text and one copy 5 mm lower, under Xvfb"
