#!/usr/bin/env bash
# A new user's first start under a real X server (Xvfb, no window manager),
# driven with real key presses and clicks through the XTest extension
# (xdotool): Return answers the missing-database question, Return presses
# the introduction's OK (its default button); the main window is fully on the
# screen with its menu bar, and a click on the bar opens a menu; Ctrl+N says
# that there are no clients yet, in a notice of one button that Escape
# closes, then opens the new-document window and Escape closes it; Ctrl+Q
# ends the program with status 0 and the preferences written.
set -euo pipefail
ZOV="$1"
SCREEN_W=1440
SCREEN_H=900

source "$(dirname "$0")/lib/xdo_helpers.bash"

# Geometry of a top-level window: "x y width height" on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
    /^ +Width:/{w=$2} /^ +Height:/{h=$2} END{print x, y, w, h}'
}

if [ "${2:-}" = "--inside-x" ]; then
  start_first_time Return

  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown"
  settle "the window 'ZOV - ' was shown"
  read -r x y w h <<<"$(geometry "$main")"
  echo "main window at $x,$y size ${w}x$h"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "the main window starts above or left of the screen ($x,$y)"
  [ $((x + w)) -le $SCREEN_W ] && [ $((y + h)) -le $SCREEN_H ] || fail "the main window reaches past the screen"
  # The native window holds the menu bar above the content: a click on the
  # bar's first title opens its menu, a new window of the program.
  before="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)"
  xdotool mousemove --window "$main" 20 8 click 1
  opened=0
  for _ in $(rounds 0.1); do
    now="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l)"
    [ "$now" -gt "$before" ] && { opened=1; break; }
    sleep 0.1
  done
  [ "$opened" -eq 1 ] || fail "a click on the menu bar opened no menu"
  xdotool key Escape
  settle "the keys Escape"

  press_in "$main" ctrl+n
  # A database without clients first says so; Escape closes the notice.
  warn="$(wait_window '^Achtung!$')" || fail "Ctrl+N did not say that there are no clients"
  press_in "$warn" Escape
  wait_gone '^Achtung!$' || fail "Escape did not close the notice of one button"
  doc="$(wait_window '^Neues Dokument')" || fail "Ctrl+N opened no new-document window"
  press_in "$doc" Escape
  wait_gone '^Neues Dokument' || fail "Escape did not close the new-document window"

  press_in "$main" ctrl+q
  rc=0
  for _ in $(rounds 0.1); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { echo "zov ended with status $rc"; exit 1; }
  exit 0
fi

use_temporary_home
XVFB_SCREEN="${SCREEN_W}x${SCREEN_H}x24" under_xvfb "$ZOV" --inside-x
prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
[ -f "$prefs" ] || { echo "preferences not written"; exit 1; }
grep -q "ZOV - " "$prefs" || { echo "the main window's place is not in the preferences"; exit 1; }
[ -f "$HOME/ZOV/ZOVDB.rsd" ] || { echo "database not created"; exit 1; }
echo "first start answered from the keyboard (Return in the introduction), menus reachable, Escape closed a notice, Ctrl+N, Escape and Ctrl+Q work under Xvfb"
