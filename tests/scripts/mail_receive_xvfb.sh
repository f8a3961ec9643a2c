#!/usr/bin/env bash
# Mail reception in the real program under a real X server (Xvfb, no window
# manager) with real keys and clicks (xdotool), against a POP3 server on
# loopback (tests/support/pop3_server.py, STLS with a CA made here by
# openssl and trusted through ZOV_TRUSTED_CA) and a private session bus with
# an unlocked keyring. The account is in the preferences, its password still
# there too. After a first start, "Mails lesen" (Ctrl+L in the main window's
# Mail menu) opens "ZOV Mail": the headers are asked for one by one and the
# oldest message, first in the list, is fetched; "Mail nach unten"
# (Ctrl+Down) fetches the next one, a click on the third row the third, the
# "Rawsource" button shows the source, "Mail antworten" (Ctrl+W) opens the
# composer; "Löschen" answered with "Ja" deletes the mail shown on the
# server and empties the message pane until the next mail is chosen. The
# server's log shows each request; the password has left the preferences
# file for the keyring.
set -euo pipefail
ZOV="$1"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  # The private session bus and the keyring on it, children of this script
  # that end with it, as does each server below.
  start_session_bus_with_keyring
  srvpid=""
  trap 'kill "$keyringpid" "$buspid" $srvpid 2>/dev/null || true' EXIT

  # The test CA and the server's certificate for 127.0.0.1.
  make_test_ca "$work/ca"

  # Three messages; by date the list shows 3, 1, 2.
  srv="$work/srv"
  mkdir -p "$srv/mail"
  msg() {
    printf 'From: %s\r\nSubject: %s\r\nDate: %s\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n%s\r\n' "$@"
  }
  msg "Anna Berg <anna@example.org>" "Mitte" "Sun, 1 Mar 2015 09:00:00 +0100" "zweite" >"$srv/mail/1.eml"
  msg "Bruno <bruno@example.org>" "Neueste" "Thu, 5 Mar 2015 10:00:00 +0100" "dritte" >"$srv/mail/2.eml"
  msg "Carla <carla@example.org>" "=?ISO-8859-1?Q?=C4lteste?=" "20 Feb 2015 08:00:00 +0100" "erste" >"$srv/mail/3.eml"
  start_pop3_server anna "geheim 1" --stls "$ca/server.pem" "$ca/server.key"

  prefs="$HOME/.config/zov/it.zov.ZOV.plist"
  mkdir -p "$(dirname "$prefs")"
  python3 - "$prefs" "$port" <<'PY'
import plistlib, sys
plistlib.dump({"user": "anna", "popserver": "127.0.0.1", "popport": int(sys.argv[2]), "SSLpop": False,
               "pass": "geheim 1"}, open(sys.argv[1], "wb"))
PY
  export ZOV_TRUSTED_CA="$ca/ca.pem"

  first_start_to_main_window

  press_in "$main" ctrl+l
  mail="$(wait_window '^ZOV Mail$')" || fail "Ctrl+L (Mails lesen) did not open the mail window"
  for n in 1 2 3; do wait_logged "1 TOP $n 0" || fail "the header of message $n was not asked for"; done
  wait_logged "1 RETR 3" || fail "the oldest message (first row) was not fetched"
  settle "the messages were fetched"

  press_in "$mail" ctrl+Down
  wait_logged "1 RETR 1" || fail "Ctrl+Down (Mail nach unten) did not fetch the second row's message"

  # The third row of the list: the mailbox at (8, 51) below the menu bar,
  # the list at (13, 4) in it, under its heading, rows 25 high. The menu bar
  # is what the window is higher than its 628.
  bar=$(( $(xwininfo -id "$mail" | awk '/Height:/ { print $2 }') - 628 ))
  click_in "$mail" 140 $((bar + 51 + 4 + 24 + 2 * 25 + 12))
  wait_logged "1 RETR 2" || fail "a click on the third row did not fetch its message"

  # "Rawsource" shows the source in its own window; Escape closes it.
  click_in "$mail" $((8 + 200 + 50)) $((bar + 51 + 183 + 9))
  raw="$(wait_window '^ZOV Mail Rohdaten$')" || fail "Rawsource did not show the source"
  press_in "$raw" Escape
  wait_gone '^ZOV Mail Rohdaten$' || fail "Escape did not close the source window"

  # "Mail antworten" opens the composer for the sender shown.
  press_in "$mail" ctrl+w
  answer_message_box "the composer did not say that the SMTP server's data are missing"
  composer="$(wait_window '^Mail$')" || fail "Ctrl+W (Mail antworten) did not open the composer"
  cbar=$(( $(xwininfo -id "$composer" | awk '/Height:/ { print $2 }') - 642 ))
  click_in "$composer" 804 $((cbar + 580))   # "Abbrechen"
  wait_gone '^Mail$' || fail "Abbrechen did not close the composer"

  # "Löschen" and "Ja": the mail goes, and nothing of it stays in the
  # message pane (its text selected and copied there) until the next mail
  # is chosen.
  pane="$((8 + 13 + 200)) $((bar + 51 + 291 + 60))"
  shown="$(field_text "$mail" $pane)"
  [ "$shown" = "dritte" ] || fail "the message pane shows '$shown', not the third row's mail"
  click_in "$mail" $((8 + 115 + 40)) $((bar + 51 + 183 + 9))   # "Löschen"
  asked="$(wait_message_box)" || fail "'Löschen' did not ask first"
  press_in "$asked" Return                                      # "Ja"
  wait_logged "1 DELE 2" || fail "'Ja' did not delete the mail on the server"
  hidden() { ! viewable "$1"; }
  poll hidden "$asked" || fail "Return did not close the question"
  answer_message_box "no message that the mail was deleted"
  shown="$(field_text "$mail" $pane)"
  [ "$shown" = "nothing copied" ] || fail "the message pane still shows the deleted mail: '$shown'"
  press_in "$mail" ctrl+Down
  wait_logged "1 RETR 3" || true
  for _ in $(rounds 0.2); do shown="$(field_text "$mail" $pane)"; [ "$shown" != "nothing copied" ] && break; sleep 0.2; done
  [ "$shown" != "nothing copied" ] || fail "the next mail chosen was not shown after the deletion"

  python3 -c 'import plistlib,sys; d=plistlib.load(open(sys.argv[1],"rb")); sys.exit("pass" in d)' "$prefs" \
    || fail "the password is still in the preferences file"
  secret="$(secret-tool lookup service ZOV account pass)" || fail "no POP3 password in the keyring"
  [ "$secret" = "geheim 1" ] || fail "the keyring holds '$secret'"
  grep -q "1 PASS geheim 1" "$srv/commands.log" || fail "the server did not get the password"
  grep -qx "1 STLS" "$srv/commands.log" || fail "the session was not secured with STLS"

  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  exit 0
fi

need_tools xdotool xclip xvfb-run setpriv python3 openssl dbus-daemon gnome-keyring-daemon secret-tool
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "the mail window, opened from the main window's menu, listed a local POP3 server's messages by date, fetched the ones chosen and deleted one (the pane emptied until the next was chosen) with real keys and clicks under Xvfb"
