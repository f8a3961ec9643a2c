#!/usr/bin/env bash
# The files a fresh install ships, in the real program under a real X server
# (Xvfb, no window manager) with real keys and clicks (xdotool), with no
# download: the first start puts the shipped municipality list "cities.csv"
# and the manual "ZOVAnleitung.pdf" into the data folder's "db", byte for
# byte, and the main window's source list shows the shipped document
# picture beside its entries. "Hilfe" > "Fehlende Dateien downloaden" then
# fetches every file its list names from a loopback server
# (tests/support/https_server.py, named as the download server in the
# preferences) that offers other versions of the two files too: neither is
# asked for, both stay as shipped. The tax-code window ("Extras" >
# "Steuernummer berechnen") finds "Meran" and then "Bozen"
# through the municipality picker (typed, Return searches, a second Return
# takes) and computes each code, read back from the clipboard (xclip).
# "Hilfe" > "Anleitung" first finds no PDF viewer (no desktop entry for PDF
# files in the XDG folders) and says so in an error box, handing nothing
# over; with a viewer's desktop entry in the user's folder it hands the
# shipped manual to the desktop's handler: a stand-in xdg-open first on the
# PATH records what it was given. The main window carries the program's
# icon (_NET_WM_ICON) at 48, 128 and 256 pixels, as do the tax window and
# a message box, and the window class that the desktop entry names as its
# StartupWMClass. "Mails lesen" (Ctrl+L) without a mail account shows
# "Maileinstellungen fehlen!" in a box without a title of its own: it is
# titled "ZOV". Ctrl+Q in the mailbox then ends the program with status 0.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
share="$(cd "$(dirname "$0")/../../share" && pwd)"

if [ "${2:-}" = "--inside-x" ]; then
  srv="$work/srv"
  serve_report_layouts "$srv"
  printf 'Heading\nx;y;z;H501;00100;Roma;RM;a;b;06\n' >"$srv/files/updates/ZOV/cities.csv"
  printf '%%PDF-1.4 another manual\n' >"$srv/files/updates/ZOV/ZOVAnleitung.pdf"
  python3 "$(dirname "$0")/../support/https_server.py" "$srv" &
  srvpid=$!
  trap 'kill "$srvpid" 2>/dev/null || true; rm -rf "$work"' EXIT
  poll test -f "$srv/port" || fail "the loopback server did not start"
  name_download_server "http://127.0.0.1:$(cat "$srv/port")"

  # The desktop's handler: what the program opens is written to a file.
  mkdir -p "$work/bin"
  cat >"$work/bin/xdg-open" <<'SH'
#!/bin/sh
printf '%s\n' "$@" >>"$OPENED_LOG"
SH
  chmod +x "$work/bin/xdg-open"
  export OPENED_LOG="$work/opened.log" PATH="$work/bin:$PATH"
  # No system folder's desktop entry offers a PDF viewer.
  mkdir -p "$work/system-data"
  export XDG_DATA_DIRS="$work/system-data"

  first_start_past_download_window
  # The source list shows the shipped document picture ("iDocgray.png",
  # read when the list first draws it) at the left of its entries: the
  # picture's grey (120, 120, 120) in the window's left 40 pixels, about a
  # dozen pixels an entry (without the picture there are fewer than ten).
  grey="$(xwd -silent -id "$main" | python3 -c "$xwd_reader"'
n = 0
for line in rows(0, 0, 40, height):
  for p in range(0, len(line), step):
    n += line[p] == 120 and line[p + 1] == 120 and line[p + 2] == 120
print(n)')"
  [ "$grey" -ge 40 ] || fail "the source list shows no shipped document pictures ($grey pixels of their grey)"
  # The desktop entry's window class and the program's icon.
  entry_class="$(sed -n 's/^StartupWMClass=//p' "$share/../packaging/it.zov.ZOV.desktop")"
  wm_class="$(xprop -id "$main" WM_CLASS)"
  echo "$wm_class"
  [ -n "$entry_class" ] || fail "the desktop entry names no StartupWMClass"
  [[ "$wm_class" == *", \"$entry_class\"" ]] || fail "the window class is not the desktop entry's $entry_class: $wm_class"
  # Every window carries the program's icon at its three sizes.
  carries_icon() {
    local icons
    icons="$(xprop -len 1000000 -id "$2" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)"
    echo "icons of $1: $icons"
    for size in 48 128 256; do
      [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "$1 has no icon of $size pixels: $icons"
    done
  }
  carries_icon "the main window" "$main"
  data="$HOME/ZOV"
  for f in cities.csv ZOVAnleitung.pdf; do
    cmp -s "$share/db/$f" "$data/db/$f" || fail "the first start did not put the shipped $f into the data folder's db"
  done

  # "Hilfe" is the last menu: open the first, Left wraps to it; Up from the
  # top goes to its last items.
  help_item() { menu_item Left "$@"; }
  help_item Up Up Return   # "Fehlende Dateien downloaden"
  id="$(wait_window '^Download Dateien$')" || fail "the help menu did not open the download window"
  # The window lists what the data folder lacks of the files served.
  missing=""
  for f in "$srv"/files/updates/ZOV/reports/*.kdf; do
    [ -f "$data/reports/${f##*/}" ] || missing="$missing ${f##*/}"
  done
  if [ -n "$missing" ]; then
    press_in "$id" Return  # "Download": every listed file, then the window closes itself
    wait_gone '^Download Dateien$' || fail "the download window did not fetch$missing and close"
  else
    # Nothing listed: "Download" is off ("Alle Dateien vorhanden!").
    press_in "$id" Escape
    wait_gone '^Download Dateien$' || fail "the download window did not close"
  fi
  if grep -E "/updates/ZOV/(cities\.csv|ZOVAnleitung\.pdf) " "$srv/requests.log" 2>/dev/null; then
    fail "the download window still listed a shipped file"
  fi
  for f in "$srv"/files/updates/ZOV/reports/*.kdf; do
    [ -f "$data/reports/${f##*/}" ] || fail "${f##*/} was listed as missing but not downloaded"
  done
  for f in cities.csv ZOVAnleitung.pdf; do
    cmp -s "$share/db/$f" "$data/db/$f" || fail "$f is no longer the shipped one"
  done

  # The tax-code window, "Extras" (the fourth menu) > "Steuernummer
  # berechnen", the item above the last one.
  open_tax_window Mario Rossi 01011980
  carries_icon "the tax window" "$tax"

  # The birth place through the picker: its German name typed, Return
  # searches, a second Return takes it; "Berechne" computes the code.
  code_for() {
    click_in "$tax" 417 188   # "Suchen"
    picker="$(wait_window '^Gemeindeauswahl$')" || fail "Suchen did not open the municipality picker"
    settle "the picker was shown"   # 7904 municipalities are read
    xdotool windowfocus --sync "$picker" 2>/dev/null || true
    click_in "$picker" 100 435   # the search field
    take_municipality "$1" "two Returns did not take $1"
    settle "the picker was closed"
    click_in "$tax" 350 370   # "Berechne"
    click_in "$tax" 250 284   # the result field
    keys ctrl+a ctrl+c           # the program owns the clipboard with the code
    xclip -selection clipboard -o 2>/dev/null || true
  }
  code="$(code_for Meran)"
  echo "Meran: $code"
  [ "$code" = "RSSMRA80A01F132N" ] || fail "Meran: expected RSSMRA80A01F132N, got '$code'"
  code="$(code_for Bozen)"
  echo "Bozen: $code"
  [ "$code" = "RSSMRA80A01A952F" ] || fail "Bozen: expected RSSMRA80A01A952F, got '$code'"
  click_in "$tax" 500 370   # "OK"
  wait_gone '^Berechnung Steuernummer$' || fail "OK did not close the tax window"
  settle "the tax window was closed"

  # "Hilfe" > "Anleitung", the fourth item from the bottom: no PDF viewer.
  help_item Up Up Up Return
  box="$(wait_window '^Fehler$')" || fail "Anleitung without a PDF viewer showed no error box"
  press_in "$box" Return
  wait_gone '^Fehler$' || fail "Return did not close the error box"
  [ ! -s "$OPENED_LOG" ] || fail "Anleitung without a PDF viewer handed $(cat "$OPENED_LOG") over"
  # A viewer's desktop entry for PDF files: now it opens the manual.
  mkdir -p "$HOME/.local/share/applications"
  printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=xdg-open %%f\nMimeType=application/pdf;\n' \
    >"$HOME/.local/share/applications/viewer.desktop"
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  help_item Up Up Up Return
  poll test -s "$OPENED_LOG" || fail "Anleitung handed nothing to the desktop's handler"
  [ -z "$(find_window '^Fehler$')" ] || fail "Anleitung showed an error box"
  opened="$(head -1 "$OPENED_LOG")"
  echo "opened: $opened"
  case "$opened" in
    "file://$data/db/ZOVAnleitung.pdf" | "$data/db/ZOVAnleitung.pdf") ;;
    *) fail "Anleitung opened '$opened', not $data/db/ZOVAnleitung.pdf" ;;
  esac
  # "Mails lesen" (Ctrl+L) without a mail account: the box without a title
  # of its own, "Maileinstellungen fehlen!", is titled with the program's
  # name (not its window class "zov") and carries the icon too.
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  press_in "$main" ctrl+l
  box="$(wait_window '^ZOV$')" || fail "Mails lesen without an account showed no box titled ZOV"
  carries_icon "the box without a title" "$box"
  press_in "$box" Return
  wait_gone '^ZOV$' || fail "Return did not close the box"
  mailbox="$(wait_window '^ZOV Mail$')" || fail "Mails lesen did not open the mailbox"
  xdotool windowfocus --sync "$mailbox" 2>/dev/null || true
  quit_with_ctrl_q "after the box without a title"
  exit 0
fi

need_tools xdotool xclip xvfb-run python3 xprop
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "a fresh install found Meran and Bozen in the shipped municipality list, computed their tax codes and opened the shipped manual, and the download window no longer fetched either file, with real keys under Xvfb"
