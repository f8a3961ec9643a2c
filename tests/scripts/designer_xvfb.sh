#!/usr/bin/env bash
# The report designer in the real program under a real X server (Xvfb, no
# window manager), driven with real clicks and keys (xdotool), from a fresh
# database: "Extras" > "Formulardesigner" opens the designer window, whose
# status bar reads "Kein Formular geladen"; Ctrl+O and the open dialog
# "Formular öffnen" with the shipped invoice layout's path typed open it, and
# the file label shows it (its picture changes and grows). "Darstellung" >
# "Zoom" > "150%" shows the page larger in the page view and "100%" as at
# first; "Raster" > "Anzeigen" hides the raster and shows it again (the
# marks of these entries are the seam tests'). "Datei" > "Neue Seite" (Return
# for "Nein": an empty page) marks the layout changed ("*" in the label) and
# Ctrl+S saves it: the label is as after opening, the file holds two pages. A
# click on the page view and Delete bring the question "Seite löschen"
# (Escape: no). One more page, then the toolbar's last button ("Designer
# schliessen") asks "Formular speichern", Return ("Ja") saves and the
# designer closes: the file holds three pages. Ctrl+Q ends the program.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in the designer's window.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

# "white dark grey checksum" of the status bar's file label.
label_pixels() {
  window_pixels "$label" 0 0 1000 40
}

# The designer's menu bar: the menu $1 menus right of "Datei", then the keys
# (a Right among them opens a submenu: the keys after it wait for it). A menu
# reached with Right opens with its first item marked; "Datei" opened by the
# click with none. Done once the menus are gone and the program has settled.
designer_menu() {
  local move="$1" menu key
  shift
  menu="$(open_first_menu "$designer")" || exit 1
  menu="$(move_menu "$menu" "$move")" || exit 1
  settle "the designer's menu was opened"
  for key in "$@"; do
    xdotool key "$key"
    if [ "$key" = Right ]; then
      menu="$(wait_popup "the submenu opened with Right" "$menu")" || exit 1
      settle "the submenu was opened"
    fi
  done
  wait_until no_popup || fail "the designer's menu stayed open after $*"
  settle "the menu keys $*"
}

# "white dark grey checksum" of the page view (`view`).
view_pixels() {
  window_pixels "$view" 0 0 2000 2000
}
# Waits up to the deadline for the page view's white pixels (`$white`) and
# checksum (`$sum`) to pass the test $1, or fails with $2.
view_until() {
  local end=$((SECONDS + wait_seconds))
  while :; do
    read -r white _ _ sum <<<"$(view_pixels)"
    eval "$1" && return 0
    [ "$SECONDS" -ge "$end" ] && fail "$2 (white pixels $white, checksum $sum)"
    sleep 0.2
  done
}
# The same for the file label's dark pixels (`$dark`) and checksum (`$sum`).
label_until() {
  local end=$((SECONDS + wait_seconds))
  while :; do
    read -r _ dark _ sum <<<"$(label_pixels)"
    eval "$1" && return 0
    [ "$SECONDS" -ge "$end" ] && fail "$2 (dark pixels $dark, checksum $sum)"
    sleep 0.2
  done
}

# A new empty page through "Datei" > "Neue Seite" (the fourth item the keys
# reach: "Speichern" is off while nothing is changed), the question answered
# with Return ("Nein": the page is not a copy).
add_page() {
  designer_menu "" Down Down Down Down Return
  local box
  box="$(wait_window '^Seite hinzufügen$')" || fail "'Neue Seite' asked nothing"
  press_in "$box" Return
  wait_gone '^Seite hinzufügen$' || fail "Return did not answer the page question"
  settle "the page question was answered"
}

pages_in() {
  tr -d '\r' <"$1" | awk -F= 'tolower($1) == "pagecount" { print $2 }'
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  layout="$HOME/Formulare/Invoice1.kdf"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "Extras" (the fourth menu) > "Formulardesigner", its first item that can
  # be chosen ("Angezeigtes Formular bearbeiten" waits for a previewed form),
  # which the menu opened from the bar's keys marks.
  # Without a window manager nothing maximises the window: made wide as a
  # maximised one, its toolbar shows every button.
  menu_item "Right Right Right" Return
  take_designer_window "'Formulardesigner'"
  read -r _ dark0 _ sum0 <<<"$(label_pixels)"
  echo "label with no layout: $dark0 dark pixels"
  [ "$dark0" -gt 50 ] || fail "the file label shows no text"

  # Ctrl+O: the open dialog, the layout's path typed and Return.
  press_in "$designer" ctrl+o
  open="$(wait_window '^Formular öffnen$')" || fail "Ctrl+O showed no dialog 'Formular öffnen'"
  press_in "$open" ctrl+a
  typed "$layout"
  xdotool key Return
  wait_gone '^Formular öffnen$' || fail "the open dialog did not take the typed path"
  label_until '[ "$dark" -gt $((dark0 * 3 / 2)) ]' "the file label did not show the opened layout's path"
  settle "the layout was opened"
  read -r _ dark1 _ sum1 <<<"$(label_pixels)"
  echo "label with the layout: $dark1 dark pixels"

  # The page view: the surface's largest window 5 points into its container.
  find_page_view

  # The View menu ("Darstellung", the third): "Zoom" > "150%" shows the page
  # larger, "100%" as before; "Raster" > "Anzeigen" hides the raster and
  # shows it again.
  read -r white100 _ _ sum100 <<<"$(view_pixels)"
  designer_menu "Right Right" Down Right Down Down Down Return
  view_until '[ "$white" -gt "$white100" ]' "'Darstellung' > 'Zoom' > '150%' did not show the page larger than at 100 % ($white100 white pixels)"
  echo "page view white pixels at 100 %: $white100, at 150 %: $white"
  designer_menu "Right Right" Down Right Down Return
  view_until '[ "$sum" = "$sum100" ]' "'Zoom' > '100%' did not show the page as before"
  designer_menu "Right Right" Right Down Return
  view_until '[ "$sum" != "$sum100" ]' "'Raster' > 'Anzeigen' did not hide the raster"
  designer_menu "Right Right" Right Down Return
  view_until '[ "$sum" = "$sum100" ]' "'Raster' > 'Anzeigen' again did not show the raster as before"

  # A new page marks the layout changed; Ctrl+S saves it into its file.
  add_page
  label_until '[ "$sum" != "$sum1" ] && [ "$dark" -gt "$dark1" ]' "the file label did not mark the change"
  press_in "$designer" ctrl+s
  label_until '[ "$sum" = "$sum1" ]' "after saving the file label is not as after opening"
  saved_pages() { [ "$(pages_in "$layout")" = "$1" ]; }
  wait_until saved_pages 2 || fail "Ctrl+S did not save the new page: $(pages_in "$layout") pages"

  # A click on the page view, then Delete asks about the page.
  click_in "$view" 200 200
  xdotool key Delete
  box="$(wait_window '^Seite löschen$')" || fail "Delete on the page view asked nothing"
  press_in "$box" Escape
  wait_gone '^Seite löschen$' || fail "Escape did not answer the delete question"

  # One more page, then the toolbar's last button closes with the question.
  add_page
  bar="$(first_designer_child '^[0-9]+x58\+0\+0$')" || fail "the designer's toolbar was not found"
  t="$(tree)"
  close="$(awk -v p="$bar" '$2 == p { split($3, g, /[x+]/); print g[3], $1 }' <<<"$t" | sort -n | tail -1 | cut -d' ' -f2)"
  [ -n "$close" ] || fail "the toolbar holds no buttons"
  xdotool mousemove --window "$close" 10 10 click 1
  box="$(wait_window '^Formular speichern$')" || fail "closing with a changed layout asked nothing"
  press_in "$box" Return
  wait_gone '^ZOV - Formulardesigner$' || fail "the designer did not close after 'Ja'"
  wait_until saved_pages 3 || fail "'Ja' did not save the layout: $(pages_in "$layout") pages"

  press_in "$main" ctrl+q
  wait_until program_ended || fail "Ctrl+Q did not end the program after the designer"
  wait "$pid" || fail "the program ended with an error status"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd python3
use_temporary_home
under_xvfb "$ZOV" --first-start
mkdir -p "$HOME/Formulare"
cp "$(dirname "$0")/../../share/reports/Invoice1.kdf" "$HOME/Formulare/Invoice1.kdf"
under_xvfb "$ZOV" --inside-x
echo "the designer opened from 'Formulardesigner', the shipped invoice layout opened through 'Formular öffnen', the file label followed, the View menu's zoom and raster shown in the page view, pages added and saved with Ctrl+S and with 'Ja' on closing, under Xvfb"
