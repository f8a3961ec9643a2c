#!/usr/bin/env bash
# The image panel of the report designer in the real program under a real X
# server (Xvfb, no window manager), driven with real clicks and keys
# (xdotool), from a fresh database: the shipped invoice layout opened through
# "Formular öffnen", its logo chosen in the element list shows the image
# panel. A named pipe typed into the picture path and Return neither holds
# the designer up nor reads anything (the pipe gets no reader); a picture
# made with ImageMagick (600 x 300 pixels at 300 dpi) chosen with the browse
# button in "Bild auswählen", then 25.4 typed into the width (50.8 mm at
# 100 %) and Return scale it to 50 %. Ctrl+S saves: the file holds the picture's name and the scale, and the
# picture stands in the layout's picture folder. Ctrl+Q closes the designer,
# then ends the program.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in their container.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/designer_helpers.bash"

# The value of key $2 among the "key=value" lines $1 (an element's keys as
# element_keys reads them).
key_of() {
  awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' <<<"$1"
}

# Types $2 into the text field $1 (its whole text replaced) and presses Return.
type_into() {
  xdotool mousemove --window "$1" 10 10 click 1
  settle "the click of line 33"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 15 "$2"
  xdotool key Return
  settle "the keys Return"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  layout="$HOME/Formulare/Invoice1.kdf"
  picture="$HOME/Bilder/logo.png"
  pipe="$HOME/Bilder/pipe.png"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "Extras" > "Formulardesigner", then Ctrl+O and the layout's path.
  menu_item "Right Right Right" Return
  designer="$(wait_window '^ZOV - Formulardesigner$')" || fail "'Formulardesigner' opened no designer window"
  xdotool windowmove "$designer" 0 0 windowsize "$designer" 1400 860
  settle "line 56"
  press_in "$designer" ctrl+o
  open="$(wait_window '^Formular öffnen$')" || fail "Ctrl+O showed no dialog 'Formular öffnen'"
  press_in "$open" ctrl+a
  xdotool type --delay 20 "$layout"
  xdotool key Return
  wait_gone '^Formular öffnen$' || fail "the open dialog did not take the typed path"
  settle "the window 'Formular öffnen' closed"

  # The element list (20 high at 70, 58 of the selection area): its popup
  # lists the page and then its elements in their order; the logo is the
  # page's third element.
  elements="$(wait_child '^[0-9]+x20\+70\+58$')" || fail "the element list was not found"
  xdotool mousemove --window "$elements" 40 10 click 1
  settle "the click of line 70"
  xdotool key Down Down Down Return
  settle "the keys Down Down Down Return"
  # The image panel's picture path: 3 points from the panel's left, 175 down,
  # 20 high (the text panel's field there is 46 high).
  path_field="$(wait_child '^[0-9]+x20\+3\+175$')" || fail "choosing the logo showed no image panel"
  echo "image panel shown"

  # A pipe is no picture: Return comes back at once and the pipe is never
  # opened (a reader would have let this writer through).
  type_into "$path_field" "$pipe"
  ( exec 3>"$pipe"; echo opened >"$HOME/pipe_opened" ) &
  writer=$!
  settle "the pipe was typed as the picture"
  [ ! -e "$HOME/pipe_opened" ] || fail "the designer opened the pipe typed as the picture"
  kill "$writer" 2>/dev/null || true
  wait "$writer" 2>/dev/null || true

  # The picture chosen with the browse button in "Bild auswählen" (its path
  # typed there), then half its width in millimetres.
  browse="$(wait_child '^20x20\+[0-9]+\+175$')" || fail "the image panel's browse button was not found"
  xdotool mousemove --window "$browse" 10 10 click 1
  chooser="$(wait_window '^Bild auswählen$')" || fail "the browse button showed no dialog 'Bild auswählen'"
  press_in "$chooser" ctrl+a
  xdotool type --delay 20 "$picture"
  xdotool key Return
  wait_gone '^Bild auswählen$' || fail "the dialog 'Bild auswählen' did not take the typed path"
  settle "the window 'Bild auswählen' closed"
  width_field="$(wait_child '^[0-9]+x20\+107\+100$')" || fail "the image panel's width was not found"
  type_into "$width_field" "25.4"

  # Ctrl+S: waits until the file holds the logo's scale (the shipped layout
  # has none). The logo's keys are read from the file at once: the save
  # renames the new file into place, so keys read one by one could come
  # from the file before it and the one after ("[Logo]" of the shipped
  # layout beside the saved scale).
  press_in "$designer" ctrl+s
  logo="" file="" scale=""
  for _ in $(rounds 0.1); do
    logo="$(element_keys "$layout" Header_Logo)"
    scale="$(key_of "$logo" scalefactor)"
    [ -n "$scale" ] && break
    sleep 0.1
  done
  [ -n "$logo" ] || fail "the saved layout has no logo"
  file="$(key_of "$logo" filepath)"
  echo "saved logo: filepath=$file scalefactor=$scale"
  [ "$file" = logo.png ] || fail "the saved logo names '$file', not the picture typed"
  awk -v s="$scale" 'BEGIN { exit !(s > 49.999 && s < 50.001) }' ||
    fail "the width typed did not scale the picture to 50 %: '$scale'"
  ls "$HOME/Formulare/"*/logo.png >/dev/null 2>&1 || fail "the picture was not put into the layout's picture folder"

  # Ctrl+Q in the designer closes it (nothing left to save), then the program.
  press_in "$designer" ctrl+q
  wait_gone '^ZOV - Formulardesigner$' || fail "Ctrl+Q did not close the saved designer"
  press_in "$main" ctrl+q
  for _ in $(rounds 0.1); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
  wait "$pid" || fail "the program ended with an error status"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd python3 convert identify
use_temporary_home
under_xvfb "$ZOV" --first-start
mkdir -p "$HOME/Formulare" "$HOME/Bilder"
cp "$(dirname "$0")/../../share/reports/Invoice1.kdf" "$HOME/Formulare/Invoice1.kdf"
convert -size 600x300 gradient:'#3366cc-#ffcc00' -units PixelsPerInch -density 300 "PNG:$HOME/Bilder/logo.png"
[ "$(identify -units PixelsPerInch -format '%w %h %x' "$HOME/Bilder/logo.png")" = "600 300 300" ] ||
  fail "ImageMagick did not make the 600 x 300 picture at 300 dpi"
mkfifo "$HOME/Bilder/pipe.png"
under_xvfb "$ZOV" --inside-x
echo "the shipped invoice layout's logo shown in the image panel, a pipe typed as its picture path passed over without being opened, a picture chosen in 'Bild auswählen' and scaled to 50 % through its width, saved with Ctrl+S into the file and the picture folder, under Xvfb"
