#!/usr/bin/env bash
# Downloads in the real program under a real X server (Xvfb, no window
# manager) with real keys and clicks (xdotool), from a loopback server
# (tests/support/https_server.py) that the preferences name as the download
# and update server. After a first start (whose introduction opens the
# download window, closed here with Escape), "Hilfe" > "Fehlende Dateien
# downloaden" lists the missing files (the shipped municipality list and
# manual are taken out of the data folder first, as for a newer version of
# them); Return (the default button
# "Download") fetches them all, one after another, into the data folder, and
# the window closes itself. "Hilfe" > "ZOV - Aktualisierung" then offers the
# server's newer version; Return ("Update laden und starten") downloads the
# installer and its signature - made with a key of the test's own, not the
# maker's, so the check refuses it: the error box says so, nothing is left in
# ~/Downloads, the program keeps running and "Schließen" closes the window.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  srv="$work/srv"
  serve_report_layouts "$srv"
  printf 'Bozen;39100;BZ\n' >"$srv/files/updates/ZOV/cities.csv"
  printf '%%PDF-1.4 manual\n' >"$srv/files/updates/ZOV/ZOVAnleitung.pdf"
  printf '0.1.0\n9.0.0\n' >"$srv/files/updates/ZOV/version.txt"
  head -c 200000 /dev/urandom >"$srv/files/updates/ZOV/ZOV.dmg"
  openssl ecparam -name prime256v1 -genkey -noout -out "$work/test.key" 2>/dev/null
  openssl dgst -sha256 -sign "$work/test.key" -out "$srv/files/updates/ZOV/ZOV.dmg.sig" "$srv/files/updates/ZOV/ZOV.dmg"
  # The size of cities.csv is not sent: the download window's bar is busy then.
  echo "/updates/ZOV/cities.csv chunked" >"$srv/rules"
  # A child that ends with this script, even when it is killed.
  setpriv --pdeathsig TERM python3 "$(dirname "$0")/../support/https_server.py" "$srv" &
  srvpid=$!
  trap 'kill "$srvpid" 2>/dev/null || true' EXIT
  for _ in $(rounds 0.1); do [ -f "$srv/port" ] && break; sleep 0.1; done
  [ -f "$srv/port" ] || fail "the loopback server did not start"
  base="http://127.0.0.1:$(cat "$srv/port")"

  # The servers' addresses in the preferences, before the first start.
  name_download_server "$base"

  first_start_past_download_window
  [ ! -s "$srv/requests.log" ] || fail "something was fetched before Download"
  # A newer version of a shipped file: the old one goes, the download brings it.
  rm "$HOME/ZOV/db/cities.csv" "$HOME/ZOV/db/ZOVAnleitung.pdf"

  # "Hilfe" is the last menu: open the first, Left wraps to it; Up from the
  # top goes to its last items.
  help_item() { menu_item Left "$@"; }
  help_item Up Up Return   # "Fehlende Dateien downloaden"
  id="$(wait_window '^Download Dateien$')" || fail "the help menu did not open the download window"
  settle "the window 'Download Dateien' was shown"
  press_in "$id" Return    # "Download"
  wait_gone '^Download Dateien$' || fail "the download window did not close after the last file"
  # Every file asked for arrived whole in its folder ("reports" or "db").
  data="$HOME/ZOV"
  grep -q "^GET /updates/ZOV/cities.csv HTTP/1.1$" "$srv/requests.log" || fail "no request for cities.csv"
  fetched=0
  while read -r _ path _; do
    name="${path##*/}"
    case "$path" in
      /updates/ZOV/reports/*) local_file="$data/reports/$name" ;;
      *) local_file="$data/db/$name" ;;
    esac
    cmp -s "$srv/files$path" "$local_file" || fail "$name was not downloaded whole into its folder"
    fetched=$((fetched + 1))
  done <"$srv/requests.log"
  [ "$fetched" -ge 2 ] || fail "only $fetched files were fetched"
  [ "$(cat "$data/db/cities.csv")" = "Bozen;39100;BZ" ] || fail "cities.csv differs"
  find "$data" -name '*.part' | grep -q . && fail "a partial file was left behind"

  help_item Up Return      # "ZOV - Aktualisierung"
  id="$(wait_window '^ZOV - Software Update$')" || fail "the help menu did not open the update window"
  settle "the window 'ZOV - Software Update' was shown"
  press_in "$id" Return    # "Update laden und starten"
  box="$(wait_window '^Fehler$')" || fail "the unverified installer was not refused with an error box"
  grep -q "^GET /updates/ZOV/ZOV.dmg HTTP/1.1$" "$srv/requests.log" || fail "the installer was not requested"
  grep -q "^GET /updates/ZOV/ZOV.dmg.sig HTTP/1.1$" "$srv/requests.log" || fail "the signature was not requested"
  press_in "$box" Return
  wait_gone '^Fehler$' || fail "Return did not close the error box"
  [ -e "$HOME/Downloads/ZOV.dmg" ] && fail "the refused installer was kept"
  [ -e "$HOME/Downloads/.ZOV.dmg.part" ] && fail "the refused installer's partial file was kept"
  kill -0 "$pid" 2>/dev/null || fail "the program ended after a refused installer"
  click_in "$id" 312 232   # "Schließen"
  wait_gone '^ZOV - Software Update$' || fail "Schließen did not close the update window"
  press_in "$main" Escape
  quit_with_ctrl_q "after the downloads"
  exit 0
fi

need_tools xdotool xvfb-run setpriv python3 openssl
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "missing files downloaded from the help menu with real keys into the data folder, and an update downloaded and refused for its signature, from a loopback server under Xvfb"
