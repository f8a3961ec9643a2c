#!/usr/bin/env bash
# The tax-code window in the real program under a real X server (Xvfb, no
# window manager), driven with real key presses and clicks through the XTest
# extension (xdotool): after the first start, the menu bar's "Extras" menu
# opens "Steuernummer berechnen"; names and the birth date are typed, "Suchen"
# opens the municipality picker over it, typing completes "Bolzano", Return
# searches and a second Return takes it; "Berechne" computes the code, which
# is read back from the clipboard (xclip); "OK" closes the window, and
# Ctrl+Q then ends the program with status 0.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_to_main_window

  # The municipality file the picker reads, in the data folder's "db" folder.
  mkdir -p "$HOME/ZOV/db"
  {
    printf 'Regione;Prov;Num;Codice;CAP;Comune;Sigla;a;b;Prefisso\n'
    printf 'x;y;z;A952;39100;Bolzano;BZ;a;b;0471\r\n'
    printf 'x;y;z;"D571";39050;"Fiè allo Sciliar";bz;a;b;0471\r\n'
    printf 'x;y;z;H501;00100;Roma;RM;a;b;06\r\n'
  } >"$HOME/ZOV/db/cities.csv"

  # Extras is the fourth menu: open the first, move right three times; in
  # it the first item is chosen; Up wraps to the last ("Einstellungen"),
  # a second Up reaches the tax window, the item above it.
  open_tax_window Mario Rossi 01011980
  click_in "$tax" 417 188   # "Suchen"
  picker="$(wait_window '^Gemeindeauswahl$')" || fail "Suchen did not open the municipality picker"
  settle "the window 'Gemeindeauswahl' was shown"
  xdotool windowfocus --sync "$picker" 2>/dev/null || true
  click_in "$picker" 100 435   # the search field
  take_municipality "bolz" "two Returns did not take the municipality"
  settle "the picker was closed"

  click_in "$tax" 350 370   # "Berechne"
  click_in "$tax" 250 284   # the result field
  xdotool key --clearmodifiers ctrl+a ctrl+c
  settle "the keys ctrl+a ctrl+c"
  code="$(xclip -selection clipboard -o 2>/dev/null || true)"
  echo "computed: $code"
  [ "$code" = "RSSMRA80A01A952F" ] || fail "expected RSSMRA80A01A952F, got '$code'"

  click_in "$tax" 500 370   # "OK"
  wait_gone '^Berechnung Steuernummer$' || fail "OK did not close the tax window"
  # After a modal window opened from the menu bar, Ctrl+Q still ends the
  # program, with status 0.
  settle "the window 'Berechnung Steuernummer' closed"
  quit_with_ctrl_q "after the tax window"
  exit 0
fi

need_tools xdotool xclip xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "tax window opened from its menu, municipality picked and code computed with real keys and clicks under Xvfb"
