# Shared by the whole-program scripts that drive the real program under Xvfb
# with xdotool (sourced, not a test of its own). The script sets `pid` to the
# program's process once it has started it.

fail() {
  echo "$*"
  xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | head -20 || true
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  exit 1
}

# The id of the shown top-level window whose title matches the pattern.
find_window() {
  xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1
}

wait_window() {
  local id=""
  for _ in $(seq 1 150); do
    id="$(find_window "$1")"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

wait_gone() {
  for _ in $(seq 1 100); do
    [ -z "$(find_window "$1")" ] && return 0
    sleep 0.1
  done
  return 1
}

# Keys go to the window that has the input focus; without a window manager
# the program gives it to the window it shows, the pointer is put there too.
press_in() {
  local id="$1"
  shift
  xdotool mousemove --window "$id" 20 40
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  sleep 0.3
  xdotool key --clearmodifiers "$@"
}

# A click at (x, y) of a window's content.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
