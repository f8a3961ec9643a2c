#!/usr/bin/env bash
# The settings dialog in the real program under a real X server (Xvfb, no
# window manager) with real keys and clicks through the XTest extension
# (xdotool), on a private D-Bus session bus with an unlocked GNOME Keyring:
# after a first start that creates the database, "Einstellungen" is opened
# from the main window's "Extras" menu, the default VAT rate is changed on
# "Berechnung" and the SMTP password typed on "Mail", and OK stores them:
# the rate in the preferences file (read with plistlib), the password in the
# keyring (read with secret-tool) and nowhere in the file. The program mode
# chosen on "Grundeinstellung" (the express-note mode "Tankstelle") is saved
# too, and OK says that it takes effect at the next start. After a restart
# the dialog shows both again: Escape (OK, the cancel button) saves what it
# shows, and the file and the keyring still hold the typed values. The
# section list then holds "Expresslieferschein": Down from "Tabellen" walks
# over it to "--> Rechnung", the focus staying in the list.
# Positions are the window's own.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  # The private session bus and the keyring on it, ended at exit.
  start_session_bus_with_keyring
  trap 'kill "$keyringpid" "$buspid" 2>/dev/null || true' EXIT

  first_start_to_main_window

  open_settings() {
    # Extras is the fourth menu: open the first, move right three times; Up
    # wraps to its last item, "Einstellungen".
    menu_item "Right Right Right" Up Return
    dialog="$(wait_window '^Einstellungen$')" || fail "the menu did not open the settings"
    settle "the window 'Einstellungen' was shown"
  }
  open_settings
  click_in "$dialog" 179 38      # the tab "Berechnung"
  click_in "$dialog" 290 405     # "Standart MwSt. Satz:"
  xdotool key ctrl+a
  xdotool type --delay 50 "19"
  click_in "$dialog" 716 38      # the tab "Mail"
  click_in "$dialog" 380 265     # the SMTP password
  xdotool type --delay 50 "smtp geheim"
  click_in "$dialog" 290 38      # the tab "Grundeinstellung"
  click_in "$dialog" 400 90      # the program mode's popup
  keys Down Down Return          # "Tankstelle - Anzeige: Gesamtbetrag mit MwSt."
  click_in "$dialog" 820 567     # OK
  told="$(wait_window '^Programmbetriebsart$')" || fail "OK did not say that the changed mode needs a new start"
  press_in "$told" Return
  wait_gone '^Programmbetriebsart$' || fail "Return did not close the notice about the mode"
  wait_gone '^Einstellungen$' || fail "OK did not close the settings"

  prefs="$HOME/.config/zov/it.zov.ZOV.plist"
  [ -f "$prefs" ] || fail "no preferences file after OK"
  check_stored() {
    iva="$(python3 -c 'import plistlib,sys; d=plistlib.load(open(sys.argv[1],"rb")); print(d.get("iva"), "pass1" in d, "pass" in d)' "$prefs")"
    [ "$iva" = "19 False False" ] || fail "$1: expected the rate 19 and no password in the file, got '$iva'"
    mode="$(python3 -c 'import plistlib,sys; d=plistlib.load(open(sys.argv[1],"rb")); print({k.lower(): v for k, v in d.items()}.get("zovart"))' "$prefs")"
    [ "$mode" = "9972" ] || fail "$1: the program mode stored is '$mode', not 9972"
    grep -q "smtp geheim" "$prefs" && fail "$1: the password is in the preferences file"
    secret="$(secret-tool lookup service ZOV account pass1)" || fail "$1: no SMTP password in the keyring"
    [ "$secret" = "smtp geheim" ] || fail "$1: the keyring holds '$secret'"
  }
  check_stored "after OK"
  quit_with_ctrl_q "after the settings"

  # A client, whom the express note's page lists (and then takes the focus
  # into its client search as it shows).
  sqlite3 "$HOME/ZOV/ZOVDB.rsd" "INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1');" ||
    fail "the client could not be put in"
  # After a restart the dialog shows what was stored: Escape saves it again.
  # (Native windows: the menu bar's height is read off the window tree.)
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar "the main window was not shown after the restart"
  [ -n "$menubar" ] || fail "the main window's menu bar was not found"
  open_settings
  press_in "$dialog" Escape
  wait_gone '^Einstellungen$' || fail "Escape did not close the settings"
  check_stored "after the restart"

  # The express-note mode's sections: "Tabellen" (row 8), "Expresslieferschein",
  # "--> Rechnung" (row 10). Two Downs from "Tabellen" show the list as a
  # click on "--> Rechnung" does: that row chosen, the list holding the focus.
  row_y() { echo $((menubar + 40 + 25 * $1 + 12)); }
  section_list_sum() { window_pixels "$main" 2 $((menubar + 44)) 222 560 | cut -d' ' -f4; }
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  click_in "$main" 100 "$(row_y 8)"
  settle "the click on 'Tabellen'"
  xdotool mousemove --window "$main" 100 "$(row_y 10)"
  keys Down
  keys Down
  walked="$(section_list_sum)"
  click_in "$main" 100 "$(row_y 10)"
  settle "the click on '--> Rechnung'"
  [ "$(section_list_sum)" = "$walked" ] ||
    fail "two Downs from 'Tabellen' did not reach '--> Rechnung' with the focus in the section list"
  quit_with_ctrl_q "after the restart"
  exit 0
fi

need_tools xdotool xvfb-run setpriv python3 dbus-daemon gnome-keyring-daemon secret-tool sqlite3
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "settings opened from the menu, a rate, a password and the program mode changed with real keys and clicks, OK stored them in the preferences file and the keyring and said the mode needs a new start, a restart shows them again, and Down walks over 'Expresslieferschein' under Xvfb"
