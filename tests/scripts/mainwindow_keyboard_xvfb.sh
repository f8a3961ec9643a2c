#!/usr/bin/env bash
# The main window from the keyboard in the real program under a real X
# server (Xvfb, no window manager), with real keys (xdotool), on a fresh
# database with one client: in the section "Suche" (chosen with a click)
# Ctrl+N only warns ("Achtung!"), and Escape closes the warning. Tab then reaches the section list, which
# frames its selected row (read from the screen); Up fifteen times goes to
# "Auftrag", and Ctrl+N opens "Neues Dokument erstellen" (Escape closes it).
# F10 opens the first menu, "Ablage": Return on its first item "Neu" opens
# the dialog again. Alt+A opens "Ablage" too: Up to its last item "Fenster
# schließen" and Return end the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# The checksum of the section list's part of the main window.
section_list_sum() { window_pixels "$main" 2 $((menubar + 44)) 222 560 | cut -d' ' -f4; }
changed_from() { [ "$(section_list_sum)" != "$1" ]; }
shown() { [ -n "$(find_window "$1")" ]; }
# A menu of the bar open: a shown top-level window of the program right
# below the menu bar, larger than a message box's parts.
menu_shown() {
  local id
  for id in $(xwininfo -root -tree | awk '$2 == "\"zov\":" && $3 == "(\"zov\"" {
                split($5, g, /[x+]/); if (g[1] > 100 && g[2] > 100 && g[4] < 60) print $1 }'); do
    viewable "$id" && return 0
  done
  return 1
}

# Ctrl+N or another key ($1...) opens the new-document dialog, and Escape
# closes it.
opens_new_document() {
  xdotool key --clearmodifiers "$@"
  wait_for "'$*' to open the new-document dialog" shown '^Neues Dokument erstellen'
  local dialog
  dialog="$(find_window '^Neues Dokument erstellen')"
  settle "line 37"
  press_in "$dialog" Escape
  wait_gone '^Neues Dokument erstellen' || fail "Escape did not close the new-document dialog"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  sqlite3 "$db" "INSERT INTO Clients (ID, Name, Adresse, Zahlungsbedingungen) VALUES (1, 'Anna Berger', 'Hauptstr. 1', '30');" \
    || fail "the client could not be put in"
  start_program_and_find_menu_bar

  # "Suche", the last row of the section list (row 22), then a click in the
  # record list: the focus leaves the section list.
  click_in "$main" 100 $((menubar + 40 + 25 * 22 + 12))
  settle "the click of line 52"
  framed="$(section_list_sum)"
  click_in "$main" 340 400
  wait_for "the section list to let the focus go (its frame gone)" changed_from "$framed"
  xdotool key --clearmodifiers ctrl+n
  wait_for "Ctrl+N in the search's section to warn" shown '^Achtung!$'
  # A notice of one button: Escape closes it, as Return does.
  press_in "$(find_window '^Achtung!$')" Escape
  wait_gone '^Achtung!$' || fail "Escape did not close the warning"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  settle "line 61"

  # Tab until the section list shows the focus (its selected row framed).
  before="$(section_list_sum)"
  for tab in $(seq 1 10); do
    xdotool key --clearmodifiers Tab
    settle "the keys Tab"
    changed_from "$before" && break
    [ "$tab" = 10 ] && fail "ten Tabs did not bring the focus to the section list (nothing framed)"
  done
  echo "the section list took the focus after $tab Tab(s)"

  # Up: Suche, the line, Kalender, ... #Erweitert, Auftrag (15 rows up).
  for _ in $(seq 1 15); do keys Up; done
  opens_new_document ctrl+n

  xdotool key --clearmodifiers F10
  wait_for "F10 to open the menu Ablage" menu_shown
  opens_new_document Return

  xdotool key --clearmodifiers alt+a
  wait_for "Alt+A to open the menu Ablage" menu_shown
  xdotool key --clearmodifiers Up Return
  for _ in $(rounds 0.1); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Alt+A, Up and Return (Fenster schließen) did not end the program"
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd python3 sqlite3
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "the section list reached with Tab and moved with the arrows, Ctrl+N there, F10 and Alt+A opening the menus, with real keys under Xvfb"
