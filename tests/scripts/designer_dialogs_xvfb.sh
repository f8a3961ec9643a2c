#!/usr/bin/env bash
# The report designer's dialogs in the real program under a real X server
# (Xvfb, no window manager), driven with real clicks and keys (xdotool), from
# a fresh database. "Extras" > "Formulardesigner" opens the designer; Ctrl+N
# shows the settings dialog "Neues Formular": a click in the title field,
# the title and, after Tab, the internal name typed; Tab walks on through
# the other fields of "Allgemeines" to the top margin on "Seitenformat",
# where the four margins are typed, each field reached with Tab; a click on
# OK takes them. Ctrl+S and the save dialog "Formular speichern" with a path
# typed save the new layout: the file holds the title, the name and the
# margins. The text tool and a press on the page add two texts, Ctrl+S saves
# them; "Bearbeiten" > "Elementreihenfolge bearbeiten..." (menu opened with
# a click on its title), the second row up with the arrow, OK and Ctrl+S:
# the file holds Text2 before Text1, its title kept. Then the shipped
# invoice layout, opened with Ctrl+O: "Bearbeiten" > "Elementreihenfolge
# bearbeiten..." lists its elements; a click on the
# third row and on the up arrow moves it up, a drag of that row to the top
# of the list moves it further, and OK applies the order; Ctrl+S saves it:
# the file's first elements are the third, the first and the second of
# before. Ctrl+Q ends the program.
#
# Controls are found in the X window tree (QT_USE_NATIVE_WINDOWS: one native
# window per control) by their place and size in their windows.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# The viewable windows below window $1 (a decimal id) whose geometry matches
# $2, as "id left top" lines (left and top within their parent).
descendants_like() {
  local t
  t="$(tree)"
  awk -v root="$(printf '0x%x' "$1")" -v re="$2" '
    { parent[$1] = $2; geom[$1] = $3; order[++n] = $1 }
    END {
      for (i = 1; i <= n; i++) {
        id = order[i]
        if (geom[id] !~ re) continue
        for (p = parent[id]; p != "" && p != "root"; p = parent[p])
          if (p == root) { split(geom[id], g, /[x+]/); print id, g[3], g[4]; break }
      }
    }' <<<"$t" | while read -r id x y; do viewable "$id" && echo "$id $x $y"; done
}

# The first (topmost, then leftmost) of them, its id only.
first_like() {
  descendants_like "$1" "$2" | sort -k3n -k2n | head -1 | cut -d' ' -f1
}

# The value of key $2 in section $3 of layout file $1 (sections and keys
# without regard to case).
# (awk reads the whole file: no pipe a reader ending early could break).
value_in() {
  awk -F= -v k="$2" -v s="$3" '
    { sub(/\r$/, "") }
    /^\[/ { sec = tolower($0); next }
    !found && sec == "[" tolower(s) "]" && tolower($1) == tolower(k) { print substr($0, length($1) + 2); found = 1 }' "$1"
}

# The names of page 1's elements in file $1, in their order, one a line.
element_names() {
  local n i
  n="$(value_in "$1" count pg1.elements)"
  for i in $(seq 1 "$n"); do value_in "$1" name "pg1.$i"; done
}

# Waits until file $1 is newer than file $2 (a save arrived).
wait_saved() {
  for _ in $(rounds 0.1); do
    [ "$1" -nt "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# The save dialog "Formular speichern" with path $1 typed.
save_as() {
  local dlg
  dlg="$(wait_window '^Formular speichern$')" || fail "Ctrl+S on a new layout showed no dialog 'Formular speichern'"
  press_in "$dlg" ctrl+a
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_gone '^Formular speichern$' || fail "the save dialog did not take the typed path"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  folder="$HOME/Formulare"
  new="$folder/Neu.kdf"
  shipped="$folder/Invoice1.kdf"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  menu_item "Right Right Right" Return
  designer="$(wait_window '^ZOV - Formulardesigner$')" || fail "'Formulardesigner' opened no designer window"
  xdotool windowmove "$designer" 0 0 windowsize "$designer" 1400 700
  settle "line 100"

  # Ctrl+N: "Neues Formular", title and name typed, Tab on to the margins.
  press_in "$designer" ctrl+n
  dlg="$(wait_window '^Neues Formular$')" || fail "Ctrl+N showed no dialog 'Neues Formular'"
  settle "the window 'Neues Formular' was shown"
  title="$(first_like "$dlg" '^105x20\+')"
  [ -n "$title" ] || fail "the title field was not found"
  click_in "$title" 20 10
  typed "Lieferschein Xvfb"
  keys Tab
  typed "ls_xvfb"
  # Author, copyright, edition, topic, expiry date, description, hint, data
  # source, then the top margin on the page format tab (its text selected).
  for _ in $(seq 1 9); do keys Tab; done
  typed "20"
  keys Tab
  typed "25"
  keys Tab
  typed "30"
  keys Tab
  typed "35"
  ok="$(first_like "$dlg" '^100x20\+335\+367$')"
  [ -n "$ok" ] || fail "the settings dialog's OK button was not found"
  click_in "$ok" 30 10
  wait_gone '^Neues Formular$' || fail "OK did not close the settings dialog"

  press_in "$designer" ctrl+s
  save_as "$new"
  for _ in $(rounds 0.1); do [ -s "$new" ] && break; sleep 0.1; done
  [ -s "$new" ] || fail "the new layout was not saved"
  [ "$(value_in "$new" title report)" = "Lieferschein Xvfb" ] || fail "the saved title is '$(value_in "$new" title report)'"
  [ "$(value_in "$new" name report)" = "ls_xvfb" ] || fail "the saved internal name is '$(value_in "$new" name report)'"
  # Millimetres as the file keeps them, to two decimals.
  for m in topborder_mm:20 leftborder_mm:25 bottomborder_mm:30 rightborder_mm:35; do
    saved="$(value_in "$new" "${m%%:*}" pg1)"
    [ "$(LC_ALL=C printf '%.2f' "${saved/,/.}")" = "${m#*:}.00" ] || fail "the saved ${m%%:*} is '$saved', typed ${m#*:}"
  done
  echo "settings saved: $(value_in "$new" title report), margins $(value_in "$new" topborder_mm pg1) $(value_in "$new" leftborder_mm pg1) $(value_in "$new" bottomborder_mm pg1) $(value_in "$new" rightborder_mm pg1)"

  # Two texts added to the new layout, each with the tool column's text tool
  # and a press on the page (at 100 %, 4.25 view pixels a millimetre of
  # paper: 55 mm across, 70 and 94 mm down, inside the margins); Ctrl+S.
  view="$(descendants_like "$designer" '^[0-9]+x[0-9]+\+5\+5$' | while read -r id _ _; do
    echo "$(xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w * h }') $id"
  done | sort -n | tail -1 | cut -d' ' -f2)"
  tool="$(first_like "$designer" '^32x25\+5\+36$')"
  [ -n "$view" ] && [ -n "$tool" ] || fail "the page view or the text tool was not found"
  for y in 300 400; do
    xdotool mousemove --window "$tool" 16 12 click 1
    settle "the click of line 150"
    xdotool mousemove --window "$view" 234 "$y" click 1
    settle "the click of line 152"
  done
  touch "$HOME/stamp"
  sleep 1
  press_in "$designer" ctrl+s
  wait_saved "$new" "$HOME/stamp" || fail "Ctrl+S did not save the two new texts"
  mapfile -t added < <(element_names "$new")
  [ "${added[*]}" = "Text1 Text2" ] || fail "the new layout holds '${added[*]}', expected 'Text1 Text2'"
  # "Bearbeiten" > "Elementreihenfolge bearbeiten...": the second row up
  # with the arrow, OK, Ctrl+S: Text2 is drawn first now.
  xdotool mousemove --window "$designer" 75 8 click 1
  settle "the click of line 163"
  xdotool key Up Return
  order="$(wait_window '^Elementreihenfolge bearbeiten$')" || fail "the menu showed no element order dialog"
  settle "the window 'Elementreihenfolge bearbeiten' was shown"
  list="$(first_like "$order" '^172x344\+20\+14$')"
  up="$(first_like "$order" '^22x22\+204\+160$')"
  ok="$(first_like "$order" '^100x20\+116\+367$')"
  [ -n "$list" ] && [ -n "$up" ] && [ -n "$ok" ] || fail "the order dialog's list, up arrow or OK was not found"
  click_in "$list" 60 32
  click_in "$up" 11 11
  click_in "$ok" 30 10
  wait_gone '^Elementreihenfolge bearbeiten$' || fail "OK did not close the order dialog"
  touch "$HOME/stamp"
  sleep 1
  press_in "$designer" ctrl+s
  wait_saved "$new" "$HOME/stamp" || fail "Ctrl+S did not save the new order"
  mapfile -t added < <(element_names "$new")
  [ "${added[*]}" = "Text2 Text1" ] || fail "the new layout's order is '${added[*]}', expected 'Text2 Text1'"
  [ "$(value_in "$new" title report)" = "Lieferschein Xvfb" ] || fail "the title changed to '$(value_in "$new" title report)'"
  echo "new layout's elements after the order dialog: ${added[*]}"

  # The shipped layout: its elements reordered in "Elementreihenfolge bearbeiten".
  mapfile -t before < <(element_names "$shipped")
  [ "${#before[@]}" -ge 3 ] || fail "the shipped layout holds fewer than three elements"
  press_in "$designer" ctrl+o
  open="$(wait_window '^Formular öffnen$')" || fail "Ctrl+O showed no dialog 'Formular öffnen'"
  press_in "$open" ctrl+a
  xdotool type --delay 20 "$shipped"
  xdotool key Return
  wait_gone '^Formular öffnen$' || fail "the open dialog did not take the typed path"
  settle "the window 'Formular öffnen' closed"
  # "Bearbeiten" (the second menu) opened with a click on its title; Up goes
  # to its last item, "Elementreihenfolge bearbeiten...".
  xdotool mousemove --window "$designer" 75 8 click 1
  settle "the click of line 197"
  xdotool key Up Return
  order="$(wait_window '^Elementreihenfolge bearbeiten$')" || fail "the menu showed no element order dialog"
  settle "the window 'Elementreihenfolge bearbeiten' was shown"
  list="$(first_like "$order" '^172x344\+20\+14$')"
  up="$(first_like "$order" '^22x22\+204\+160$')"
  ok="$(first_like "$order" '^100x20\+116\+367$')"
  [ -n "$list" ] && [ -n "$up" ] && [ -n "$ok" ] || fail "the order dialog's list, up arrow or OK was not found"
  # The third row up one place with the arrow.
  click_in "$list" 60 52
  click_in "$up" 11 11
  # Now second, dragged to the top: press, moves, release.
  xdotool mousemove --window "$list" 60 32 mousedown 1
  settle "the click of line 210"
  for y in 26 18 10 4; do xdotool mousemove --window "$list" 60 "$y"; sleep 0.1; done
  xdotool mouseup 1
  settle "the click of line 213"
  click_in "$ok" 30 10
  wait_gone '^Elementreihenfolge bearbeiten$' || fail "OK did not close the order dialog"
  stamp="$HOME/stamp"
  touch "$stamp"
  sleep 1
  press_in "$designer" ctrl+s
  wait_saved "$shipped" "$stamp" || fail "Ctrl+S did not save the reordered layout"
  mapfile -t after < <(element_names "$shipped")
  echo "order before: ${before[*]:0:3}; after: ${after[*]:0:3}"
  [ "${#after[@]}" = "${#before[@]}" ] || fail "the layout holds ${#after[@]} elements, before ${#before[@]}"
  [ "${after[0]}" = "${before[2]}" ] && [ "${after[1]}" = "${before[0]}" ] && [ "${after[2]}" = "${before[1]}" ] ||
    fail "the saved order begins '${after[*]:0:3}', expected '${before[2]} ${before[0]} ${before[1]}'"
  [ "${after[*]:3}" = "${before[*]:3}" ] || fail "the elements after the third moved"

  press_in "$main" ctrl+q
  for _ in $(rounds 0.1); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
  wait "$pid" || fail "the program ended with an error status"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd python3
use_temporary_home
under_xvfb "$ZOV" --first-start
mkdir -p "$HOME/Formulare"
cp "$(dirname "$0")/../../share/reports/Invoice1.kdf" "$HOME/Formulare/Invoice1.kdf"
under_xvfb "$ZOV" --inside-x
echo "a new layout made through 'Neues Formular' with its title, name and margins typed and saved, and a layout's elements reordered with the arrow and a drag in 'Elementreihenfolge bearbeiten' and saved, under Xvfb"
