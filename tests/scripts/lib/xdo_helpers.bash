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

# Starts the program on a fresh home (setting `pid`) and answers the first
# start's two questions as a user would: Return creates the missing
# database, space closes the introduction.
start_first_time() {
  "$ZOV" &
  pid=$!
  local id
  id="$(wait_window '^ZOV Datenbank$')" || fail "the missing-database question was not shown"
  press_in "$id" Return
  wait_gone '^ZOV Datenbank$' || fail "Return did not answer the database question"
  id="$(wait_window '^Einführung$')" || fail "the introduction was not shown"
  press_in "$id" space
  wait_gone '^Einführung$' || fail "the introduction's OK was not pushed from the keyboard"
}

# A click at (x, y) of a window's content.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# The tools a script needs; without one it stops before starting anything.
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
  done
}

# A fresh HOME and XDG_CONFIG_HOME in a temporary folder removed at exit, and
# Qt's offscreen platform off, so the program shows on the Xvfb display.
use_temporary_home() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  mkdir -p "$HOME"
  unset QT_QPA_PLATFORM
}

# A fresh Xvfb display: its number in `xvfb_display`, its process in
# `xvfb_pid`. The server picks a free display itself and writes its number
# to a file, so scripts started at the same moment never race for one
# display number; the display counts as started once a client can talk to
# it. `-noreset`: an X server otherwise starts over each time its last
# client goes (here between two xdotool calls, or between two starts of the
# program), and a client that connects meanwhile is refused ("could not
# connect to display"), most of all on a loaded machine. Three tries.
start_xvfb() {
  local numfile try
  for try in 1 2 3; do
    xvfb_display=""
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1440x900x24}" -nolisten tcp -noreset 3>"$numfile" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 1 200); do
      xvfb_display=$(head -n 1 "$numfile" 2>/dev/null)
      [ -n "$xvfb_display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    rm -f "$numfile"
    if [ -n "$xvfb_display" ]; then
      for _ in $(seq 1 100); do
        DISPLAY=":$xvfb_display" xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
      done
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null || true
  done
  return 1
}

# This script again, with the arguments given, inside a fresh Xvfb display.
under_xvfb() {
  local rc=0
  if ! start_xvfb; then
    echo "FAIL: Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=":$xvfb_display" bash "$0" "$@" || rc=$?
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null || true
  return "$rc"
}

# Ctrl+Q to the window with the focus ends the program with status 0; the
# argument says what came before, for the failure message.
quit_with_ctrl_q() {
  xdotool key --clearmodifiers ctrl+q
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program${1:+ $1}"
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc"
}

# A first start that makes the database, then, with the program closed, the
# client "Anna Berger" with today's invoice 5 of one row ("Muttern") and the
# invoices' numbering row put in with the sqlite3 shell, together with any
# further statements given as $1. Sets db to the database's path.
first_start_with_invoice() {
  start_first_time
  wait_window '^ZOV - ' >/dev/null || fail "the main window was not shown"
  sleep 1
  quit_with_ctrl_q "after the first start"

  db="$HOME/ZOV/ZOVDB.rsd"
  [ -f "$db" ] || fail "no database after the first start"
  local year month today
  year="$(date +%Y)"; month="$(date +%m)"; today="$(date +%d.%m.%Y)"
  sqlite3 "$db" "
    INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1');
    INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, Faellig)
      VALUES (1, '5', '1', 'Anna Berger', '$today', 'Rechnung', '$year', '$month', 0, '');
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
      VALUES (1, '1', '1', 'Muttern', '3', '1', '22', '3', '3.66');
    ${1:-}
    INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Rechnung', '5', 'True');" || fail "the invoice could not be put in"
}

# The X window tree as "id parent geometry" lines.
tree() {
  xwininfo -root -tree | awk '
    /^ +0x[0-9a-f]+ / {
      match($0, /^ +/); depth = RLENGTH; geom = ""
      for (i = NF; i > 0; i--) if ($i ~ /^[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+$/) { geom = $i; break }
      while (sp > 0 && stackd[sp] >= depth) sp--
      print $1, (sp > 0 ? stacki[sp] : "root"), geom
      sp++; stackd[sp] = depth; stacki[sp] = $1
    }'
}

# The children of window $2 in tree $1 whose geometry matches $3.
children_like() {
  awk -v p="$2" -v re="$3" '$2 "" == p "" && $3 ~ re { print $1 }' <<<"$1"
}

# True when window $1 is mapped and viewable.
viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
