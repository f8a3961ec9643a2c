#!/usr/bin/env bash
# Sending a document as mail in the real program under a real X server (Xvfb,
# no window manager), with real keys and clicks (xdotool), to two SMTP
# servers on loopback (tests/support/smtp_server.py on Debian's aiosmtpd,
# TLS from the first byte with a CA made here by openssl and trusted through
# ZOV_TRUSTED_CA, a login required), the passwords in a keyring on a private
# session bus. On a fresh database with the client "Anna Berger" and her
# invoice 5, the invoice is previewed from the record list; Ctrl+M ("PDF in
# Mail versenden") opens the composer "Mail" with her address and Doc.pdf,
# a line typed into the body, and its button "Senden" sends it: the
# composer closes, and the ordinary account's server got the mail from the
# account's sender to her address, over TLS and logged in, with the typed
# line and the invoice as a sound PDF whose text holds its number. With a
# certified-mail address given to the client, Ctrl+M opens "PEC MAIL", and
# its "Senden" hands the PDF to the certified account's server. Ctrl+Q ends
# the program.
set -euo pipefail
ZOV="$1"
SRC="$(cd "$(dirname "$0")/../.." && pwd)"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

# An SMTP server on loopback in $1 (TLS from the start, login $2 / $3), a
# child of this script; its port in $1/port.
start_smtp_server() {
  mkdir -p "$1"
  setpriv --pdeathsig TERM /usr/bin/python3 "$SRC/tests/support/smtp_server.py" "$1" \
    --tls "$ca/server.pem" "$ca/server.key" --login "$2" "$3" >"$1.log" 2>&1 &
  srvpids="$srvpids $!"
  for _ in $(rounds 0.1); do [ -s "$1/port" ] && break; sleep 0.1; done
  [ -s "$1/port" ] || fail "the SMTP server in $1 did not start: $(cat "$1.log")"
}

# The value of fact $2 of the first mail the server in $1 received.
fact() {
  awk -F '\t' -v k="$2" '$1 == k { print $2; exit }' "$1/mail/1.txt"
}

# The mail the server in $1 received: to $2, with the PDF of invoice 5.
check_received() {
  for _ in $(rounds 0.1); do [ -s "$1/mail/1.txt" ] && break; sleep 0.1; done
  [ -s "$1/mail/1.txt" ] || fail "the server in $1 received no mail: $(cat "$1/commands.log" 2>/dev/null)"
  [ "$(fact "$1" envelope-to)" = "$2" ] || fail "the mail went to '$(fact "$1" envelope-to)', not $2"
  [ "$(fact "$1" tls)" = 1 ] || fail "the mail did not travel over TLS"
  [ -n "$(fact "$1" auth)" ] || fail "the account did not log in"
  grep -q $'^attachment\tDoc.pdf|application/pdf|' "$1/mail/1.txt" || fail "no Doc.pdf attached: $(cat "$1/mail/1.txt")"
  /usr/bin/python3 - "$1/mail/1.eml" "$1/Doc.pdf" <<'PY' || fail "the attachment could not be taken from the mail"
import email, email.policy, sys
msg = email.message_from_binary_file(open(sys.argv[1], "rb"), policy=email.policy.default)
part = next(p for p in msg.iter_attachments() if p.get_filename() == "Doc.pdf")
open(sys.argv[2], "wb").write(part.get_payload(decode=True))
PY
  qpdf --check "$1/Doc.pdf" >/dev/null || fail "the PDF received is not sound"
  pdftotext "$1/Doc.pdf" - | grep -q 'N\. 5$' || fail "pdftotext does not find the invoice's number 5 in the PDF received"
}

if [ "${2:-}" = "--inside-x" ]; then
  start_session_bus_with_keyring
  srvpids=""
  trap 'kill "$keyringpid" "$buspid" $srvpids 2>/dev/null || true' EXIT

  # The test CA and the servers' certificate for 127.0.0.1.
  make_test_ca "$work/ca"
  start_smtp_server "$work/smtp" anna "geheim 1"
  start_smtp_server "$work/pec" anna.pec "geheim 2"

  first_start_with_invoice "UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00', grundbetrag1 = '3,00',
      ivasatz1 = '22' WHERE ID = 1;
    UPDATE Clients SET Mail = 'anna@example.com' WHERE ID = 1;"

  # Both accounts as the settings dialog stores them (the ports as text),
  # their passwords in the keyring.
  prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
  /usr/bin/python3 - "$prefs" "$(cat "$work/smtp/port")" "$(cat "$work/pec/port")" <<'PY' || fail "no preferences"
import plistlib, sys
d = plistlib.load(open(sys.argv[1], "rb"))
d.update({"smtpserver": "127.0.0.1", "user1": "anna", "address": "buero@example.com", "smtpport": sys.argv[2],
          "SSLsmtp": True, "smtppec": "127.0.0.1", "userpec": "anna.pec", "adresspec": "buero@pec.example.it",
          "smtpportpec": sys.argv[3]})
plistlib.dump(d, open(sys.argv[1], "wb"))
PY
  printf 'geheim 1' | secret-tool store --label "ZOV: pass1" service ZOV account pass1 || fail "no keyring"
  printf 'geheim 2' | secret-tool store --label "ZOV: passpec" service ZOV account passpec || fail "no keyring"
  export ZOV_TRUSTED_CA="$ca/ca.pem"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The invoice, first row of the record list, then "Vorschau" of the
  # view-mode bar.
  show_invoice_preview

  # Ordinary mail: a line typed at the end of the body, then "Senden".
  open_composer_with_ctrl_m '^Mail$' 642
  click_in "$composer" 400 $((cbar + 193 + 200))
  xdotool key --clearmodifiers ctrl+End
  xdotool type --delay 30 "Gruss aus dem Test"
  settle "the typing of line 105"
  click_in "$composer" $((874 + 60)) $((cbar + 580))   # "Senden"
  for _ in $(rounds 0.1); do [ -z "$(find_window '^Mail$')" ] && break; sleep 0.1; done
  [ -z "$(find_window '^Mail$')" ] || fail "the composer did not close after sending: $(cat "$work/smtp/commands.log" 2>/dev/null)"
  check_received "$work/smtp" anna@example.com
  [ "$(fact "$work/smtp" from)" = "buero@example.com" ] || fail "the sender is '$(fact "$work/smtp" from)'"
  fact "$work/smtp" body | grep -q 'Gruss aus dem Test' || fail "the typed line is not in the body: $(fact "$work/smtp" body)"
  [ "$(fact "$work/smtp" subject)" = "Rechnung" ] || fail "the subject is '$(fact "$work/smtp" subject)'"

  # Certified mail once the client has a PEC address.
  sqlite3 "$db" "UPDATE Clients SET PEC = 'anna@pec.example.it' WHERE ID = 1;" || fail "no PEC address"
  open_composer_with_ctrl_m '^PEC MAIL$' 648
  click_in "$composer" $((849 + 60)) $((cbar + 601))   # "Senden"
  for _ in $(rounds 0.1); do [ -z "$(find_window '^PEC MAIL$')" ] && break; sleep 0.1; done
  [ -z "$(find_window '^PEC MAIL$')" ] || fail "the certified composer did not close after sending: $(cat "$work/pec/commands.log" 2>/dev/null)"
  check_received "$work/pec" anna@pec.example.it
  [ "$(fact "$work/pec" from)" = "buero@pec.example.it" ] || fail "the certified sender is '$(fact "$work/pec" from)'"
  [ ! -e "$work/smtp/mail/2.txt" ] || fail "the ordinary server got a second mail"

  quit_with_ctrl_q "after sending"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo setpriv openssl dbus-daemon gnome-keyring-daemon secret-tool sqlite3 qpdf pdftotext
/usr/bin/python3 -c 'import aiosmtpd' 2>/dev/null || { echo "python3-aiosmtpd missing"; exit 1; }
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "an invoice previewed and mailed with 'PDF in Mail versenden' through the composer 'Mail' and, to a PEC address, through 'PEC MAIL' reached two local SMTP servers over TLS with the PDF attached, with real keys and clicks under Xvfb"
