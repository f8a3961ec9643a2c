#!/usr/bin/env bash
# The certified mailbox in the real program under a real X server (Xvfb, no
# window manager) with real keys and clicks (xdotool), against a POP3 server
# on loopback (tests/support/pop3_server.py, TLS from the first byte with a
# CA made here by openssl and trusted through ZOV_TRUSTED_CA) and a private
# session bus with an unlocked keyring that holds no password for the
# account. The account's user, host and port (as text, as the settings
# dialog stores it) are in the preferences. After a first start, "PEC Mail
# abrufen" (Ctrl+Shift+W) asks for the password with "Passwort für Mail
# eingeben": typed and Return, the window "ZOV PEC Mail" lists the server's
# messages and fetches the first; "Rawsource" shows its source in "ZOV Mail
# Rohdaten" (Escape closes it) and "Mail antworten" (Ctrl+W) opens the
# ordinary composer, closed by "Abbrechen". The typed password reached the
# server and is neither in the keyring nor in the preferences file.
set -euo pipefail
ZOV="$1"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  start_session_bus_with_keyring
  srvpid=""
  trap 'kill "$keyringpid" "$buspid" $srvpid 2>/dev/null || true' EXIT

  make_test_ca "$work/ca"

  srv="$work/srv"
  mkdir -p "$srv/mail"
  printf 'From: %s\r\nSubject: %s\r\nDate: %s\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n%s\r\n' \
    "Posta Certificata <posta-certificata@pec.example.it>" "CONSEGNA: Rechnung 5" "Thu, 5 Mar 2015 10:00:00 +0100" \
    "Il messaggio e' stato consegnato" >"$srv/mail/1.eml"
  start_pop3_server anna.pec "geheim 2" --tls "$ca/server.pem" "$ca/server.key"

  prefs="$HOME/.config/zov/it.zov.ZOV.plist"
  mkdir -p "$(dirname "$prefs")"
  python3 - "$prefs" "$port" <<'PY'
import plistlib, sys
plistlib.dump({"userpec": "anna.pec", "poppec": "127.0.0.1", "popportpec": sys.argv[2]}, open(sys.argv[1], "wb"))
PY
  export ZOV_TRUSTED_CA="$ca/ca.pem"

  first_start_to_main_window

  press_in "$main" ctrl+shift+w
  prompt="$(wait_window '^Passwort für Mail eingeben$')" || fail "Ctrl+Shift+W (PEC Mail abrufen) did not ask for the password"
  xdotool windowfocus --sync "$prompt" 2>/dev/null || true
  settle "line 66"
  xdotool type --delay 30 "geheim 2"
  xdotool key --clearmodifiers Return
  wait_gone '^Passwort für Mail eingeben$' || fail "Return did not answer the password prompt"
  pec="$(wait_window '^ZOV PEC Mail$')" || fail "the certified mailbox was not shown"
  wait_logged "1 TOP 1 0" || fail "the message's header was not asked for"
  wait_logged "1 RETR 1" || fail "the message was not fetched"
  grep -q "1 PASS geheim 2" "$srv/commands.log" || fail "the server did not get the typed password"
  settle "the message was fetched"

  bar=$(( $(xwininfo -id "$pec" | awk '/Height:/ { print $2 }') - 628 ))
  click_in "$pec" $((8 + 200 + 50)) $((bar + 51 + 183 + 9))   # "Rawsource"
  raw="$(wait_window '^ZOV Mail Rohdaten$')" || fail "Rawsource did not show the source"
  press_in "$raw" Escape
  wait_gone '^ZOV Mail Rohdaten$' || fail "Escape did not close the source window"

  # "Mail antworten": the ordinary composer (after its word on the missing
  # SMTP data), closed by "Abbrechen".
  press_in "$pec" ctrl+w
  answer_message_box "the composer did not say that the SMTP server's data are missing"
  composer="$(wait_window '^Mail$')" || fail "Ctrl+W (Mail antworten) did not open the composer"
  cbar=$(( $(xwininfo -id "$composer" | awk '/Height:/ { print $2 }') - 642 ))
  click_in "$composer" 804 $((cbar + 580))
  wait_gone '^Mail$' || fail "Abbrechen did not close the composer"

  secret-tool lookup service ZOV account passpec >/dev/null 2>&1 && fail "the typed password went to the keyring"
  grep -q "geheim" "$prefs" && fail "the typed password went to the preferences file"

  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
  exit 0
fi

need_tools xdotool xvfb-run xwininfo setpriv python3 openssl dbus-daemon gnome-keyring-daemon secret-tool
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "'PEC Mail abrufen' asked for the password, listed and fetched the certified mailbox's message over TLS, showed its source and answered it in the composer, with real keys and clicks under Xvfb; the password was kept nowhere"
