#!/usr/bin/env bash
# Starts zov with an empty HOME under a real X server (Xvfb): it must create
# its data and preferences folders and its database (--new-database answers
# the missing-database question), show its main window ("ZOV - ..."), and
# end with status 0 when asked to end (SIGTERM, as at logout), with what the
# quit writes on disk when the process is gone: the preferences' record of
# the database's clean close, and no rollback journal beside the database.
# A second start on the same HOME must come up the same way without the
# option; a third, whose preferences file is a named pipe, sets it aside
# unopened with a message and comes up with new preferences.
set -euo pipefail
ZOV="$1"
source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  shift 2
  "$ZOV" "$@" &
  pid=$!
  for _ in $(rounds 0.1); do
    xwininfo -root -tree 2>/dev/null | grep -Eq '"ZOV - [^"]*"' && break
    sleep 0.1
  done
  if ! xwininfo -root -tree | grep -Eq '"ZOV - [^"]*"'; then
    echo "no ZOV window shown"
    kill "$pid" || true
    exit 1
  fi
  kill -TERM "$pid"
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { echo "zov ended with status $rc"; exit 1; }
  exit 0
fi

# A start whose preferences file is a named pipe: the pipe is set aside
# unopened, with the message that the preferences could not be read; after
# Return the main window shows (new preferences), and SIGTERM ends it.
if [ "${2:-}" = "--inside-x-pipe" ]; then
  "$ZOV" &
  pid=$!
  box="$(wait_window '^Einstellungen$')" || fail "no message about the preferences file that is a named pipe"
  press_in "$box" Return
  wait_gone '^Einstellungen$' || fail "Return did not close the message about the preferences file"
  wait_window '^ZOV - ' >/dev/null || fail "no ZOV window shown after the message about the preferences file"
  kill -TERM "$pid"
  poll program_ended || fail "SIGTERM did not end zov started on preferences that are a named pipe"
  rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "zov ended with status $rc"
  exit 0
fi

use_temporary_home
under_xvfb "$ZOV" --inside-x --new-database
[ -f "$HOME/ZOV/ZOVDB.rsd" ] || { echo "database not created"; exit 1; }
[ -f "$HOME/ZOV/reports/Doc.kdf" ] || { echo "report templates not copied"; exit 1; }
prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
grep -q DatabaseCleanClose "$prefs" || { echo "the quit did not record the clean close in $prefs"; exit 1; }
[ ! -e "$HOME/ZOV/ZOVDB.rsd-journal" ] || { echo "a rollback journal was left beside the database"; exit 1; }
[ "$(sqlite3 "$HOME/ZOV/ZOVDB.rsd" 'PRAGMA integrity_check')" = ok ] || { echo "database not intact after the quit"; exit 1; }
under_xvfb "$ZOV" --inside-x
[ -d "$HOME/ZOV" ] || { echo "data folder not created"; exit 1; }
[ -d "$XDG_CONFIG_HOME/zov" ] || { echo "preferences folder not created"; exit 1; }
[ "$(stat -c %a "$HOME/ZOV")" = 700 ] || { echo "data folder mode is not 0700"; exit 1; }
rm "$prefs"
mkfifo "$prefs"
watch_fifo "$prefs"
under_xvfb "$ZOV" --inside-x-pipe
! fifo_opened || { echo "the start opened the preferences file, a named pipe"; exit 1; }
aside=("$prefs".bak-*)
[ "$(stat -c %F "${aside[0]}")" = fifo ] || { echo "the named pipe was not set aside as it was: ${aside[*]}"; exit 1; }
[ "$(stat -c %F "$prefs")" = "regular file" ] || { echo "no new preferences file after the start on a pipe"; exit 1; }
grep -q DatabaseCleanClose "$prefs" || { echo "the new preferences lack the record of the clean close"; exit 1; }
echo "zov started, showed its window and ended cleanly under Xvfb, also on preferences that are a named pipe (set aside unopened, with a message)"
