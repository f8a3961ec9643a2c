#!/usr/bin/env bash
# The client's account statement in the real program under a real X server
# (Xvfb, no window manager), driven with real clicks and keys (xdotool): on a
# fresh database with the client "Anna Berger" and her invoice 5, the client
# page's overview panel ("CRM") and its button "Übersicht" ask once for the
# page setup (confirmed with Return and stored in ~/ZOV/Printing), then open
# the print preview window "ZOV Druckvorschau" showing the statement's page;
# its button "Schliesen" closes it. A second "Übersicht" asks no more and
# shows the preview again, closed with Escape. Ctrl+Q ends the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# The X window of the viewable control whose geometry (relative to its
# parent) matches $1.
viewable_like() {
  local id
  for id in $(tree | awk -v re="$1" '$3 ~ re { print $1 }'); do
    if viewable "$id"; then echo "$id"; return 0; fi
  done
  return 1
}

# Dark pixels in the part ($2 $3 $4 $5: left top width height) of window $1:
# the page's printed text.
dark_pixels() {
  window_pixels "$@" | awk '{ print $2 }'
}

# "Übersicht" pressed; the preview must come (answering a page setup dialog
# with Return when $1 is "setup"). Sets `preview`.
open_statement() {
  click_in "$button" 20 12
  if [ "$1" = setup ]; then
    local dialog
    dialog="$(wait_window '^(Seite einrichten|Page Setup|Seitenformat)')" || fail "no page setup dialog on the first statement"
    press_in "$dialog" Return
    wait_gone '^(Seite einrichten|Page Setup|Seitenformat)' || fail "Return did not confirm the page setup"
  fi
  preview="$(wait_window '^ZOV Druckvorschau$')" || fail "the statement's preview window was not shown"
  settle "the window 'ZOV Druckvorschau' was shown"
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice "UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00' WHERE ID = 1;"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  show_first_client
  # The client page's bar below the pages: its entries are found by
  # clicking along it until the overview panel's button "Übersicht"
  # (85 x 24, at 509, 152 of its panel) shows.
  button=""
  for x in $(seq 20 25 600); do
    click_in "$main" $((235 + 239 + x)) $((menubar + 654 + 16))
    button="$(viewable_like '^85x24\+509\+152$')" && break
  done
  [ -n "$button" ] || fail "the overview panel with its button Übersicht was not found"

  open_statement setup
  [ -s "$HOME/ZOV/Printing" ] || fail "the confirmed page setup was not stored"
  # The page drawn in the viewer's canvas from 25, 20 (its canvas at 10, 60
  # of the window): the printed text on the white page.
  dark="$(dark_pixels "$preview" 36 81 370 520)"
  echo "dark pixels of the statement's page: $dark"
  [ "$dark" -gt 50 ] || fail "the preview window shows no statement page"
  # "Schliesen": bottom right of the window (764, 665 in its design).
  geometry="$(xwininfo -id "$preview" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')"
  read -r width height <<<"$geometry"
  click_in "$preview" $((width - 918 + 764 + 60)) $((height - 705 + 665 + 10))
  wait_gone '^ZOV Druckvorschau$' || fail "the button Schliesen did not close the preview"

  # Stored: no second page setup.
  open_statement again
  press_in "$preview" Escape
  wait_gone '^ZOV Druckvorschau$' || fail "Escape did not close the preview"
  quit_with_ctrl_q "after the statement"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the client page's Übersicht asked once for the page setup and showed the statement in the preview window, closed with its button and with Escape, under Xvfb"
