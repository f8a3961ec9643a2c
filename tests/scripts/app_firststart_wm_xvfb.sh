#!/usr/bin/env bash
# A new user's first start under a window manager (openbox on Xvfb), driven
# with real keys and clicks (xdotool): after the database question and the
# introduction, the download window the introduction announces stands above
# the main window (the window manager's stacking order), taken by it once and
# still above after a click in the main window; while it is open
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
  # Its debug output says which windows it took and let go of.
  wm_log="$HOME/openbox.log"
  openbox --debug >"$wm_log" 2>&1 &
  wm=$!
  trap 'kill "$wm" 2>/dev/null || true' EXIT
  wm_running() { [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]; }
  poll wm_running || fail "openbox did not start"

  start_first_time
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown"
  download="$(wait_window '^Download Dateien$')" ||
    fail "the introduction's OK showed no download window (openbox $(kill -0 "$wm" 2>/dev/null && echo running || echo gone); $(for w in $(xdotool search --name '^Download Dateien$' 2>/dev/null); do xwininfo -id "$w" | grep 'Map State'; xprop -id "$w" WM_STATE WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE; done | tr '\n' ' '))"
  # Both windows managed (in the window manager's list) and the program
  # settled.
  managed() { [ "$(stack_index "$main")" -ge 0 ] && [ "$(stack_index "$download")" -ge 0 ]; }
  poll managed || fail "the window manager did not take both windows (main $(stack_index "$main"), download $(stack_index "$download"))"
  settle "the download window was shown"
  m="$(stack_index "$main")"; d="$(stack_index "$download")"
  echo "stacking: main $m, download $d"
  [ "$m" -ge 0 ] && [ "$d" -gt "$m" ] || fail "the download window is not above the main window (main $m, download $d)"
  # Shown before the main window, it was made the main window's transient
  # where it stood: the window manager took it once and never let it go (a
  # window unmapped and mapped again at once can be lost by a window manager
  # still taking the first map).
  taken="$(grep -c "Managed window $(printf '0x%x' "$download") " "$wm_log" || true)"
  released="$(grep -c "Unmanaging window: $(printf '0x%x' "$download") " "$wm_log" || true)"
  [ "$taken" -eq 1 ] && [ "$released" -eq 0 ] ||
    fail "the window manager took the download window $taken times and let go of it $released times"

  # The window manager may have placed the download window over the main
  # window's menu bar (it stays above the main window): moved off it, as a
  # user would before clicking the menu.
  xdotool windowmove "$download" 300 250
  download_moved() { xwininfo -id "$download" | awk '/Absolute upper-left Y:/ { exit !($4 >= 250) }'; }
  poll download_moved || fail "the window manager did not move the download window off the menu bar"
  settle "the download window was moved"

  # A shortcut of the main window from the download window: Ctrl+N.
  xdotool mousemove --window "$download" 400 20 click 1
  download_active() { [ "$(( $(active) ))" -eq "$download" ]; }
  poll download_active || fail "a click did not activate the download window"
  settle "a click on the download window"
  xdotool key --clearmodifiers ctrl+n
  new_document_path() { find_window '^Achtung!$' >/dev/null || find_window '^Neues Dokument' >/dev/null; }
  poll new_document_path || fail "Ctrl+N in the download window reached no shortcut of the main window"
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
    echo "round $round"
    menu_item "Right Right Right" Up Return             # Extras, its last item, "Einstellungen"
    dialog="$(wait_window '^Einstellungen$')" || fail "round $round: the menu did not open the settings"
    settle "round $round: the settings were shown"
    click_in "$dialog" 820 567                          # OK
    wait_gone '^Einstellungen$' || fail "round $round: OK did not close the settings"
    # The program done with OK: a message it had to say is shown by now.
    settle "round $round: OK in the settings"
    [ -z "$(find_window '^Fehler$')" ] || fail "round $round: OK without a password said: $(xdotool getwindowname "$(find_window '^Fehler$')")"
  done

  # Ctrl+Q in the main window, the download window still open.
  [ -n "$(find_window '^Download Dateien$')" ] || fail "the download window went away"
  click_in "$main" 700 300
  # The main window raised by the click: the download window floats above it.
  download_above() { [ "$(stack_index "$download")" -gt "$(stack_index "$main")" ]; }
  poll download_above || fail "a click in the main window put it above the download window (main $(stack_index "$main"), download $(stack_index "$download"))"
  quit_with_ctrl_q "while the download window was open"
  exit 0
fi

need_tools xdotool xprop openbox
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "first start under openbox: the download window above the main window, the main window's shortcuts working while it is open, the settings' OK without passwords silent"
