# Shared by the whole-program scripts that drive the real program under Xvfb
# with xdotool (sourced, not a test of its own). The script sets `pid` to the
# program's process once it has started it.
#
# Every step waits for what it then checks (a window shown, a menu open, a
# page drawn anew, a file written, the program done with the keys sent to
# it) up to one deadline, `wait_seconds`: long enough for the sanitized
# program on a loaded machine. The suite sets ZOV_WAIT_SECONDS (larger under
# the sanitizers); by hand it is a minute.
wait_seconds="${ZOV_WAIT_SECONDS:-60}"

# The day the script started, read once: its phases (run again under Xvfb)
# take it from the environment. The dates the script puts in and expects of
# them are of this day (script_date); a date the program took as today is
# checked against this day and against the day now (is_today), so that a run
# across midnight passes too.
export ZOV_SCRIPT_DAY="${ZOV_SCRIPT_DAY:-$(date +%F)}"
# The script's day (moved by $2, a relative item of date(1) such as
# "+30 days") in the date(1) format $1.
script_date() { date -d "$ZOV_SCRIPT_DAY ${2:-}" +"$1"; }
# Whether $2 is, in the date(1) format $1, today's date (moved by $3) as the
# program took it: that of the script's day or of the day now.
is_today() {
  local day
  for day in "$ZOV_SCRIPT_DAY" "$(date +%F)"; do
    [ "$2" = "$(date -d "$day ${3:-}" +"$1")" ] && return 0
  done
  return 1
}

# The failure message (to the error output: a failure inside a command
# substitution is seen too), the shown windows, and the program ended.
fail() {
  echo "$*" >&2
  xwininfo -root -tree 2>/dev/null | grep -E '^ +0x[0-9a-f]+ "' | head -20 >&2 || true
  if [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; then
    # Its last words before the X server goes.
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  exit 1
}

# A command that fails where the script does not expect it (set -e) ends the
# script through `fail`, naming the command and its line, instead of quietly
# (the program then lost its X server and said only that).
set -o errtrace
on_unexpected_error() {
  local rc=$? line="${BASH_LINENO[0]}" cmd="$BASH_COMMAND"
  # Command substitutions run without set -e: their failures are the caller's.
  [[ $- == *e* ]] || return 0
  trap - ERR
  fail "FAIL: '$cmd' (line $line of $(basename "$0")) failed with status $rc"
}
trap on_unexpected_error ERR

# True as soon as the command $@ succeeds, tried every 0.1 s up to the
# deadline; false when it never did.
poll() {
  local end=$((SECONDS + wait_seconds))
  while :; do
    "$@" && return 0
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# The rounds of a polling loop that sleeps $1 seconds a round, for the
# deadline: `for _ in $(rounds 0.1); do ... && break; sleep 0.1; done`.
rounds() {
  seq 1 "$(awk -v w="$wait_seconds" -v s="$1" 'BEGIN { print int(w / s) + 1 }')"
}

# poll, or the script fails naming what it waited for ($1).
wait_for() {
  local what="$1"
  shift
  poll "$@" || fail "waited ${wait_seconds} s in vain for $what"
}

# The id of the shown top-level window whose title matches the pattern
# (false when there is none).
find_window() {
  local ids
  ids="$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" || return 1
  [ -n "$ids" ] || return 1
  echo "${ids%%$'\n'*}"
}

# Up to the deadline for a shown window whose title matches $1; echoes it.
wait_window() {
  local end=$((SECONDS + wait_seconds)) id
  while :; do
    id="$(find_window "$1")" && { echo "$id"; return 0; }
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

no_window() { ! find_window "$1" >/dev/null; }
# Up to the deadline for no shown window's title to match $1.
wait_gone() {
  poll no_window "$1"
}

# True when the program ($pid) has taken everything sent to it and done with
# it for now: each of its threads sleeps and none of its sockets holds unread
# data (the keys and clicks the X server passed on among them). Keys, clicks
# and the program's answers to them (repainting included) go in order, so a
# program found idle twice in a row has handled all that came before.
program_idle() {
  local stat state
  for stat in /proc/"$pid"/task/*/stat; do
    state="$(sed 's/^.*) //' "$stat" 2>/dev/null | cut -d' ' -f1)" || return 1
    [ "$state" = S ] || [ "$state" = I ] || return 1
  done
  ! ss -xpH 2>/dev/null | awk -v p="pid=$pid," 'index($0, p) && $3 > 0 { busy = 1 } END { exit !busy }'
}
program_idle_twice() {
  program_idle && sleep 0.05 && program_idle
}
# Waits until the program has handled what it was sent ($1, if given, says
# what, for the failure message).
settle() {
  [ -n "${pid:-}" ] || return 0
  kill -0 "$pid" 2>/dev/null || fail "the program ended${1:+ after $1}"
  poll program_idle_twice || fail "the program was still busy ${wait_seconds} s${1:+ after $1}"
}

# The program's shown top-level popups (menus, the lists of combo boxes and
# completions: windows it places itself, over the others; not a window
# manager's own).
popups() {
  local w
  for w in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x[0-9a-f]+ .*\("zov" "zov"\)/ { print $1 }'); do
    xwininfo -id "$w" 2>/dev/null | awk '/Map State: IsViewable/ { v = 1 } /Override Redirect State: yes/ { o = 1 } END { exit !(v && o) }' \
      && echo "$w"
  done
  return 0
}
# The shown popup, the last one opened when there are several (the
# argument, when given, a popup that does not count: the one just left).
popup_shown() {
  local w
  w="$(popups | grep -vx -- "${1:-none}" | tail -1)"
  [ -n "$w" ] && echo "$w"
}
# Up to the deadline for a popup other than $2 to show; $1 names it.
wait_popup() {
  local end=$((SECONDS + wait_seconds)) w
  while :; do
    w="$(popup_shown "${2:-}")" && { echo "$w"; return 0; }
    [ "$SECONDS" -ge "$end" ] && fail "waited ${wait_seconds} s in vain for $1 (shown popups: $(popups | tr '\n' ' '); the focus on $(xdotool getwindowfocus -f 2>/dev/null | xargs printf '0x%x' 2>/dev/null))"
    sleep 0.1
  done
}
no_popup() { [ -z "$(popups)" ]; }

# True when the input focus is on window $1 or one of its windows.
focus_in() {
  local f
  f="$(xdotool getwindowfocus -f 2>/dev/null)" || return 1
  [ "$((f))" -eq "$(($1))" ] && return 0
  xwininfo -id "$1" -tree 2>/dev/null | grep -qiE "^ +$(printf '0x%x' "$f") "
}

# Keys go to the window that has the input focus; without a window manager
# the program gives it to the window it shows, the pointer is put there too.
# The keys go once the focus is there and the program has taken it in.
press_in() {
  local id="$1"
  shift
  xdotool mousemove --window "$id" 20 40
  focus_window "$id"
  xdotool key --clearmodifiers "$@"
}

# Starts the program on a fresh home (setting `pid`) and answers the first
# start's two questions as a user would: Return creates the missing
# database, the key $1 (space when not given) closes the introduction.
start_first_time() {
  local key="${1:-space}" id
  "$ZOV" &
  pid=$!
  id="$(wait_window '^ZOV Datenbank$')" || fail "the missing-database question was not shown"
  press_in "$id" Return
  wait_gone '^ZOV Datenbank$' || fail "Return did not answer the database question"
  id="$(wait_window '^Einführung$')" || fail "the introduction was not shown"
  press_in "$id" "$key"
  wait_gone '^Einführung$' || fail "$key did not press the introduction's OK"
}

# start_first_time, then the main window (`main`), once the program has
# settled.
first_start_to_main_window() {
  start_first_time
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown"
  settle "the main window was shown"
}

# start_first_time where the introduction's OK offers the missing files (the
# download window): not now, Escape closes it. Then the main window (`main`),
# once the program has settled.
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
  settle "the main window was shown"
}

# A first start with the program's --new-database (no questions asked): the
# main window is shown, and Ctrl+Q ends the program with status 0.
first_start_new_database() {
  "$ZOV" --new-database &
  pid=$!
  main="$(wait_window '^ZOV - ')" || fail "the main window was not shown on the first start"
  press_in "$main" ctrl+q
  poll program_ended || fail "Ctrl+Q did not end the first start"
  wait "$pid" || fail "the first start ended with an error status"
}

# True once the program ($pid) has ended.
program_ended() { ! kill -0 "$pid" 2>/dev/null; }

# Starts the program on the database there is (setting `pid`) and waits for
# its main window (`main`) and for the program to settle; $1 is the failure
# message when no main window comes.
start_program() {
  "$ZOV" &
  pid=$!
  main="$(wait_window '^ZOV - ')" || fail "${1:-the main window was not shown}"
  settle "the main window was shown"
}

# start_program (its failure message $1), then the main window's id as the X tree names it (`xmain`)
# and the height of its menu bar (`menubar`), the y where the content starts:
# of the main window's children in the tree the tallest is the content, the
# menu bar is the other.
start_program_and_find_menu_bar() {
  start_program "$@"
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

# True when a window manager runs on the display.
window_manager_runs() {
  [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)" == *"window id"* ]]
}
# True when the window manager names window $1 the active one.
window_active() {
  local a
  a="$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed 's/.*# //')"
  [[ "$a" == 0x* ]] && [ "$((a))" -eq "$(($1))" ]
}
# Window $1 gets the focus: from the window manager when one runs (it
# stacks and activates the windows), else directly; the program settled.
# Asked again while it is elsewhere: a program still showing its windows
# may give the focus to another one of them after the first ask.
focus_window() {
  poll take_focus "$1" || fail "the focus did not go to the window $1 (it is on $(xdotool getwindowfocus -f 2>/dev/null | xargs printf '0x%x' 2>/dev/null))"
  settle "the focus went to the window $1"
  poll take_focus "$1" || fail "the focus left the window $1 (it is on $(xdotool getwindowfocus -f 2>/dev/null | xargs printf '0x%x' 2>/dev/null))"
}
take_focus() {
  if window_manager_runs; then
    window_active "$1" && focus_in "$1" && return 0
    xdotool windowactivate "$1" 2>/dev/null || true
  else
    focus_in "$1" && return 0
    xdotool windowfocus "$1" 2>/dev/null || true
  fi
  sleep 0.05
  if window_manager_runs; then window_active "$1" && focus_in "$1"; else focus_in "$1"; fi
}

# The menu bar's first menu of window $1 (default the main window) opened
# with a click on it; echoes the menu's popup. The window has the focus
# first (the menu's keys go where the focus is). A click the program took
# without a menu to show for it (a window manager's focus change closes a
# menu that has just opened) is made again.
open_first_menu() {
  local w="${1:-$main}" m end=$((SECONDS + wait_seconds))
  while :; do
    focus_window "$w"
    xdotool mousemove --window "$w" 20 8 click 1
    settle "a click on the menu bar"
    m="$(popup_shown)" && { echo "$m"; return 0; }
    [ "$SECONDS" -ge "$end" ] && fail "waited ${wait_seconds} s in vain for the first menu opened by a click on the menu bar (the focus on $(xdotool getwindowfocus -f 2>/dev/null | xargs printf '0x%x' 2>/dev/null))"
  done
}
# From the open menu $1, the keys $2 (Left or Right, one key a menu): each
# opens the next menu; echoes the last one's popup.
move_menu() {
  local menu="$1" key
  for key in $2; do
    xdotool key "$key"
    menu="$(wait_popup "the menu after $key" "$menu")" || exit 1
  done
  echo "$menu"
}
# The menu bar's menu $1 menus right of the first ("Left" for the last, empty
# for the first) of the main window, opened with a click on the first, then
# the keys given: Up from its top goes to its last items.
menu_item() {
  local move="$1" menu
  shift
  menu="$(open_first_menu)" || exit 1
  menu="$(move_menu "$menu" "$move")" || exit 1
  settle "the menu was opened"
  xdotool key "$@"
}

# The tax-code window (`tax`) from "Extras" (the fourth menu) > "Steuernummer
# berechnen", the item above the last one, with the first name $1, the name
# $2 and the birth date $3 (eight digits) typed into it.
open_tax_window() {
  menu_item "Right Right Right" Up Up Return
  tax="$(wait_window '^Berechnung Steuernummer$')" || fail "the menu did not open the tax window"
  settle "the tax window was shown"
  click_in "$tax" 200 93
  typed "$1"
  click_in "$tax" 200 124
  typed "$2"
  click_in "$tax" 180 156
  keys Home
  typed "$3"
}

# In the municipality picker, whose search field has the focus: once the
# picker has read its municipalities, $1 typed and completed in the field,
# Return searches, a second Return takes it and closes the picker; $2 is the
# failure message when it stays.
take_municipality() {
  settle "the municipality picker was shown"
  typed "$1"
  keys Return
  keys Return
  wait_gone '^Gemeindeauswahl$' || fail "$2"
}

# Keys to whatever has the focus, once the program has handled them.
keys() {
  xdotool key --clearmodifiers "$@"
  settle "the keys $*"
}
# Text typed into whatever has the focus, once the program has handled it.
typed() {
  xdotool type --delay 30 -- "$1"
  settle "typing '$1'"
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
  click_in "$main" 935 305     # its row's quantity
  keys Down                    # below the last row: a new row, its quantity open
  keys Left                    # its article cell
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

# The plain message box, which carries the program's name "ZOV" as its
# title: a top-level window (untitled windows, and the native child windows
# of a window's controls, carry the window class "zov" instead).
# One listing of the root's children names the candidates; only those are
# asked whether they are shown (asking every window of the display took a
# process per window and call, minutes of a script under load).
message_box() {
  local w
  for w in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ && $2 == "\"ZOV\":" { print $1 }'); do
    viewable "$w" || continue
    echo "$(( w ))"
    return 0
  done
  return 1
}

no_message_box() { ! message_box >/dev/null; }
# Up to the deadline for the plain message box; echoes it.
wait_message_box() {
  local end=$((SECONDS + wait_seconds)) told
  while :; do
    told="$(message_box)" && { echo "$told"; return 0; }
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}
# The plain message box must come ($1 is the failure message); Return
# answers it, and it goes.
answer_message_box() {
  local told
  told="$(wait_message_box)" || fail "$1"
  press_in "$told" Return
  poll no_message_box || fail "Return did not close the message box ($1)"
}

# The text of the field at $2, $3 of window $1: selected and copied with the
# keys, read back once the program has handled them. The clipboard holds a
# stand-in first, "nothing copied", which an empty field leaves there.
field_text() {
  printf 'nothing copied' | xclip -selection clipboard -i >/dev/null 2>&1
  click_in "$1" "$2" "$3"
  keys ctrl+a ctrl+c
  xclip -o -selection clipboard 2>/dev/null || true
}

# A test CA and a server certificate for 127.0.0.1 signed by it, made by
# openssl in the folder $1 (`ca`): ca.pem, server.pem and server.key.
make_test_ca() {
  ca="$1"
  mkdir -p "$ca"
  echo "subjectAltName=IP:127.0.0.1" >"$ca/ext.cnf"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout "$ca/ca.key" -out "$ca/ca.pem" -days 2 \
    -subj "/CN=ZOV Test CA" >/dev/null 2>&1 || fail "openssl: no CA"
  openssl req -newkey rsa:2048 -nodes -keyout "$ca/server.key" -out "$ca/server.csr" -subj "/CN=127.0.0.1" \
    >/dev/null 2>&1 || fail "openssl: no request"
  openssl x509 -req -in "$ca/server.csr" -CA "$ca/ca.pem" -CAkey "$ca/ca.key" -CAcreateserial \
    -out "$ca/server.pem" -days 2 -extfile "$ca/ext.cnf" >/dev/null 2>&1 || fail "openssl: no certificate"
}

# The loopback POP3 server (tests/support/pop3_server.py) on the folder
# `srv`, whose "mail" folder holds its messages: the account $1 with the
# password $2, the further options as given ("--stls CERT KEY" ...). It ends
# with the script; its process is `srvpid`, its port `port`.
start_pop3_server() {
  mkdir -p "$srv/mail"
  setpriv --pdeathsig TERM python3 "$SRC/tests/support/pop3_server.py" "$srv" "$@" >"$srv.log" 2>&1 &
  srvpid=$!
  for _ in $(rounds 0.1); do [ -s "$srv/port" ] && break; sleep 0.1; done
  port="$(cat "$srv/port" 2>/dev/null)" || fail "the POP3 server did not start: $(cat "$srv.log")"
}
# Whether the POP3 server's log ("<connection> <command>" lines) has the
# line $1; wait_logged waits for it, showing the log when it does not come.
logged() { grep -qx "$1" "$srv/commands.log" 2>/dev/null; }
wait_logged() {
  for _ in $(rounds 0.1); do logged "$1" && return 0; sleep 0.1; done
  echo "--- server log:"; cat "$srv/commands.log" 2>/dev/null || true
  return 1
}

# The composer's window ($1, a title pattern) opened by Ctrl+M ("PDF in Mail
# versenden") in the main window; a "being prepared" message is answered
# with Return and the key given again. A message box of the composer's own:
# with $3 "warning" its warning that the server data are missing, answered
# with Return; with $3 "fault" a failure (server data are set); else not
# looked for. Its menu bar's height in `cbar` (content height $2).
open_composer_with_ctrl_m() {
  local told
  composer=""
  for _ in 1 2 3 4 5; do
    press_in "$main" ctrl+m
    settle "Ctrl+M"
    for _ in $(rounds 0.1); do
      composer="$(find_window "$1")" || true
      [ -n "$composer" ] && break
      case "${3:-}" in
        warning)
          if told="$(message_box)"; then
            echo "the composer says the server data are missing"
            press_in "$told" Return
            continue
          fi ;;
        fault)
          if message_box >/dev/null; then fail "the composer $1 said something on opening (server data are set)"; fi ;;
      esac
      told="$(find_window '^PDF in Mail versenden$')" || true
      if [ -n "$told" ]; then
        echo "the report is being prepared: pressed again"
        press_in "$told" Return
        wait_gone '^PDF in Mail versenden$' || fail "Return did not answer the message"
        break
      fi
      sleep 0.1
    done
    [ -n "$composer" ] && break
    settle "the message was answered"
  done
  [ -n "$composer" ] || fail "'PDF in Mail versenden' did not open the composer $1"
  settle "the composer $1 was shown"
  # (Its warning would have come before the window showed.)
  [ "${3:-}" != fault ] || ! message_box >/dev/null || fail "a message box came up with the composer $1"
  cbar=$(( $(xwininfo -id "$composer" | awk '/Height:/ { print $2 }') - $2 ))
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
  poll test -s "$work/bus" || true
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$work/bus")"
  [ -n "$DBUS_SESSION_BUS_ADDRESS" ] || fail "no private session bus"
  printf 'test' | setpriv --pdeathsig TERM gnome-keyring-daemon --foreground --unlock --components=secrets \
    >/dev/null 2>&1 &
  keyringpid=$!
  poll keyring_answers || fail "the keyring on the private session bus did not answer"
}
# The keyring answers once it owns its name on the bus: asked before, the bus
# would start a second keyring for the question (and that one prompts).
keyring_answers() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' &&
    secret-tool search --all service nothing >/dev/null 2>&1
}

# A click at (x, y) of a window's content, once the program has handled it.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  settle "a click at $2, $3"
}

# The tools a script needs; without one it stops before starting anything.
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 1; }
  done
}

# A fresh HOME and XDG_CONFIG_HOME in a temporary folder removed at exit, the
# temporary folder (TMPDIR) one in there too, so what the program, Qt and the
# tools make there goes with it (the mail windows' "zov-mail-" folder, Qt's
# runtime folder), and Qt's offscreen platform off, so the program shows on
# the Xvfb display.
use_temporary_home() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" TMPDIR="$work/tmp"
  mkdir -p "$HOME" "$TMPDIR"
  unset QT_QPA_PLATFORM
}

# A fresh Xvfb display: its number in `xvfb_display`, its process in
# `xvfb_pid`, its messages in `xvfb_log`. The server picks a free display
# itself and writes its number to a file, so scripts started at the same
# moment never race for one display number; the display counts as started
# once a client can talk to it. `-noreset`: an X server otherwise starts over
# each time its last client goes (here between two xdotool calls, or between
# two starts of the program), and a client that connects meanwhile is
# refused ("could not connect to display"), most of all on a loaded machine.
# The server is this script's alone: only under_xvfb ends it, after the run.
# Three tries.
start_xvfb() {
  local numfile try end
  xvfb_log="$(mktemp)"
  for try in 1 2 3; do
    xvfb_display=""
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1440x900x24}" -nolisten tcp -noreset 3>"$numfile" 2>>"$xvfb_log" &
    xvfb_pid=$!
    end=$((SECONDS + wait_seconds))
    while [ "$SECONDS" -lt "$end" ]; do
      xvfb_display=$(head -n 1 "$numfile" 2>/dev/null)
      [ -n "$xvfb_display" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    rm -f "$numfile"
    if [ -n "$xvfb_display" ]; then
      while [ "$SECONDS" -lt "$end" ]; do
        if DISPLAY=":$xvfb_display" xdotool getdisplaygeometry >/dev/null 2>&1; then
          add_typing_keys ":$xvfb_display"
          return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
      done
    fi
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null || true
  done
  return 1
}

# The letters the scripts type beyond ASCII on keys of their own in the
# display $1's keyboard map (keys the default map leaves empty). xdotool
# otherwise puts a missing letter on a spare key for each press and takes it
# off again, and a program that reads the changed map late (a loaded
# machine) loses the letter ("Olivenl").
add_typing_keys() {
  local map
  map="$(mktemp)"
  if xkbcomp -xkb "$1" "$map" 2>/dev/null; then
    awk '/^xkb_symbols/ { s = 1 }
      s && /^};/ {
        print "    key <I120> { [ odiaeresis, Odiaeresis ] };"
        print "    key <I149> { [ adiaeresis, Adiaeresis ] };"
        print "    key <I154> { [ udiaeresis, Udiaeresis ] };"
        print "    key <I168> { [ ssharp, section ] };"
        print "    key <I178> { [ EuroSign, degree ] };"
        print "    key <I183> { [ eacute, Eacute ] };"
        print "    key <I184> { [ egrave, Egrave ] };"
        print "    key <I217> { [ agrave, Agrave ] };"
        print "    key <I219> { [ ugrave, Ugrave ] };"
        print "    key <I222> { [ igrave, ograve ] };"
        s = 0
      }
      { print }' "$map" >"$map.new" && xkbcomp -w 0 "$map.new" "$1" 2>/dev/null || true
  fi
  rm -f "$map" "$map.new"
}

# This script again, with the arguments given, inside a fresh Xvfb display.
# A run that fails says whether its X server was still there, and what the
# server said, and ends this script too.
under_xvfb() {
  local rc=0
  if ! start_xvfb; then
    echo "FAIL: Xvfb did not start: $(tail -5 "$xvfb_log")" >&2
    rm -f "$xvfb_log"
    exit 1
  fi
  DISPLAY=":$xvfb_display" bash "$0" "$@" || rc=$?
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    local xrc=0
    wait "$xvfb_pid" 2>/dev/null || xrc=$?
    echo "FAIL: the X server of display :$xvfb_display ended during the run (status $xrc): $(tail -5 "$xvfb_log")" >&2
    [ "$rc" -ne 0 ] || rc=1
  elif [ "$rc" -ne 0 ]; then
    echo "(the X server of display :$xvfb_display was still running when the run failed)" >&2
  fi
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null || true
  rm -f "$xvfb_log"
  [ "$rc" -eq 0 ] || exit "$rc"
}

# The program ($pid) ends, with status 0; $1 names what should end it, $2
# (optional) what came before, for the failure messages.
program_ends() {
  poll program_ended || fail "$1 did not end the program${2:+ $2}"
  local rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "the program ended with status $rc${2:+ $2}"
}

# Ctrl+Q to the window with the focus ends the program with status 0; the
# argument says what came before, for the failure message.
quit_with_ctrl_q() {
  xdotool key --clearmodifiers ctrl+q
  program_ends "Ctrl+Q" "$@"
}

# Outside the X display, after use_temporary_home: the script's first start
# (run with --first-start), then program mode 9972 (express delivery notes),
# the client "Ober Hans" (ID 9001), the counter of "Lieferschein" at 117 and
# the SQL $1 (the articles) in the database `db`; a failure ends the script.
express_notes_database() {
  db="$HOME/ZOV/ZOVDB.rsd"
  under_xvfb "$ZOV" --first-start
  set_program_mode 9972
  sqlite3 "$db" "
    INSERT INTO Clients (ID, Name, Firma, Adresse) VALUES (9001, 'Ober Hans', 'Spedition Ober', 'Weg 2');
    DELETE FROM Nr WHERE Doc = 'Lieferschein';
    INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Lieferschein', '117', 1);
    $1" || { echo "the database could not be seeded"; exit 1; }
}

# Outside the X display, after use_temporary_home: the receipt printer, one
# end of a socat pty pair listed to the program (ZOV_PTY_PORTS), the other
# read into "$work/printed.bin"; both end with the script.
start_receipt_printer() {
  socat "pty,raw,echo=0,link=$work/printer" "pty,raw,echo=0,link=$work/far" &
  socat_pid=$!
  for _ in $(rounds 0.1); do [ -e "$work/printer" ] && [ -e "$work/far" ] && break; sleep 0.1; done
  [ -e "$work/far" ] || { kill "$socat_pid"; echo "socat did not start"; exit 1; }
  cat "$work/far" >"$work/printed.bin" &
  cat_pid=$!
  trap 'kill "$cat_pid" "$socat_pid" 2>/dev/null; rm -rf "$work"' EXIT
  ZOV_PTY_PORTS="$(readlink -f "$work/printer")"
  export ZOV_PTY_PORTS
}

# A first start that makes the database (its path in `db`), ended with Ctrl+Q.
first_start_and_quit() {
  first_start_to_main_window
  quit_with_ctrl_q "after the first start"
  db="$HOME/ZOV/ZOVDB.rsd"
  [ -f "$db" ] || fail "no database after the first start"
}

# The SQL that puts in the client "Anna Berger" (ID 1) and two delivery notes
# of hers dated today, to be invoiced: note 1 (ID 3) with Olivenöl 4 x 24,50
# at 10 % and Versandkosten 1 x 8,00 at 22 % (117,56), note 2 (ID 4) with
# Bergkäse 2 x 18,90 at 10 % (41,58).
anna_bergers_delivery_notes_sql() {
  local year month today
  year="$(script_date %Y)"; month="$(script_date %m)"; today="$(script_date %d.%m.%Y)"
  printf '%s\n' "INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1');
    INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, forinvoice, totale, Bezahlt) VALUES
      (3, '1', '1', 'Anna Berger', '$today', 'Lieferschein', '$year', '$month', '1', '117,56', 0),
      (4, '2', '1', 'Anna Berger', '$today', 'Lieferschein', '$year', '$month', '1', '41,58', 0);
    INSERT INTO Docentries (RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl, Preisinkl) VALUES
      ('3', '1', 'Olivenöl', '4,00', '24,50', '10', '98,00', '107,80', '26,95'),
      ('3', '1', 'Versandkosten', '1,00', '8,00', '22', '8,00', '9,76', '9,76'),
      ('4', '1', 'Bergkäse', '2,00', '18,90', '10', '37,80', '41,58', '20,79');"
}

# The SQL that puts in the client "Anna Berger" (ID 1) and her invoice 5 (ID
# 1) dated today, unpaid and with no due date; its rows are the caller's.
anna_bergers_invoice_sql() {
  local year month today
  year="$(script_date %Y)"; month="$(script_date %m)"; today="$(script_date %d.%m.%Y)"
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

# The X window tree as "id parent geometry" lines (read again when a window
# went away while it was read).
tree() {
  local t="" try
  for try in 1 2 3 4 5; do
    t="$(xwininfo -root -tree 2>/dev/null)" && break
    sleep 0.05
  done
  awk '
    /^ +0x[0-9a-f]+ / {
      match($0, /^ +/); depth = RLENGTH; geom = ""
      for (i = NF; i > 0; i--) if ($i ~ /^[0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+$/) { geom = $i; break }
      while (sp > 0 && stackd[sp] >= depth) sp--
      print $1, (sp > 0 ? stacki[sp] : "root"), geom
      sp++; stackd[sp] = depth; stacki[sp] = $1
    }' <<<"$t"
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

# The Python that reads a window's dump (xwd) from its standard input, for
# the pixel counts below: `rows(l, t, w, h)` gives the rows of that part of
# the picture, `step` bytes a pixel (blue, green, red first).
xwd_reader='
import struct, sys
d = sys.stdin.buffer.read()
h = struct.unpack(">25I", d[:100])
size, width, height, bpp, bpl, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
off = size + ncolors * 12
step = bpp // 8
def rows(l, t, w, hh):
  for y in range(t, min(t + hh, height)):
    row = off + y * bpl
    yield d[row + l * step:row + min(l + w, width) * step]
'

# Pixel counts over the part ($2 $3 $4 $5: left top width height) of window $1:
# "white dark grey checksum" - white pixels (the page), dark ones (printed
# text), those of the page area's grey (133, 128, 122) and a checksum of
# every pixel, to tell two pictures apart.
window_pixels() {
  xwd -silent -id "$1" | python3 -c "$xwd_reader"'
import hashlib
l, t, w, hh = map(int, sys.argv[1:5])
white = dark = grey = 0
sha = hashlib.sha1()
for line in rows(l, t, w, hh):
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
  click_in "$main" $((235 + 100)) $((menubar + 40 + 20))
}

# The pixels of window $1 in the colour $2 $3 $4 (each within 2).
colour_count() {
  xwd -silent -id "$1" | python3 -c "$xwd_reader"'
r0, g0, b0 = map(int, sys.argv[1:4])
n = 0
for line in rows(0, 0, width, height):
  for p in range(0, len(line), step):
    b, g, r = line[p], line[p + 1], line[p + 2]
    if abs(r - r0) <= 2 and abs(g - g0) <= 2 and abs(b - b0) <= 2: n += 1
print(n)' "$2" "$3" "$4"
}

# Waits up to the deadline for the viewable child of the view panel whose
# geometry matches $1 and echoes it.
wait_panel_child() {
  local end=$((SECONDS + wait_seconds)) id
  while :; do
    id="$(panel_child "$1")" && { echo "$id"; return 0; }
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.2
  done
}

# Waits up to the deadline for the query $1 on the database `db` to answer $2.
wait_query() {
  local got="" end=$((SECONDS + wait_seconds))
  while :; do
    got="$(sqlite3 "$db" "$1" 2>/dev/null || true)"
    [ "$got" = "$2" ] && return 0
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.2
  done
  fail "waited ${wait_seconds} s in vain for '$1' to give '$2' (it gave '$got')"
}

# Waits up to the deadline for the answer of the query $1 on the database `db`
# to match the pattern $2; $3 says what was waited for.
wait_for_sql() {
  local got="" end=$((SECONDS + wait_seconds))
  while :; do
    got="$(sqlite3 "$db" "$1" 2>/dev/null || true)"
    [[ "$got" =~ $2 ]] && return 0
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.1
  done
  fail "$3: got '$got'"
}

# On the page "--> Rechnung": the selection colour's pixels in the notes'
# list (found anew each time: the list may make its window again when it is
# filled); -1 while it is not found.
notes_selection_pixels() {
  local id
  id="$(panel_child '\+20\+170$')" || { echo -1; return 0; }
  colour_count "$id" 238 226 221 2>/dev/null || echo -1
}
# Waits up to the deadline for the test $1 on those pixels (`$n`); $2 names
# what was waited for.
wait_notes_selection() {
  local end=$((SECONDS + wait_seconds))
  while :; do
    n="$(notes_selection_pixels)"
    eval "$1" && return 0
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.2
  done
  fail "waited ${wait_seconds} s in vain for $2 (selection-colour pixels: $n)"
}

# A watch on the named pipe $1, as the unit tests keep one: it keeps opening
# the pipe's writing end without waiting, which succeeds only while a reader
# has the pipe open or waits in opening it (that wait then ends with an end
# of file, so a program that wrongly opens the pipe goes on instead of
# hanging). `fifo_opened` ends the watch: true when anything opened the pipe.
# The watch also ends with the script that started it.
watch_fifo() {
  fifo_watch_result="$(mktemp)"
  python3 -c '
import os, signal, stat, sys, time
path, result = sys.argv[1:3]
opened = False
def stop(*_):
    with open(result, "w") as f:
        f.write("opened" if opened else "never opened")
    os._exit(0)
signal.signal(signal.SIGTERM, stop)
with open(result, "w") as f:
    f.write("watching")
parent = os.getppid()
while os.getppid() == parent:
    try:
        fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
        if stat.S_ISFIFO(os.fstat(fd).st_mode):
            opened = True
        os.close(fd)
    except OSError:
        pass
    time.sleep(0.001)' "$1" "$fifo_watch_result" &
  fifo_watch_pid=$!
  poll grep -qx watching "$fifo_watch_result" || fail "the watch on the pipe $1 did not start"
}
fifo_opened() {
  kill -TERM "$fifo_watch_pid"
  wait "$fifo_watch_pid" || true
  local said
  said="$(cat "$fifo_watch_result")"
  rm -f "$fifo_watch_result"
  [ "$said" = opened ]
}
