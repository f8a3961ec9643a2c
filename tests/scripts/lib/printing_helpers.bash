# Helpers of the print preview's scripts under Xvfb, after xdo_helpers.bash.
# They read `main` and `menubar` (start_program_and_find_menu_bar) and set the
# preview's windows as globals.

# The preview's controls as the container places them: the form chooser
# (354 x 20 at 62, 2), the zoom list (125 x 20 at 494, 2) and the page
# switcher (108 x 17).
declare -A preview_controls=(
  [chooser]='^354x20\+62\+2$'
  [zoom]='^125x20\+494\+2$'
  [switch]='^108x17\+'
)

# Waits for the preview (at 18, 28 of the view panel) with its page area
# (`canvas`, from 3, 33) and its size (`cw`, `ch`), and with each control
# named in $@ (chooser, zoom, switch), set as a variable of that name; false
# when it did not show by the deadline.
find_preview() {
  local t panel id name all
  for _ in $(rounds 0.2); do
    t="$(tree)"
    panel="$(view_panel "$t")"
    for id in $(children_like "$t" "$panel" '\+18\+28$'); do
      viewable "$id" || continue
      canvas="$(children_like "$t" "$id" '\+3\+33$' | head -1)"
      all=yes
      for name in "$@"; do
        printf -v "$name" '%s' "$(children_like "$t" "$id" "${preview_controls[$name]}" | head -1)"
        [ -n "${!name}" ] || all=""
      done
      if [ -n "$canvas" ] && [ -n "$all" ] && viewable "$canvas"; then
        read -r cw ch <<<"$(xwininfo -id "$canvas" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# True when the preview, found anew, shows a page in its page area (white
# with printed text).
preview_page_drawn() {
  local t panel id canvas white dark
  t="$(tree)"
  panel="$(view_panel "$t")"
  for id in $(children_like "$t" "$panel" '\+18\+28$'); do
    viewable "$id" || continue
    canvas="$(children_like "$t" "$id" '\+3\+33$' | head -1)"
    [ -n "$canvas" ] && viewable "$canvas" || continue
    read -r white dark _ _ <<<"$(window_pixels "$canvas" 0 0 100000 100000 2>/dev/null || true)"
    [ "${white:-0}" -gt 1000 ] && [ "${dark:-0}" -gt 50 ] && return 0
  done
  return 1
}

# The page area's counts (the whole canvas).
page_area() {
  window_pixels "$canvas" 0 0 "$cw" "$ch"
}

# Waits up to the deadline for the page area to pass the test $1 on its
# counts (`$w` white, `$d` dark, `$g` grey, `$sum` the checksum) and echoes
# them, taken once the program has settled (a page drawn whole, not one
# still being drawn); false, with the last counts, when it never did.
wait_page() {
  local now="" end=$((SECONDS + wait_seconds)) w d g sum
  while :; do
    now="$(page_area)"
    read -r w d g sum <<<"$now"
    if eval "$1"; then
      settle "the page area changed"
      now="$(page_area)"
      read -r w d g sum <<<"$now"
      if eval "$1"; then
        echo "$now"
        return 0
      fi
    fi
    [ "$SECONDS" -ge "$end" ] && break
    sleep 0.2
  done
  echo "$now"
  return 1
}

# Waits up to the deadline for the page area to differ from "$1" and show a
# page (white with some printed text); echoes its counts.
wait_page_other_than() {
  wait_page "[ \"\$sum\" != \"$(awk '{ print $4 }' <<<"$1")\" ] && [ \"\$w\" -gt 1000 ] && [ \"\$d\" -gt 50 ]"
}

# The invoice in the record list (its first row), then "Vorschau" on the
# view-mode bar.
show_invoice_preview() {
  click_in "$main" 260 $((menubar + 51))
  click_in "$main" $((235 + 239 + 46)) $((menubar + 40 + 16))
}

# "Bericht", row 16 of the section list in the default mode; its record list
# holds the reports (rows of 60), "Alle Rechnungen dieses Jahres" the fourth:
# choosing it builds the list in the preview.
show_yearly_invoice_list() {
  click_in "$main" 100 $((menubar + 40 + 25 * 16 + 12))
  click_in "$main" $((235 + 100)) $((menubar + 40 + 60 * 3 + 30))
}

# "Sichern als PDF", the fourth line of the menu "Ablage": echoes the save
# dialog "PDF" it opens, false when none came.
open_pdf_save_dialog() {
  open_first_menu >/dev/null || return 1
  xdotool mousemove --window "$main" 66 $((menubar + 56)) click 1
  wait_window '^PDF$'
}

# The name $2 typed over the one the save dialog $1 suggests, and Return.
save_dialog_name() {
  press_in "$1" ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}
