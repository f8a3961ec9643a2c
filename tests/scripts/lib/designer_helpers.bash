# Helpers of the report designer's scripts under Xvfb, after xdo_helpers.bash.
# They read the globals $designer (the designer window's id) and $label (the
# status bar's file label).

# The viewable windows in the designer's subtree whose geometry matches $1.
# Succeeds also when the last one that matches is hidden, and writes all at
# once: a caller's "| head -1" must not end it half-way (under pipefail a
# failing or broken pipeline ends the script).
designer_child() {
  local t ids
  t="$(tree)"
  ids="$(awk -v root="$(printf '0x%x' "$designer")" -v re="$1" '
    { parent[$1] = $2; geom[$1] = $3; order[++n] = $1 }
    END {
      for (i = 1; i <= n; i++) {
        id = order[i]
        if (geom[id] !~ re) continue
        for (p = parent[id]; p != "" && p != "root"; p = parent[p]) if (p == root) { print id; break }
      }
    }' <<<"$t" | while read -r id; do if viewable "$id"; then echo "$id"; fi; done)"
  [ -z "$ids" ] || printf '%s\n' "$ids"
}

# The first of them (false when there is none).
first_designer_child() {
  local ids
  ids="$(designer_child "$1")"
  [ -n "$ids" ] || return 1
  echo "${ids%%$'\n'*}"
}

# Waits up to the deadline for one viewable control of the geometry $1 and
# prints it (a loaded machine may take a while to show a panel).
wait_child() {
  local end=$((SECONDS + wait_seconds)) id
  while :; do
    id="$(first_designer_child "$1")" && { echo "$id"; return 0; }
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.1
  done
}

# Window $1 moved to 0, 0 and sized $2 x $3 (without a window manager
# nothing maximises it), once the program has shown it; asked again while
# the program, still placing the window it shows, puts it elsewhere.
place_window() {
  local end=$((SECONDS + wait_seconds))
  settle "the window $1 was shown"
  while ! window_is_at "$1" 0 0 "$2" "$3"; do
    [ "$SECONDS" -ge "$end" ] && fail "the window $1 was not moved to 0, 0 and sized $2 x $3"
    xdotool windowmove "$1" 0 0 windowsize "$1" "$2" "$3"
    settle "the window $1 was moved and sized"
  done
}

# True when window $1 stands at $2, $3 (its top-left on the screen) with the
# size $4 x $5.
window_is_at() {
  xwininfo -id "$1" 2>/dev/null | awk -v g="$2 $3 $4 $5" '
    /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { exit !(x " " y " " w " " h == g) }'
}

# The checksum of the status bar's file label.
label_sum() {
  window_pixels "$label" 0 0 1000 40 | cut -d' ' -f4
}

# Waits up to the deadline until the command $@ succeeds.
wait_until() {
  poll "$@"
}

# True once the file label no longer has the checksum $1.
label_changed_from() { [ "$(label_sum)" != "$1" ]; }

# The keys of the element named $2 in the layout file $1, "key=value" a line.
element_keys() {
  tr -d '\r' <"$1" | awk -v want="$2" '
    /^\[/ { if (n && found) { for (i = 1; i <= n; i++) print keys[i] } n = 0; found = 0; next }
    /=/ { keys[++n] = $0; if ($0 == "name=" want) found = 1 }
    END { if (n && found) for (i = 1; i <= n; i++) print keys[i] }'
}

# The designer window a menu item has just opened, moved to 0, 0 and sized
# 1400 x 700. Sets the globals designer and label (the status bar's file
# label); $1 names the item, for the failure.
take_designer_window() {
  designer="$(wait_window '^ZOV - Formulardesigner$')" || fail "$1 opened no designer window"
  place_window "$designer" 1400 700
  label="$(wait_child '^[0-9]+x20\+172\+0$')" || fail "the designer's file label was not found"
  settle "the designer window was sized"
}

# Sets the global view to the designer's page view: the surface's largest
# window 5 points into its container.
find_page_view() {
  local t id vw vh best=0
  view=""
  t="$(tree)"
  for id in $(designer_child '^[0-9]+x[0-9]+\+5\+5$'); do
    read -r vw vh <<<"$(awk -v i="$id" '$1 == i { split($3, g, /[x+]/); print g[1], g[2] }' <<<"$t")"
    if [ $((vw * vh)) -gt "$best" ]; then best=$((vw * vh)); view="$id"; fi
  done
  [ -n "$view" ] || fail "the designer's page view was not found"
}

# From the main window, "Extras" (the fourth menu) > "Formulardesigner" opens
# the designer (moved to 0, 0, 1400 x 700); Ctrl+O, the path $1 typed and
# Return open that layout. Sets the globals designer, label (the status
# bar's file label), empty and opened (its checksums before and after) and
# view (the page view: the surface's largest window 5 points into its
# container).
open_layout_in_designer() {
  local open
  menu_item "Right Right Right" Return
  take_designer_window "'Formulardesigner'"
  empty="$(label_sum)"

  press_in "$designer" ctrl+o
  open="$(wait_window '^Formular öffnen$')" || fail "Ctrl+O showed no dialog 'Formular öffnen'"
  press_in "$open" ctrl+a
  typed "$1"
  xdotool key Return
  wait_gone '^Formular öffnen$' || fail "the open dialog did not take the typed path"
  wait_until label_changed_from "$empty" || fail "the file label did not show the opened layout"
  settle "the layout was opened"
  opened="$(label_sum)"

  find_page_view
}
