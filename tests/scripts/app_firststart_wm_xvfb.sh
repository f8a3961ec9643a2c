#!/usr/bin/env bash
# A new user's first start under a window manager (openbox on Xvfb), driven
# with real keys and clicks (xdotool): after the database question and the
# introduction, the download window the introduction announces stands above
# the main window (the window manager's stacking order); while it is open
# the main window's shortcuts work, from the download window (Ctrl+N opens
# the new-document path of the main window) and from the main window
# (Ctrl+Q ends the program with status 0). Between the two, the settings
# dialog's OK without any password typed and without a keyring says nothing
# and closes the dialog, twice.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# Client windows from bottom to top, as the window manager stacks them.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'
}
# The position of window $1 (decimal id) in the stacking order, 0 at the bottom.
stack_index() {
  local i=0 w
  for w in $(stacking); do
    [ "$((w))" -eq "$1" ] && { echo "$i"; return 0; }
    i=$((i + 1))
  done
  echo -1
}
active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }

if [ "${2:-}" = "--inside-x" ]; then
  openbox >/dev/null 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true' EXIT
  check=""
  for _ in $(seq 1 100); do
    check="$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)"
    [[ "$check" == *"window id"* ]] && break
    sleep 0.1
  done
  [[ "$check" == *"window id"* ]] || fail "openbox did not start"

  start_first_time
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown"
  download="$(wait_window '^Download Dateien$')" || fail "the introduction's OK showed no download window"
  sleep 1.5
  m="$(stack_index "$main")"; d="$(stack_index "$download")"
  echo "stacking: main $m, download $d"
  [ "$m" -ge 0 ] && [ "$d" -gt "$m" ] || fail "the download window is not above the main window (main $m, download $d)"

  # A shortcut of the main window from the download window: Ctrl+N.
  xdotool mousemove --window "$download" 400 20 click 1
  sleep 0.5
  [ "$(( $(active) ))" -eq "$download" ] || fail "a click did not activate the download window"
  xdotool key --clearmodifiers ctrl+n
  found=""
  for _ in $(seq 1 50); do
    found="$(find_window '^Achtung!$')"; [ -n "$found" ] && break
    found="$(find_window '^Neues Dokument')"; [ -n "$found" ] && break
    sleep 0.1
  done
  [ -n "$found" ] || fail "Ctrl+N in the download window reached no shortcut of the main window"
  # Without clients a warning comes first (Return), then the dialog (Escape).
  warn="$(find_window '^Achtung!$')"
  if [ -n "$warn" ]; then
    press_in "$warn" Return
    wait_gone '^Achtung!$' || fail "Return did not close the warning"
  fi
  doc="$(wait_window '^Neues Dokument')" || fail "Ctrl+N opened no new-document window"
  press_in "$doc" Escape
  wait_gone '^Neues Dokument' || fail "Escape did not close the new-document window"

  # The settings' OK without passwords and without a keyring: no message.
  for round in 1 2; do
    xdotool mousemove --window "$main" 20 8 click 1   # the first menu
    sleep 0.5
    xdotool key Right Right Right                       # Extras
    sleep 0.3
    xdotool key Up Return                               # its last item, "Einstellungen"
    dialog="$(wait_window '^Einstellungen$')" || fail "round $round: the menu did not open the settings"
    sleep 1
    click_in "$dialog" 820 567                          # OK
    wait_gone '^Einstellungen$' || fail "round $round: OK did not close the settings"
    for _ in $(seq 1 15); do
      [ -n "$(find_window '^Fehler$')" ] && fail "round $round: OK without a password said: $(xdotool getwindowname "$(find_window '^Fehler$')")"
      sleep 0.1
    done
  done

  # Ctrl+Q in the main window, the download window still open.
  [ -n "$(find_window '^Download Dateien$')" ] || fail "the download window went away"
  xdotool mousemove --window "$main" 700 300 click 1
  sleep 0.5
  quit_with_ctrl_q "while the download window was open"
  exit 0
fi

need_tools xdotool xprop openbox
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "first start under openbox: the download window above the main window, the main window's shortcuts working while it is open, the settings' OK without passwords silent"
