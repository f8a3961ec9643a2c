#!/usr/bin/env bash
# The municipality picker, the tax-code window, the map window and the
# update check in the real program under a real X server (Xvfb, no window
# manager), driven with real clicks and keys (xdotool), none of them ending
# in silence:
#  - "Italienische Gemeinden" (Extras) opens the picker with the cursor in
#    its search field: a town typed at once is completed there, and two
#    Returns take it and close the picker;
#  - with "cities.csv" gone the picker shows the download window; once that
#    is closed, "Neu laden" says that the list is missing (an error box)
#    instead of showing the download window again;
#  - "Berechne" in the tax-code window without a birthplace says what is
#    missing;
#  - the map window's "Go" without a place, and with a place while the map
#    service cannot be reached, says so;
#  - "ZOV - Aktualisierung" (Hilfe) with no update server answering says so
#    instead of "Sie besitzen die neueste Version!".
# Ctrl+Q then ends the program with status 0.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# An error box must come (the title "Fehler"); Return closes it.
expect_error_box() {
  local box
  box="$(wait_window '^Fehler$')" || fail "$1"
  press_in "$box" Return
  wait_gone '^Fehler$' || fail "Return did not close the error box ($1)"
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_past_download_window
  mkdir -p "$HOME/ZOV/db"
  {
    printf 'Regione;Prov;Num;Codice;CAP;Comune;Sigla;a;b;Prefisso\n'
    printf 'x;y;z;A952;39100;Bolzano;BZ;a;b;0471\n'
    printf 'x;y;z;H501;00100;Roma;RM;a;b;06\n'
  } >"$HOME/ZOV/db/cities.csv"

  # The picker from the Extras menu (fourth; its third item from the
  # bottom): typing at once goes to the search field.
  menu_item "Right Right Right" Up Up Up Return
  picker="$(wait_window '^Gemeindeauswahl$')" || fail "the menu did not open the municipality picker"
  settle "the window 'Gemeindeauswahl' was shown"
  xdotool windowfocus --sync "$picker" 2>/dev/null || true
  take_municipality "bolz" "the town typed at once did not reach the search field (two Returns took nothing)"

  # Without the list: the download window, then "Neu laden" says what is missing.
  rm "$HOME/ZOV/db/cities.csv"
  menu_item "Right Right Right" Up Up Up Return
  download="$(wait_window '^Download Dateien$')" || fail "the picker did not offer the download of the missing list"
  press_in "$download" Escape
  wait_gone '^Download Dateien$' || fail "Escape did not close the download window"
  picker="$(wait_window '^Gemeindeauswahl$')" || fail "the picker was not shown after the download window"
  settle "the window 'Gemeindeauswahl' was shown"
  click_in "$picker" $((444 + 62)) $((421 + 11))   # "Neu laden"
  settle "the click of line 57"
  [ -z "$(find_window '^Download Dateien$')" ] || fail "'Neu laden' showed the download window again"
  expect_error_box "'Neu laden' did not say that the list is missing"
  press_in "$picker" Escape
  wait_gone '^Gemeindeauswahl$' || fail "Escape did not close the picker"

  # "Berechne" without a birthplace.
  open_tax_window Mario Rossi 01011980
  click_in "$tax" 350 370   # "Berechne"
  expect_error_box "'Berechne' without a birthplace said nothing"
  click_in "$tax" 500 370   # "OK"
  wait_gone '^Berechnung Steuernummer$' || fail "OK did not close the tax window"

  # The map window (Cmd+Option+G): "Go" without a place, then with one while
  # the map service is not reached (no service address is set).
  press_in "$main" ctrl+alt+g
  maps="$(wait_window '^ZOV Maps$')" || fail "Ctrl+Alt+G did not open the map window"
  settle "the window 'ZOV Maps' was shown"
  click_in "$maps" $((522 + 24)) $((34 + 12))   # "Go"
  expect_error_box "'Go' without a place said nothing"
  click_in "$maps" $((73 + 100)) $((34 + 12))
  xdotool type --delay 30 "Bozen"
  click_in "$maps" $((522 + 24)) $((34 + 12))   # "Go"
  expect_error_box "'Go' said nothing when no map came"

  # The update check (the last menu, its last item) without an update server.
  menu_item Left Up Return
  update="$(wait_window '^ZOV - Software Update$')" || fail "the help menu did not open the update window"
  expect_error_box "the update check did not say that no server answered"
  click_in "$update" 312 232   # "Schließen"
  wait_gone '^ZOV - Software Update$' || fail "Schließen did not close the update window"

  press_in "$main" Escape
  quit_with_ctrl_q "after the pickers"
  exit 0
fi

need_tools xdotool xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "municipality typed at once into the picker, and 'Neu laden', 'Berechne', 'Go' and the update check each saying what is missing, with real keys and clicks under Xvfb"
