#!/usr/bin/env bash
# A first start killed while it copies the report layouts, in the real
# program under a real X server (Xvfb, no window manager) with real keys
# (xdotool). The first start takes its shipped files from a copy of the
# program's whose layouts include a pipe no one writes to, so the copy stops
# there; once the copy's temporary folder ".reports.copy-*" stands in the
# data folder the program is killed (SIGKILL), and the database is put back
# to version 1.8, as a start killed during its upgrade leaves it. The next
# start (the program's own shipped files) finishes the upgrade and asks
# nothing about "bisherige Druckvorlagen" the user never had: the main
# window comes, the data folder holds every shipped layout byte for byte and
# no leftover of the broken copy. "Hilfe" > "Fehlende Dateien downloaden"
# then lists nothing (every catalogue file is there): Return fetches nothing
# from the loopback download server and the window stays until Escape.
# Ctrl+Q ends the program with status 0.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
share="$(cd "$(dirname "$0")/../../share" && pwd)"

if [ "${2:-}" = "--inside-x" ]; then
  data="$HOME/ZOV"
  # A program held in its copy takes no signal but KILL; nothing outlives
  # the script.
  cleanup() {
    [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
    [ -n "${srvpid:-}" ] && kill "$srvpid" 2>/dev/null
    true
  }
  trap cleanup EXIT

  # The shipped files with a pipe among the layouts: the copy halts on it.
  halting="$work/share"
  cp -r "$share" "$halting"
  mkfifo "$halting/reports/Halt.kdf"
  ZOV_SHARE_DIR="$halting" "$ZOV" &
  pid=$!
  id="$(wait_window '^ZOV Datenbank$')" || fail "the missing-database question was not shown"
  press_in "$id" Return
  # (Should the introduction come first, its OK goes on to the copy.)
  copying=""
  for _ in $(rounds 0.1); do
    copying="$(find "$data" -maxdepth 1 -name '.reports.copy-*' -print -quit 2>/dev/null)"
    [ -n "$copying" ] && break
    intro="$(find_window '^Einführung$' || true)"
    [ -n "$intro" ] && press_in "$intro" space
    sleep 0.1
  done
  [ -n "$copying" ] || fail "the first start did not begin copying the layouts"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  [ ! -d "$data/reports" ] || fail "the broken copy already stood as reports"
  sqlite3 "$data/ZOVDB.rsd" "UPDATE Database SET Version = '1.8';" || fail "the version could not be put back"

  # The next start, with a loopback download server that serves every
  # catalogue file.
  srv="$work/srv"
  serve_report_layouts "$srv"
  printf 'x;y;z\n' >"$srv/files/updates/ZOV/cities.csv"
  printf '%%PDF-1.4 manual\n' >"$srv/files/updates/ZOV/ZOVAnleitung.pdf"
  setpriv --pdeathsig TERM python3 "$(dirname "$0")/../support/https_server.py" "$srv" &
  srvpid=$!
  for _ in $(rounds 0.1); do [ -f "$srv/port" ] && break; sleep 0.1; done
  [ -f "$srv/port" ] || fail "the loopback server did not start"
  prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
  python3 - "$prefs" "http://127.0.0.1:$(cat "$srv/port")" <<'PY' || fail "the server could not be named"
import os, plistlib, sys
prefs = {}
if os.path.exists(sys.argv[1]):  # the killed start may have written none
    with open(sys.argv[1], "rb") as f:
        prefs = plistlib.load(f)
os.makedirs(os.path.dirname(sys.argv[1]), exist_ok=True)
prefs["DownloadServerURL"] = sys.argv[2]
with open(sys.argv[1], "wb") as f:
    plistlib.dump(prefs, f)
PY

  # The upgrade runs before the start window: a question would hold it.
  "$ZOV" &
  pid=$!
  for _ in $(rounds 0.1); do
    [ -n "$(find_window '^Hinweis$')" ] && fail "the next start asked about templates the user never had"
    [ -n "$(find_window '^ZOV - ')" ] && break
    sleep 0.1
  done
  main="$(find_window '^ZOV - ' || true)"
  [ -n "$main" ] || fail "the next start showed no main window"
  [ "$(sqlite3 "$data/ZOVDB.rsd" 'SELECT Version FROM Database;')" = "1.9" ] || fail "the upgrade was not finished"
  settle "the next start's main window was shown"
  for f in "$share"/reports/*.kdf; do
    cmp -s "$f" "$data/reports/${f##*/}" || fail "${f##*/} is not in the data folder as shipped"
  done
  [ -z "$(find "$data" -maxdepth 1 -name '.reports.copy-*')" ] || fail "the broken copy was left: $(ls -a "$data")"
  [ ! -e "$data/reports/Halt.kdf" ] || fail "the halting copy's pipe reached the layouts"

  # "Hilfe" (the last menu) > "Fehlende Dateien downloaden": nothing listed,
  # "Download" off, so Return fetches nothing and the window stays.
  menu_item Left Up Up Return
  id="$(wait_window '^Download Dateien$')" || fail "the help menu did not open the download window"
  settle "the window 'Download Dateien' was shown"
  press_in "$id" Return
  settle "line 103"
  [ -n "$(find_window '^Download Dateien$')" ] || fail "Download ran although nothing was missing"
  [ ! -s "$srv/requests.log" ] || fail "the download window listed files the data folder has: $(cat "$srv/requests.log")"
  press_in "$id" Escape
  wait_gone '^Download Dateien$' || fail "Escape did not close the download window"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  quit_with_ctrl_q "after the download window"
  exit 0
fi

need_tools xdotool xvfb-run sqlite3 python3 mkfifo
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "a first start killed while copying the layouts left its copy half done; the next start finished the upgrade without asking about templates, put every shipped layout in place, removed the broken copy, and the download window listed nothing, with real keys under Xvfb"
