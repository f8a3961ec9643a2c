# Helpers of the report designer's scripts under Xvfb, after xdo_helpers.bash.
# They read the globals $designer (the designer window's id) and $label (the
# status bar's file label).

# The viewable windows in the designer's subtree whose geometry matches $1.
designer_child() {
  local t
  t="$(tree)"
  awk -v root="$(printf '0x%x' "$designer")" -v re="$1" '
    { parent[$1] = $2; geom[$1] = $3; order[++n] = $1 }
    END {
      for (i = 1; i <= n; i++) {
        id = order[i]
        if (geom[id] !~ re) continue
        for (p = parent[id]; p != "" && p != "root"; p = parent[p]) if (p == root) { print id; break }
      }
    }' <<<"$t" | while read -r id; do viewable "$id" && echo "$id"; done
}

# Waits up to 15 seconds for one viewable control of the geometry $1 and
# prints it (a loaded machine may take a while to show a panel).
wait_child() {
  local id=""
  for _ in $(seq 1 150); do
    id="$(designer_child "$1" | head -1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# The checksum of the status bar's file label.
label_sum() {
  window_pixels "$label" 0 0 1000 40 | cut -d' ' -f4
}

# Waits up to 15 seconds until the command $@ succeeds.
wait_until() {
  for _ in $(seq 1 150); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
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
