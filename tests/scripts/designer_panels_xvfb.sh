#!/usr/bin/env bash
# The designer's property panels in the real program under a real X server
# (Xvfb, no window manager), driven with real clicks and keys (xdotool), from
# a fresh database: the shipped invoice layout opened in the designer, its
# title text chosen in the element list ("Header_Titel", the entry after
# "Seite") shows the text panel, where the name, the text (Tab applies it),
# the font size (its list, four sizes down from 16: 20) and the left position
# are changed; the element list's eleventh element, the rectangle
# "RowHeader_Feld", shows the rectangle panel, where the border width is
# changed. Ctrl+S saves: the file holds the new name, text, size, left
# position and border width, and the rest of the two elements as before.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size: the panel shown is the parent
# of the one viewable name field (107 points from the panel's left, at its
# top).
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

# The panel shown now: the parent of the viewable name field.
shown_panel() {
  local name
  name="$(first_designer_child '^[0-9]+x20\+107\+0$')" || return 1
  tree | awk -v i="$name" '$1 == i { print $2 }'
}

# The viewable child of panel $1 whose geometry matches $2.
in_panel() {
  local id
  for id in $(children_like "$(tree)" "$1" "$2"); do
    if viewable "$id"; then echo "$id"; return 0; fi
  done
  return 1
}

# Waits until the panel whose name field holds its place changes from $1
# (empty: any), as the user sees another panel come.
wait_panel_other_than() {
  local p end=$((SECONDS + wait_seconds))
  while :; do
    p="$(shown_panel || true)"
    [ -n "$p" ] && [ "$p" != "$1" ] && { echo "$p"; return 0; }
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# Types $2 over the whole text of the field $1 (clicked into), then the key
# $3; the field shows the change.
retype() {
  local before
  before="$(window_pixels "$1" 0 0 2000 100 | cut -d' ' -f4)"
  click_in "$1" 10 10
  keys ctrl+a
  typed "$2"
  keys "$3"
  [ "$(window_pixels "$1" 0 0 2000 100 | cut -d' ' -f4)" != "$before" ] || fail "the field did not show '$2' typed"
}

# The value of key $2 in section $3 of layout file $1 (CR LF lines).
key_of() {
  tr -d '\r' <"$1" | awk -v k="$2" -v s="[$3]" '
    $0 == s { inside = 1; next }
    /^\[/ { inside = 0 }
    inside && index($0, k "=") == 1 { print substr($0, length(k) + 2) }'
}

# The section of the element named $2 in layout file $1 ("pg1.11").
section_of() {
  tr -d '\r' <"$1" | awk -v n="name=$2" '/^\[/ { s = substr($0, 2, length($0) - 2) } $0 == n { print s }'
}

# The top-level windows shown now (ids, one a line).
shown_windows() {
  tree | awk '$2 == "root" { print $1 }' | while read -r id; do if viewable "$id"; then echo "$id"; fi; done | sort
}

# A choice in the popup list $1: clicked open (its list shows as a new
# top-level window), $2 times Down from the entry shown, Return (the list
# goes).
choose_in_list() {
  local before i
  before="$(shown_windows)"
  xdotool mousemove --window "$1" 20 10 click 1
  windows_other_than() { [ "$(shown_windows)" != "$1" ]; }
  poll windows_other_than "$before" || fail "a click on the list did not open it"
  settle "the list was opened"
  for ((i = 0; i < $2; i++)); do xdotool key Down; done
  keys Return
  windows_as() { [ "$(shown_windows)" = "$1" ]; }
  poll windows_as "$before" || fail "Return did not close the list"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  layout="$HOME/Formulare/Invoice1.kdf"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "Extras" > "Formulardesigner", made as wide as a maximised window.
  menu_item "Right Right Right" Return
  designer="$(wait_window '^ZOV - Formulardesigner$')" || fail "'Formulardesigner' opened no designer window"
  place_window "$designer" 1400 860
  settle "the designer window was sized"

  # Ctrl+O, the layout's path typed and Return.
  press_in "$designer" ctrl+o
  open="$(wait_window '^Formular öffnen$')" || fail "Ctrl+O showed no dialog 'Formular öffnen'"
  press_in "$open" ctrl+a
  typed "$layout"
  xdotool key Return
  wait_gone '^Formular öffnen$' || fail "the open dialog did not take the typed path"

  # The element list, in the selection box at the surface's right.
  elements="$(wait_child '^[0-9]+x20\+70\+58$')" || fail "the designer's element list was not found"
  settle "the layout was opened"
  page_panel="$(shown_panel || true)"

  # The title text: the entry after "Seite".
  choose_in_list "$elements" 1
  text_panel="$(wait_panel_other_than "$page_panel")" || fail "choosing 'Header_Titel' showed no other panel"
  name="$(in_panel "$text_panel" '^[0-9]+x20\+107\+0$')" || fail "the text panel's name field was not found"
  left="$(in_panel "$text_panel" '^[0-9]+x20\+107\+75$')" || fail "the text panel's left field was not found"
  textedit="$(in_panel "$text_panel" '^[0-9]+x46\+3\+175$')" || fail "the text panel's text was not found"
  size="$(in_panel "$text_panel" '^60x20\+[0-9]+\+276$')" || fail "the text panel's size list was not found"

  retype "$name" "Titel_Rechnung" Return
  retype "$left" "12" Return
  # The text area fills the text control but for its two buttons.
  area="$(children_like "$(tree)" "$textedit" '^[0-9]+x46\+0\+0$' | head -1)"
  [ -n "$area" ] || area="$textedit"
  retype "$area" "Rechnung Nr. [report.nummer]" Tab
  choose_in_list "$size" 4

  # The rectangle: the eleventh element, ten entries after the title.
  choose_in_list "$elements" 10
  rect_panel="$(wait_panel_other_than "$text_panel")" || fail "choosing 'RowHeader_Feld' showed no other panel"
  border="$(in_panel "$rect_panel" '^[0-9]+x20\+107\+400$')" || fail "the rectangle panel's border width field was not found"
  retype "$border" "1" Return

  press_in "$designer" ctrl+s
  saved() { [ -n "$(section_of "$layout" Titel_Rechnung)" ]; }
  wait_until saved || fail "Ctrl+S did not save the renamed text"
  settle "Ctrl+S"
  press_in "$main" ctrl+q
  wait_until program_ended || fail "Ctrl+Q did not end the program after the designer"
  wait "$pid" || fail "the program ended with an error status"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd python3
use_temporary_home
under_xvfb "$ZOV" --first-start
mkdir -p "$HOME/Formulare"
shipped="$(dirname "$0")/../../share/reports/Invoice1.kdf"
cp "$shipped" "$HOME/Formulare/Invoice1.kdf"
under_xvfb "$ZOV" --inside-x
layout="$HOME/Formulare/Invoice1.kdf"

t="$(section_of "$layout" Titel_Rechnung)"
[ "$t" = "pg1.1" ] || { echo "the renamed text is not the first element: '$t'"; exit 1; }
check() {
  local got
  got="$(key_of "$layout" "$2" "$1")"
  [ "$got" = "$3" ] || { echo "[$1] $2 is '$got', not '$3'"; exit 1; }
}
check pg1.1 text '"Rechnung Nr. [report.nummer]"'
check pg1.1 fontsize 20
check pg1.1 left_mm 12
check pg1.1 top_mm 0.5
check pg1.1 fontbold 1
r="$(section_of "$layout" RowHeader_Feld)"
[ "$r" = "pg1.11" ] || { echo "the rectangle is not the eleventh element: '$r'"; exit 1; }
check pg1.11 fillcolor EEEEEE
check pg1.11 left_mm 0.5
# 1 mm in points, as the panel shows millimetres.
check pg1.11 borderthickness_px 2.8346456692913
check pg1.11 bordercolor 999999
echo "the text panel's name, text, font size and left position and the rectangle panel's border width changed with real keys and clicks and saved with Ctrl+S, under Xvfb"
