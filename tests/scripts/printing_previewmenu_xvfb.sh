#!/usr/bin/env bash
# The print preview's page area in the real program under a real X server
# (Xvfb, no window manager), driven with real clicks and keys (xdotool): on a
# fresh database with Anna Berger's invoice 5, the document chosen in the
# record list and "Ansicht" > "Vorschaumodus" show the invoice's page in the
# preview's page area; a right click on the page area opens its context menu, whose
# "Ansicht" > "100 %" shows the invoice's page, "Ansicht" > "50 %" shows it at
# half the width (counted in white pixels of the page area) and "100 %" again
# as before. "Sichern als PDF" saves the invoice. "Extras" > "Angezeigtes
# Formular bearbeiten" opens the designer on the previewed layout: a click
# selects the invoice's date ("Header_Datum"), Down moves it, Ctrl+S saves
# and the toolbar's "Designer schliessen" closes the designer: the preview
# builds again by itself and shows the page changed; saved as PDF once more,
# pdftotext -bbox finds the date lower on the page than before. Then a logo
# as the manual's designer chapter adds it: the designer opened again, the
# image tool, a press in the page's head and a picture chosen with the
# folder button in "Bild auswählen" add "Image1"; saved and closed, the
# invoice's PDF holds no more pictures than before (`pdfimages -list`: the
# element is named after no group); the designer opened once more, a click
# on the picture and "Header_Logo2" typed as its "Interner Name", saved and
# closed, and the PDF holds the picture. Ctrl+Q ends the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

# White pixels of window $1: the page drawn in the grey page area.
white_pixels() {
  window_pixels "$1" 0 0 100000 100000 | awk '{ print $1 }'
}

# The page area: the preview (at 18, 28 of the view panel) and in it the
# canvas at 3, 33. Sets `area`.
find_page_area() {
  local t panel id
  area=""
  for _ in $(rounds 0.2); do
    t="$(tree)"
    panel="$(view_panel "$t")"
    for id in $(children_like "$t" "$panel" '\+18\+28$'); do
      viewable "$id" || continue
      for area in $(children_like "$t" "$id" '\+3\+33$'); do
        viewable "$area" && return 0
      done
    done
    area=""
    sleep 0.2
  done
  return 1
}

# The preview's page saved with "Sichern als PDF" as $1 on the desktop.
save_preview_pdf() {
  local dialog pdf="$HOME/Desktop/$1"
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "$1"
  wait_for "the PDF $1 on the desktop" test -s "$pdf"
  wait_gone '^PDF$' || fail "the save dialog stayed"
}

# Saved as $1 (save_preview_pdf); echoes the top (yMin) of the word "Datum"
# in it (pdftotext -bbox).
saved_date_top() {
  save_preview_pdf "$1"
  pdftotext -bbox "$HOME/Desktop/$1" - | awk -F'"' '/>Datum</ && !found { print $4; found = 1 }'
}

# Saved as $1 (save_preview_pdf); echoes the number of pictures in it
# (pdfimages -list: two heading lines, then a line a picture).
saved_picture_count() {
  save_preview_pdf "$1"
  pdfimages -list "$HOME/Desktop/$1" | awk 'NR > 2 { n++ } END { print n + 0 }'
}

# "Extras" (the fourth menu): its first item, "Angezeigtes Formular
# bearbeiten", opens the designer on the previewed layout; sets designer,
# label, view (take_designer_window, find_page_view).
designer_on_preview() {
  menu_item "Right Right Right" Return
  take_designer_window "'Angezeigtes Formular bearbeiten'"
  find_page_view
}

# Ctrl+S, waited for until the layout file changed, then the toolbar's last
# button, "Designer schliessen"; the preview builds again and shows a page
# other than $1 (without $1: the page may stay as it was, it is waited for
# until the program is idle).
save_and_close_designer() {
  local layout sums bar t close changed
  layout="$(ls "$HOME"/ZOV/reports/*.kdf)"
  sums="$(md5sum $layout)"
  press_in "$designer" ctrl+s
  layout_saved() { [ "$(md5sum $layout)" != "$sums" ]; }
  wait_until layout_saved || fail "Ctrl+S did not save the layout"
  bar="$(first_designer_child '^[0-9]+x58\+0\+0$')" || fail "the designer's toolbar was not found"
  t="$(tree)"
  close="$(awk -v p="$bar" '$2 == p { split($3, g, /[x+]/); print g[3], $1 }' <<<"$t" | sort -n | tail -1 | cut -d' ' -f2)"
  xdotool mousemove --window "$close" 10 10 click 1
  wait_gone '^ZOV - Formulardesigner$' || fail "'Designer schliessen' did not close the designer"
  if [ -n "${1:-}" ]; then
    changed="$(wait_page_other_than "$1")" || fail "the preview still shows the old layout: $changed"
  else
    settle "the designer closed and the preview was built again"
  fi
}

# A right click at the page area's centre, then the keys given to its menu.
menu_keys() {
  local w h
  read -r w h <<<"$(xwininfo -id "$area" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')"
  xdotool mousemove --window "$area" $((w / 2)) $((h / 2)) click 3
  settle "the click of line 44"
  xdotool key "$@"
  settle "line 46"
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  # The one document's row in the record list, then preview mode: the first
  # item of the third menu, "Ansicht".
  click_in "$main" $((235 + 100)) $((menubar + 40 + 20))
  settle "the click of line 56"
  menu_item "Right Right" Return
  find_page_area || fail "the preview's page area was not shown"
  # The page at the zoom the view keeps ("75 %" on a fresh start).
  first=""
  for _ in $(rounds 0.2); do
    first="$(white_pixels "$area")"
    [ "$first" -gt 100000 ] && break
    sleep 0.2
  done
  echo "white pixels as shown: $first"
  [ "$first" -gt 100000 ] || fail "the invoice's page was not shown in the page area"

  # The menu: "Aktuelle Seite drucken", "Alle Seiten drucken...", "Anpassen",
  # "Aktualisieren", "Ansicht" (the page entries are off for one page); in
  # "Ansicht" the third entry is "50 %", the fifth "100 %".
  menu_keys Down Down Down Down Down Right Down Down Down Down Return
  full="$(white_pixels "$area")"
  echo "white pixels at 100 %: $full"
  [ "$full" -gt 100000 ] || fail "'Ansicht' > '100 %' of the context menu did not show the invoice's page"
  menu_keys Down Down Down Down Down Right Down Down Return
  half="$(white_pixels "$area")"
  echo "white pixels at 50 %: $half"
  [ "$half" -lt $((full * 7 / 10)) ] && [ "$half" -gt $((full * 3 / 10)) ] ||
    fail "'Ansicht' > '50 %' of the context menu did not show the page at half its size"
  menu_keys Down Down Down Down Down Right Down Down Down Down Return
  again="$(white_pixels "$area")"
  echo "white pixels at 100 % again: $again"
  [ "$again" -gt $((full * 9 / 10)) ] || fail "'Ansicht' > '100 %' did not show the page at full size again"

  top1="$(saved_date_top "Vorher.pdf")"
  echo "the date's top in the PDF: $top1"
  [ -n "$top1" ] || fail "pdftotext does not find the invoice's date"
  find_preview || fail "the preview was not found"
  shown="$(wait_page_other_than "0 0 0 none")" || fail "the preview shows no page: $shown"

  designer_on_preview
  opened="$(label_sum)"
  # The date: the printable area's 40 mm, 58.5 mm, the paper's 55 mm,
  # 73.5 mm, at 100 % (108 dpi) the view's pixel (234, 312).
  click_in "$view" 234 312
  xdotool key Down Down Down Down
  wait_until label_changed_from "$opened" || fail "Down did not move the selected date"
  settle "the date was moved"
  # The preview builds again: the page changed, no other document chosen.
  save_and_close_designer "$shown"
  top2="$(saved_date_top "Nachher.pdf")"
  echo "the date's top in the PDF after the designer: $top2"
  awk -v a="$top1" -v b="$top2" 'BEGIN { exit !(b > a + 1) }' ||
    fail "the PDF made after the designer closed prints the date at $top2, not below $top1"
  pictures="$(pdfimages -list "$HOME/Desktop/Nachher.pdf" | awk 'NR > 2 { n++ } END { print n + 0 }')"
  echo "pictures in the invoice's PDF: $pictures"

  # A logo added with the image tool (the tool column's seventh button) and a
  # press at an empty spot of the head: the paper's 130 mm, 20 mm, the view's
  # pixel (553, 85). Its picture chosen with the folder button of the image
  # panel (20 x 20 right of the picture path, 175 down) in "Bild auswählen".
  find_preview || fail "the preview was not found"
  shown="$(wait_page_other_than "0 0 0 none")" || fail "the preview shows no page: $shown"
  designer_on_preview
  opened="$(label_sum)"
  tool="$(wait_child '^32x25\+5\+186$')" || fail "the image tool's button was not found"
  xdotool mousemove --window "$tool" 16 12 click 1
  settle "the image tool was chosen"
  click_in "$view" 553 85
  wait_until label_changed_from "$opened" || fail "a press on the page with the image tool added nothing"
  browse="$(wait_child '^20x20\+[0-9]+\+175$')" || fail "adding the picture showed no image panel"
  xdotool mousemove --window "$browse" 10 10 click 1
  chooser="$(wait_window '^Bild auswählen$')" || fail "the folder button showed no dialog 'Bild auswählen'"
  press_in "$chooser" ctrl+a
  typed "$HOME/Bilder/logo-rot.png"
  xdotool key Return
  wait_gone '^Bild auswählen$' || fail "the dialog 'Bild auswählen' did not take the typed path"
  settle "the picture was chosen"
  save_and_close_designer
  unnamed="$(saved_picture_count "Image1.pdf")"
  echo "pictures in the PDF with the logo named Image1: $unnamed"
  [ "$unnamed" -eq "$pictures" ] || fail "the logo named 'Image1' was printed ($unnamed pictures, not $pictures)"

  # The manual's way: the logo clicked, "Header_Logo2" typed as its
  # "Interner Name" (the panel's first field, 107 points in) and Return.
  find_preview || fail "the preview was not found"
  shown="$(wait_page_other_than "0 0 0 none")" || fail "the preview shows no page: $shown"
  designer_on_preview
  click_in "$view" 563 95
  wait_child '^20x20\+[0-9]+\+175$' >/dev/null || fail "a click on the logo showed no image panel"
  name_field="$(wait_child '^[0-9]+x20\+107\+0$')" || fail "the image panel's name field was not found"
  xdotool mousemove --window "$name_field" 10 10 click 1
  settle "the click in the name field"
  xdotool key --clearmodifiers ctrl+a
  typed "Header_Logo2"
  xdotool key Return
  settle "the name was typed"
  save_and_close_designer "$shown"
  grep -qs '^name=Header_Logo2' "$HOME"/ZOV/reports/*.kdf ||
    fail "the saved layout names no element Header_Logo2"
  named="$(saved_picture_count "Header_Logo2.pdf")"
  echo "pictures in the PDF with the logo named Header_Logo2: $named"
  [ "$named" -eq $((pictures + 1)) ] || fail "the logo named 'Header_Logo2' was not printed ($named pictures)"
  quit_with_ctrl_q "after the preview's menu"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdftotext pdfimages convert
use_temporary_home
mkdir -p "$HOME/Desktop" "$HOME/Bilder"
convert -size 400x200 xc:"#cc2222" -units PixelsPerInch -density 300 "PNG:$HOME/Bilder/logo-rot.png"
under_xvfb "$ZOV" --inside-x
echo "the invoice shown in the preview, zoomed to 50 % and back to 100 % through the page area's context menu, its layout changed in the designer opened on it and the preview built again as the designer closed; a logo added as Image1 not printed, renamed Header_Logo2 as the manual says and printed, under Xvfb"
