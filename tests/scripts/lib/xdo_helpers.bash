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

# start_first_time, then the main window (`main`), given a second to settle.
first_start_to_main_window() {
  start_first_time
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown"
  sleep 1
}

# start_first_time where the introduction's OK offers the missing files (the
# download window): not now, Escape closes it. Then the main window (`main`),
# given a second to settle.
first_start_past_download_window() {
  start_first_time
  local download
  download="$(wait_window '^Download Dateien$')" || fail "the introduction did not open the download window"
  # A slow (sanitized, loaded) program may show the window before it takes
  # keys: Escape again while it stays.
  local try
  for try in 1 2 3; do
    press_in "$download" Escape
    wait_gone '^Download Dateien$' && break
    [ "$try" = 3 ] && fail "Escape did not close the download window"
  done
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown"
  sleep 1
}

# A first start with the program's --new-database (no questions asked): the
# main window is shown, and Ctrl+Q ends the program with status 0.
first_start_new_database() {
  "$ZOV" --new-database &
  pid=$!
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown on the first start"
  sleep 1
  press_in "$main" ctrl+q
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the first start"
  wait "$pid" || fail "the first start ended with an error status"
}

# Starts the program on the database there is (setting `pid`) and waits for
# its main window (`main`), given 1.5 s to settle; $1 is the failure message
# when no main window comes.
start_program() {
  "$ZOV" &
  pid=$!
  main="$(wait_window '^ZOV - ')" || fail "${1:-the main window was not shown}"
  sleep 1.5
}

# start_program, then the main window's id as the X tree names it (`xmain`)
# and the height of its menu bar (`menubar`), the y where the content starts:
# of the main window's children in the tree the tallest is the content, the
# menu bar is the other.
start_program_and_find_menu_bar() {
  start_program
  xmain="$(printf '0x%x' "$main")"
  menubar="$(tree | awk -v p="$xmain" '$2 "" == p "" { split($3, g, /[x+]/); if (g[2] > h) { h = g[2]; y = g[4] } } END { print y }')"
}

# The program mode $1 (the preference "Zovart") written into the preferences
# the first start left; outside the X display, so a failure ends the script.
set_program_mode() {
  prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
  [ -f "$prefs" ] || { echo "no preferences written by the first start"; exit 1; }
  perl -0pi -e "s{(<key>Zovart</key>\\s*<integer>)\\d+(</integer>)}{\${1}$1\$2}" "$prefs"
  grep -q "<integer>$1</integer>" "$prefs" || { echo "program mode not set"; exit 1; }
}

# The menu bar's menu $1 menus right of the first ("Left" for the last, empty
# for the first) of the main window, opened with a click on the first, then
# the keys given: Up from its top goes to its last items.
menu_item() {
  local move="$1"
  shift
  xdotool mousemove --window "$main" 20 8 click 1
  sleep 0.5
  if [ -n "$move" ]; then xdotool key $move; fi
  sleep 0.3
  xdotool key "$@"
}

# The tax-code window (`tax`) from "Extras" (the fourth menu) > "Steuernummer
# berechnen", the item above the last one, with the first name $1, the name
# $2 and the birth date $3 (eight digits) typed into it.
open_tax_window() {
  menu_item "Right Right Right" Up Up Return
  tax="$(wait_window '^Berechnung Steuernummer$')" || fail "the menu did not open the tax window"
  sleep 0.5
  click_in "$tax" 200 93
  xdotool type --delay 30 "$1"
  click_in "$tax" 200 124
  xdotool type --delay 30 "$2"
  click_in "$tax" 180 156
  xdotool key Home
  xdotool type --delay 30 "$3"
}

# In the municipality picker, whose search field has the focus: $1 typed and
# completed, Return searches, a second Return takes it and closes the picker;
# $2 is the failure message when it stays.
take_municipality() {
  xdotool type --delay 60 "$1"
  sleep 1   # the completion follows the typing on a timer, as a user sees it
  xdotool key Return
  sleep 0.3
  xdotool key Return
  wait_gone '^Gemeindeauswahl$' || fail "$2"
}

# Keys to whatever has the focus, with a pause for the program.
keys() {
  xdotool key --clearmodifiers "$@"
  sleep 0.4
}
typed() {
  xdotool type --delay 60 "$1"
  sleep 0.3
}

# On the express delivery note's page with the focus in the vehicle field:
# the vehicle $1 typed, no article code, the fuel $2 looked up by its name,
# the amount $3 typed; Return through the computed quantity, the rate and the
# price as they are, and Return in the quantity field saves.
type_express_note_and_save() {
  typed "$1"
  keys Return                  # to the article code
  keys Return                  # no code: to the article name
  typed "$2"
  keys Return                  # looked up: price and rate, focus on the amount
  typed "$3"
  keys Return                  # the amount; the quantity computed
  keys Return                  # the rate as it is
  keys Return                  # the price as it is: focus on the quantity
  keys Return                  # save
}

# The invoice in the record list's first row opened and a click on its first
# row's quantity; Down below its last row adds a row, Left opens the new
# row's article cell.
open_new_row_article_cell() {
  click_in "$main" 260 75      # the invoice's row in the record list
  sleep 0.5
  click_in "$main" 935 305     # its row's quantity
  sleep 0.3
  xdotool key Down             # below the last row: a new row, its quantity open
  sleep 0.3
  xdotool key Left             # its article cell
  sleep 0.5
}

# The report layouts the download window lists, each a stand-in of two
# lines that reads as a layout (its report section and name),
# in the loopback server's folder $1.
serve_report_layouts() {
  mkdir -p "$1/files/updates/ZOV/reports"
  for f in DDTnoPrice Doc Invoice1 Invoicegreen Invoicered Invoicemodern Invoicestile Invoicesimple Invoiceeco \
           Invoiceforddt Invoiceforddtsimple Invoiceforddts ReportList Angebot3 Angebot Angebot2 InvoiceLand \
           Invoiceforddtland; do
    # A layout the program keeps: its first line is the report section.
    printf '[report]\r\nname=%s\r\n' "$f" >"$1/files/updates/ZOV/reports/$f.kdf"
  done
}

# The address $1 as the download and the update server in the preferences,
# written before the program first starts.
name_download_server() {
  mkdir -p "$XDG_CONFIG_HOME/zov"
  python3 - "$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist" "$1" <<'PY'
import plistlib, sys
with open(sys.argv[1], "wb") as f:
    plistlib.dump({"DownloadServerURL": sys.argv[2], "UpdateServerURL": sys.argv[2]}, f)
PY
}

# The plain message box, which carries the program's name as its title: a
# top-level window (with native child windows a window's controls carry that
# name too).
# One listing of the root's children names the candidates; only those are
# asked whether they are shown (asking every window of the display took a
# process per window and call, minutes of a script under load).
message_box() {
  local w
  for w in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ && $2 == "\"zov\":" { print $1 }'); do
    viewable "$w" || continue
    echo "$(( w ))"
    return 0
  done
  return 1
}

# The plain message box must come within 10 s ($1 is the failure message);
# Return answers it, and it is given 5 s to go.
answer_message_box() {
  local told=""
  for _ in $(seq 1 100); do told="$(message_box)" && break; sleep 0.1; done
  [ -n "$told" ] || fail "$1"
  press_in "$told" Return
  for _ in $(seq 1 50); do message_box >/dev/null || break; sleep 0.1; done
}

# A private D-Bus session bus (`buspid`, in DBUS_SESSION_BUS_ADDRESS, its
# runtime folder in $work) with an unlocked GNOME Keyring on it
# (`keyringpid`), ready once the keyring answers. Both are children of this
# script that end with it, even when it is killed (setpriv --pdeathsig).
start_session_bus_with_keyring() {
  export XDG_RUNTIME_DIR="$work/run"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  setpriv --pdeathsig TERM dbus-daemon --session --nofork --print-address=1 >"$work/bus" &
  buspid=$!
  for _ in $(seq 1 100); do [ -s "$work/bus" ] && break; sleep 0.1; done
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$work/bus")"
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no private session bus"
  printf 'test' | setpriv --pdeathsig TERM gnome-keyring-daemon --foreground --unlock --components=secrets \
    >/dev/null 2>&1 &
  keyringpid=$!
  for _ in $(seq 1 50); do secret-tool search --all service nothing >/dev/null 2>&1 && break; sleep 0.1; done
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

# A first start that makes the database (its path in `db`), ended with Ctrl+Q.
first_start_and_quit() {
  first_start_to_main_window
  quit_with_ctrl_q "after the first start"
  db="$HOME/ZOV/ZOVDB.rsd"
  [ -f "$db" ] || fail "no database after the first start"
}

# The SQL that puts in the client "Anna Berger" (ID 1) and her invoice 5 (ID
# 1) dated today, unpaid and with no due date; its rows are the caller's.
anna_bergers_invoice_sql() {
  local year month today
  year="$(date +%Y)"; month="$(date +%m)"; today="$(date +%d.%m.%Y)"
  printf '%s\n' "INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1');
    INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, Faellig)
      VALUES (1, '5', '1', 'Anna Berger', '$today', 'Rechnung', '$year', '$month', 0, '');"
}

# A first start that makes the database, then, with the program closed, the
# client "Anna Berger" with today's invoice 5 of one row ("Muttern") and the
# invoices' numbering row put in with the sqlite3 shell, together with any
# further statements given as $1. Sets db to the database's path.
first_start_with_invoice() {
  first_start_and_quit
  sqlite3 "$db" "$(anna_bergers_invoice_sql)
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

# The view panel's window in tree $1: the view in the main window's content
# (the main window's tallest child; the menu bar is the other) and the panel
# in the view, as the forms place them. Empty when there is none.
view_panel() {
  local content view
  content="$(awk -v p="$xmain" '$2 "" == p "" { split($3, g, /[x+]/); print g[2], $1 }' <<<"$1" | sort -n | tail -1 | cut -d' ' -f2)"
  view="$(children_like "$1" "$content" '\+235\+0$' | head -1)"
  children_like "$1" "$view" '\+239\+72$' | head -1
}

# The viewable child of the view panel whose geometry matches $1.
panel_child() {
  local t panel id
  t="$(tree)"
  panel="$(view_panel "$t")"
  [ -n "$panel" ] || return 1
  for id in $(children_like "$t" "$panel" "$1"); do
    if viewable "$id"; then echo "$id"; return 0; fi
  done
  return 1
}

# True when window $1 is mapped and viewable.
viewable() {
  xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}

# Pixel counts over the part ($2 $3 $4 $5: left top width height) of window $1:
# "white dark grey checksum" - white pixels (the page), dark ones (printed
# text), those of the page area's grey (133, 128, 122) and a checksum of
# every pixel, to tell two pictures apart.
window_pixels() {
  xwd -silent -id "$1" | python3 -c '
import hashlib, struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
size, width, height, bpp, bpl, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
off = size + ncolors * 12
step = bpp // 8
l, t, w, hh = map(int, sys.argv[1:5])
white = dark = grey = 0
sha = hashlib.sha1()
for y in range(t, min(t + hh, height)):
  row = off + y * bpl
  line = d[row + l * step:row + min(l + w, width) * step]
  sha.update(line)
  for p in range(0, len(line), step):
    b, g, r = line[p], line[p + 1], line[p + 2]
    if r > 245 and g > 245 and b > 245: white += 1
    elif r < 90 and g < 90 and b < 90: dark += 1
    elif abs(r - 133) < 6 and abs(g - 128) < 6 and abs(b - 122) < 6: grey += 1
print(white, dark, grey, sha.hexdigest()[:12])' "$2" "$3" "$4" "$5"
}

# In the main window (`main`, `menubar` from start_program_and_find_menu_bar):
# the section "Kunden - Personen" (row 11 of the list in the default mode),
# then the first client of the record list.
show_first_client() {
  click_in "$main" 100 $((menubar + 40 + 25 * 11 + 12))
  sleep 0.5
  click_in "$main" $((235 + 100)) $((menubar + 40 + 20))
  sleep 0.5
}

# The pixels of window $1 in the colour $2 $3 $4 (each within 2).
colour_count() {
  xwd -silent -id "$1" | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
size, width, height, bpp, bpl, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
off = size + ncolors * 12
step = bpp // 8
r0, g0, b0 = map(int, sys.argv[1:4])
n = 0
for y in range(height):
  line = d[off + y * bpl:off + y * bpl + width * step]
  for p in range(0, len(line), step):
    b, g, r = line[p], line[p + 1], line[p + 2]
    if abs(r - r0) <= 2 and abs(g - g0) <= 2 and abs(b - b0) <= 2: n += 1
print(n)' "$2" "$3" "$4"
}

# Waits up to 60 s for the viewable child of the view panel whose geometry
# matches $1 and echoes it.
wait_panel_child() {
  local id=""
  for _ in $(seq 1 300); do
    id="$(panel_child "$1")" && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Waits up to 60 s for the query $1 on the database `db` to answer $2.
wait_query() {
  local got=""
  for _ in $(seq 1 300); do
    got="$(sqlite3 "$db" "$1" 2>/dev/null || true)"
    [ "$got" = "$2" ] && return 0
    sleep 0.2
  done
  fail "waited in vain for '$1' to give '$2' (it gave '$got')"
}

# On the page "--> Rechnung": the selection colour's pixels in the notes'
# list (found anew each time: the list may make its window again when it is
# filled); -1 while it is not found.
notes_selection_pixels() {
  local id
  id="$(panel_child '\+20\+170$')" || { echo -1; return 0; }
  colour_count "$id" 238 226 221 2>/dev/null || echo -1
}
# Waits up to 60 s for the test $1 on those pixels (`$n`); $2 names what
# was waited for.
wait_notes_selection() {
  for _ in $(seq 1 300); do
    n="$(notes_selection_pixels)"
    eval "$1" && return 0
    sleep 0.2
  done
  fail "waited in vain for $2 (selection-colour pixels: $n)"
}
