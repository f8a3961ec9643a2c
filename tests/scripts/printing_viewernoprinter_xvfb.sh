#!/usr/bin/env bash
# "Drucken" of the print preview window on a machine without a printer, in
# the real program under a real X server (Xvfb, no window manager, no print
# system), with real clicks and keys (xdotool). On a fresh database with the
# client "Anna Berger" and her invoice 5, the client page's "Übersicht"
# shows her statement in the window "ZOV Druckvorschau" (the page setup it
# asks for the first time confirmed with Return); its "Drucken" shows the
# print dialog, which offers printing to a PDF file where no printer is set
# up (it said nothing and printed nothing), and Return in it writes the
# statement's page to that file (a PDF of one page holding its picture, read
# with pdfinfo and pdfimages). Then the same program run
# from a folder without its print support (no print dialog can be shown):
# "Drucken" says in the box "Kein Drucker" that no printer is set up, Return
# closes it, and nothing is printed. Ctrl+Q ends the program each time.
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
overview_button() { button="$(viewable_like '^85x24\+509\+152$')"; }
setup_dialog() { find_window '^(Seite einrichten|Page Setup|Seitenformat)' >/dev/null; }

# The client's statement in the preview window (`preview`): the client
# page, its bar below the pages clicked along until the overview panel's
# button "Übersicht" (85 x 24, at 509, 152 of its panel) shows, then the
# button; a page setup dialog, where one comes first, confirmed with Return.
open_statement() {
  show_first_client
  button=""
  for x in $(seq 20 25 600); do
    click_in "$main" $((235 + 239 + x)) $((menubar + 654 + 16))
    settle "a click on the client page's bar"
    overview_button && break
  done
  [ -n "$button" ] || fail "the overview panel with its button Übersicht was not found"
  click_in "$button" 20 12
  local end=$((SECONDS + wait_seconds))
  until preview="$(find_window '^ZOV Druckvorschau$')"; do
    if setup_dialog; then
      press_in "$(find_window '^(Seite einrichten|Page Setup|Seitenformat)')" Return
      poll no_window '^(Seite einrichten|Page Setup|Seitenformat)' || fail "Return did not confirm the page setup"
    fi
    [ "$SECONDS" -ge "$end" ] && fail "waited ${wait_seconds} s in vain for the statement's preview window"
    sleep 0.1
  done
  settle "the preview window"
}
# "Drucken" of the preview window: 100 x 20, in the window's viewer (8, 4,
# as wide as the window less 16 and as high less 56) at 372, 636 of the
# viewer's 600 x 666, anchored right and bottom: 236 left of the window's
# right edge and 82 above its bottom.
press_drucken() {
  local width height
  read -r width height <<<"$(xwininfo -id "$preview" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')"
  click_in "$preview" $((width - 236 + 50)) $((height - 82 + 10))
}
# The file printed to: a whole PDF of the statement's one page, the page's
# picture drawn on it (the viewer prints its pages as pictures).
printed() {
  [ -s "$out" ] && pdfinfo "$out" 2>/dev/null | grep -qE '^Pages: +1$' &&
    [ "$(pdfimages -list "$out" 2>/dev/null | awk 'NR > 2' | wc -l)" -ge 1 ]
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice "UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00' WHERE ID = 1;"
  export QT_USE_NATIVE_WINDOWS=1
  out="$HOME/print.pdf"
  rm -f "$out"
  lpstat -p >/dev/null 2>&1 && echo "(a print system answers; the dialog shows all the same)"

  start_program_and_find_menu_bar
  open_statement
  press_drucken
  printdialog="$(wait_window '^(Print|Drucken)$')" || fail "'Drucken' of the preview window showed no print dialog"
  settle "the print dialog"
  press_in "$printdialog" Return
  wait_gone '^(Print|Drucken)$' || fail "Return did not print from the dialog"
  wait_for "the statement printed to $out" printed
  press_in "$preview" Escape
  wait_gone '^ZOV Druckvorschau$' || fail "Escape did not close the preview window"
  quit_with_ctrl_q "after printing the statement to a file"

  # The same program where its print support is not beside it.
  bare="$HOME/../bare"
  mkdir -p "$bare"
  cp "$ZOV" "$bare/zov"
  ZOV="$bare/zov"
  rm -f "$out"
  start_program_and_find_menu_bar
  open_statement
  press_drucken
  told="$(wait_window '^Kein Drucker$')" || fail "'Drucken' without a printer and without a print dialog said nothing"
  find_window '^(Print|Drucken)$' >/dev/null && fail "a print dialog showed without print support"
  press_in "$told" Return
  wait_gone '^Kein Drucker$' || fail "Return did not close the message that there is no printer"
  [ -e "$out" ] && fail "something was printed to $out"
  press_in "$preview" Escape
  wait_gone '^ZOV Druckvorschau$' || fail "Escape did not close the preview window"
  quit_with_ctrl_q "after the message that there is no printer"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdfinfo pdfimages
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "'Drucken' of the print preview window without a printer showed the print dialog, which printed the statement to a PDF file, and without print support said that no printer is set up, with real clicks and keys under Xvfb"
