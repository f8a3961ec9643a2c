#!/usr/bin/env bash
# The mail ports typed in the settings dialog, in the real program under a
# real X server (Xvfb, no window manager) with real keys and clicks
# (xdotool), on a private session bus with an unlocked keyring, against a
# POP3 server on loopback on a free port (tests/support/pop3_server.py, STLS
# with a CA made here and trusted through ZOV_TRUSTED_CA). As a new user
# would: after a first start "Mails lesen" (Ctrl+L) comes before any mail
# setting ("Maileinstellungen fehlen!", then the mail window, closed with
# Escape), and the composer (Ctrl+B) too. Then "Einstellungen": on "Mail"
# the POP server, user, password and the ports (SMTP 2571, POP the server's),
# on "PEC" the POP port 2574; OK says nothing and stores the ports as typed
# (read with plistlib). After a restart the dialog shows them, and "Mails
# lesen" connects to the port typed: the server's log has the user's login.
# Positions are the window's own.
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
  printf 'From: Anna Berg <anna@example.org>\r\nSubject: Hallo\r\nDate: Sun, 1 Mar 2015 09:00:00 +0100\r\n\r\nText\r\n' \
    >"$srv/mail/1.eml"
  start_pop3_server anna "geheim 1" --stls "$ca/server.pem" "$ca/server.key"
  export ZOV_TRUSTED_CA="$ca/ca.pem"
  prefs="$HOME/.config/zov/it.zov.ZOV.plist"

  first_start_to_main_window

  # The mail windows before the mail settings are made.
  press_in "$main" ctrl+l
  answer_message_box "Ctrl+L (Mails lesen) did not say that the mail settings are missing"
  mail="$(wait_window '^ZOV Mail$')" || fail "Ctrl+L did not open the mail window"
  press_in "$mail" Escape
  wait_gone '^ZOV Mail$' || fail "Escape did not close the mail window"
  press_in "$main" ctrl+b
  answer_message_box "Ctrl+B (Neues Mail) did not say that the SMTP server's data are missing"
  composer="$(wait_window '^Mail$')" || fail "Ctrl+B did not open the composer"
  press_in "$composer" Escape
  wait_gone '^Mail$' || fail "Escape did not close the composer"

  open_settings() {
    # Extras is the fourth menu: open the first, move right three times; Up
    # wraps to its last item, "Einstellungen".
    menu_item "Right Right Right" Up Return
    dialog="$(wait_window '^Einstellungen$')" || fail "the menu did not open the settings"
    settle "the window 'Einstellungen' was shown"
  }
  # The field at $1, $2 of the dialog given the text $3.
  type_into() {
    click_in "$dialog" "$1" "$2"
    keys ctrl+a
    xdotool type --delay 40 "$3"
  }
  open_settings
  click_in "$dialog" 716 38         # the tab "Mail"
  type_into 315 206 2571            # SMTP: Port
  type_into 380 311 127.0.0.1       # POP Server
  type_into 315 341 "$port"         # POP: Port
  type_into 380 371 anna            # POP: Benutzername
  type_into 380 401 "geheim 1"      # POP: Passwort
  click_in "$dialog" 765 38         # the tab "PEC"
  type_into 630 206 2574            # PEC: POP Port
  click_in "$dialog" 820 567        # OK
  wait_gone '^Einstellungen$' || fail "OK did not close the settings"
  no_message_box || fail "OK showed a message: $(xdotool getwindowname "$(message_box)")"

  stored() {
    python3 -c 'import plistlib,sys; d=plistlib.load(open(sys.argv[1],"rb")); print(*[repr(d.get(k)) for k in sys.argv[2:]])' \
      "$prefs" smtpport popport popportpec
  }
  ports="$(stored)"
  [ "$ports" = "'2571' '$port' '2574'" ] || fail "OK stored the ports $ports, not '2571' '$port' '2574'"
  quit_with_ctrl_q "after the settings"

  start_program "the main window was not shown after the restart"
  open_settings
  click_in "$dialog" 716 38         # "Mail"
  shown="$(field_text "$dialog" 315 206) $(field_text "$dialog" 315 341)"
  [ "$shown" = "2571 $port" ] || fail "after the restart the dialog shows the ports '$shown', not '2571 $port'"
  click_in "$dialog" 765 38         # "PEC"
  shown="$(field_text "$dialog" 630 206)"
  [ "$shown" = "2574" ] || fail "after the restart the dialog shows the PEC POP port '$shown', not 2574"
  click_in "$dialog" 820 567        # OK
  wait_gone '^Einstellungen$' || fail "OK did not close the settings after the restart"
  ports="$(stored)"
  [ "$ports" = "'2571' '$port' '2574'" ] || fail "the second OK stored the ports $ports"

  press_in "$main" ctrl+l
  wait_logged "1 USER anna" || fail "Mails lesen did not log in on the port typed ($port)"
  mail="$(wait_window '^ZOV Mail$')" || fail "Ctrl+L did not open the mail window after the restart"
  wait_logged "1 RETR 1" || fail "the mail window did not fetch the message"
  press_in "$mail" Escape
  wait_gone '^ZOV Mail$' || fail "Escape did not close the mail window"
  quit_with_ctrl_q "after reading the mail"
  exit 0
fi

need_tools xdotool xclip xvfb-run xwininfo setpriv python3 openssl dbus-daemon gnome-keyring-daemon secret-tool
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "the mail ports typed in the settings after the mail windows had opened were stored, shown again after a restart, and the mail window read the local POP3 server on the port typed, with real keys and clicks under Xvfb"
