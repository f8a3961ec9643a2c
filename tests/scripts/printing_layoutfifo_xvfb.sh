#!/usr/bin/env bash
# The print preview of an invoice whose layouts are no regular files, in the
# real program under a real X server (Xvfb, no window manager), driven with
# real clicks and keys (xdotool). On a fresh database with the client "Anna
# Berger" and her invoice 5, every layout in the data folder's "reports" is
# replaced, in three starts of the program, by a file that is no layout (the
# state "Keine Druckausgabe möglich." as the preview shows it for a layout it
# cannot read), by a named pipe (an open of it would block the program for
# ever) and by a link to /dev/zero (a read of it would never end). Each time
# a click selects the invoice and a click on "Vorschau" shows the preview:
# its page area shows that same state text, without a page, at once (the
# time it took is printed), nobody ever opened the pipe (a watcher that
# opens its other end without waiting would have seen it), and Ctrl+Q ends
# the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

# Waits up to 30 s for the page area to show a state text on the grey area,
# no page: some white text pixels, far fewer than a page has. Echoes its
# counts.
wait_state_text() {
  local now=""
  for _ in $(rounds 0.2); do
    now="$(page_area)"
    read -r w _ grey _ <<<"$now"
    if [ "$w" -gt 50 ] && [ "$w" -lt 5000 ] && [ "$grey" -gt 100000 ]; then
      echo "$now"
      return 0
    fi
    sleep 0.2
  done
  echo "$now"
  return 1
}

# Starts the program, opens the invoice's preview and echoes the page area's
# counts once it shows a state text and how long that took; Ctrl+Q then ends
# the program. $1 names the layouts, for the failure messages.
preview_state() {
  start_program_and_find_menu_bar "the main window was not shown ($1)"
  click_in "$main" 260 $((menubar + 51))
  settle "the click of line 44"
  local start
  start="$(date +%s.%N)"
  click_in "$main" $((235 + 239 + 46)) $((menubar + 40 + 16))
  find_preview || fail "'Vorschau' did not show the preview ($1)"
  state="$(wait_state_text)" || fail "the preview showed no state text without a page ($1): $state"
  echo "$1: $state after $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s" >&2
  settle "the state text was shown ($1)"
  [ "$(page_area)" = "$state" ] || fail "the page area still changed ($1)"
  quit_with_ctrl_q "after the preview ($1)"
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  sqlite3 "$db" "$(anna_bergers_invoice_sql)
    INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
      VALUES (1, '1', '1', 'Muttern', '3', '1', '22', '3', '3.66');
    INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Rechnung', '5', 'True');" || fail "the invoice could not be put in"
  export QT_USE_NATIVE_WINDOWS=1
  reports="$HOME/ZOV/reports"
  layouts=("$reports"/*.kdf)
  [ "${#layouts[@]}" -ge 3 ] || fail "no shipped layouts in $reports"

  # A file that is no layout: the state text of a layout not read.
  for f in "${layouts[@]}"; do printf 'kein Formular\r\n' >"$f"; done
  preview_state "no layout"
  reference="$state"

  # Named pipes, watched: a watcher opens each one's writing end without
  # waiting, which succeeds only while a reader has it open (or waits in
  # opening it) - and lets such a reader go on.
  for f in "${layouts[@]}"; do rm -f "$f"; mkfifo "$f"; done
  python3 - "$HOME/opened" "${layouts[@]}" <<'PY' &
import os, sys, time
out, pipes = sys.argv[1], sys.argv[2:]
while True:
    for p in pipes:
        try:
            fd = os.open(p, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:
            continue
        os.close(fd)
        open(out, "a").write(p + "\n")
    time.sleep(0.002)
PY
  watcher=$!
  preview_state "named pipes"
  kill "$watcher"
  [ ! -s "$HOME/opened" ] || fail "the program opened the pipe $(head -1 "$HOME/opened")"
  [ "$(awk '{ print $4 }' <<<"$state")" = "$(awk '{ print $4 }' <<<"$reference")" ] \
    || fail "the pipes gave another page area than a layout not read: $state, not $reference"

  # Links to /dev/zero.
  for f in "${layouts[@]}"; do rm -f "$f"; ln -s /dev/zero "$f"; done
  preview_state "links to /dev/zero"
  [ "$(awk '{ print $4 }' <<<"$state")" = "$(awk '{ print $4 }' <<<"$reference")" ] \
    || fail "the links gave another page area than a layout not read: $state, not $reference"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "an invoice's preview with every layout replaced by a named pipe and by a link to /dev/zero shows at once the page area of a layout not read, the pipes never opened, and Ctrl+Q ends the program each time, with real clicks and keys under Xvfb"
