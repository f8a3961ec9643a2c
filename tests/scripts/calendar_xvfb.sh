#!/usr/bin/env bash
# The month calendar and the date picker in the real program under a real X
# server (Xvfb, no window manager), driven with real clicks and keys
# (xdotool). First run: the section "Kalender" shows the calendar page (found
# in the X window tree, one native window per control); a click on its left
# arrow corner steps the month back and one on its right arrow corner steps
# it on again, each seen in the drawn month title (the title band between
# the arrows: a new month draws a new title, the month it started on draws
# the same title again). Second run: the search dialog's date field opens
# the picker right below itself, Escape closes it, and a second picker, moved
# a month on with its upper arrow, puts the clicked day into the field, read
# back through the clipboard; a third one closes on a press outside it and
# leaves the field as it was.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

# The calendar control's window: 873 x 603 at +25+23 in the view panel.
calendar_window() {
  tree | awk '$3 ~ /^[0-9]+x[0-9]+\+25\+23$/ { print $1 }' | while read -r id; do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then echo "$id"; break; fi
  done
}

# A checksum of what a window shows.
shot() {
  xwd -silent -id "$1" 2>/dev/null | md5sum | cut -d' ' -f1
}

# A checksum of the calendar's month title: the pixels of its top 34 rows
# between the two 32-pixel arrow corners (the title's band, without the
# weekday names below it).
title_shot() {
  [ -n "${DEBUG_SHOTS:-}" ] && xwd -silent -id "$1" > "$DEBUG_SHOTS/calendar_$(date +%s%N).xwd"
  xwd -silent -id "$1" | python3 -c '
import hashlib, struct, sys
data = sys.stdin.buffer.read()
h = struct.unpack(">25I", data[:100])
size, width, height, bpp, line, ncolors = h[0], h[4], h[5], h[11], h[12], h[19]
start = size + 12 * ncolors
step = bpp // 8
band = b"".join(data[start + y * line + 40 * step:start + y * line + (width - 40) * step] for y in range(34))
if len(set(band)) < 2:
    sys.exit("the calendar shows no title")
print(hashlib.md5(band).hexdigest())
'
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

stop_program() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}

# The calendar page. The program runs with one native X window per control
# (QT_USE_NATIVE_WINDOWS), so the calendar is found by its place and size.
if [ "${2:-}" = "--calendar" ]; then
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar
  # The section "Kalender": row 20 of the section list in program mode 9972
  # (rows 25 high from 40 below the content's top).
  click_in "$main" 100 $((menubar + 40 + 25 * 20 + 12))
  cal=""
  for _ in $(rounds 0.2); do cal="$(calendar_window)"; [ -n "$cal" ] && break; sleep 0.2; done
  [ -n "$cal" ] || fail "the section 'Kalender' did not show the calendar"
  settle "the calendar was shown"
  this_month="$(title_shot "$cal")" || fail "the calendar drew no month title"
  # The arrow corners, in the calendar's own window: the left one at its
  # left edge, the right one at the end of the seven day columns (each its
  # width / 7 - 1 wide).
  cal_width="$(xwininfo -id "$cal" | awk '/^ *Width:/ { print $2 }')"
  left_x=10
  right_x=$((7 * (cal_width / 7 - 1) - 10))
  arrow_y=10
  # Waits up to 3 s for the title to differ from (or, with "same", to equal)
  # the checksum $1; prints the title's checksum then.
  wait_title() {
    local t=""
    for _ in $(rounds 0.2); do
      sleep 0.2
      t="$(title_shot "$cal")" || continue
      if [ "${2:-}" = same ]; then [ "$t" = "$1" ] && break; else [ "$t" != "$1" ] && break; fi
    done
    echo "$t"
  }
  click_in "$cal" "$left_x" "$arrow_y"
  previous_month="$(wait_title "$this_month")"
  kill -0 "$pid" 2>/dev/null || fail "the program ended after the click on the calendar's left arrow"
  [ "$previous_month" != "$this_month" ] || fail "a click on the left arrow left the month title unchanged"
  click_in "$cal" "$right_x" "$arrow_y"
  back="$(wait_title "$this_month" same)"
  [ "$back" = "$this_month" ] || fail "a click on the right arrow did not bring back the month shown first"
  click_in "$cal" "$right_x" "$arrow_y"
  next_month="$(wait_title "$this_month")"
  [ "$next_month" != "$this_month" ] && [ "$next_month" != "$previous_month" ] ||
    fail "a second click on the right arrow did not show the month after"
  echo "calendar: shown, the left arrow went a month back, the right arrow two months on"
  stop_program
  exit 0
fi

# The date picker from the search dialog's date field ("Suchen", the first
# button of the view's tool bar, opens the dialog).
if [ "${2:-}" = "--picker" ]; then
  start_program_and_find_menu_bar
  click_in "$main" $((235 + 30)) $((menubar + 20))
  search="$(wait_window '^ZOV - Suche$')" || fail "the search dialog did not open"
  settle "the window 'ZOV - Suche' was shown"
  # txDatum: 188, 463, 106 x 24 in the dialog.
  click_in "$search" $((188 + 50)) $((463 + 12))
  picker="$(wait_window '^Datum$')" || fail "a click on the date field opened no picker"
  # It opens right below the field.
  read -r px py < <(xwininfo -id "$picker" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
  read -r sx sy < <(xwininfo -id "$search" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
  [ "$px" -eq $((sx + 188)) ] && [ "$py" -eq $((sy + 463 + 24)) ] ||
    fail "the picker opened at $px,$py, not below the field at $((sx + 188)),$((sy + 487))"
  # Escape cancels: the picker goes, the field stays empty.
  press_in "$picker" Escape
  wait_gone '^Datum$' || fail "Escape did not close the picker"

  click_in "$search" $((188 + 50)) $((463 + 12))
  picker="$(wait_window '^Datum$')" || fail "the second click opened no picker"
  settle "the window 'Datum' was shown"
  click_in "$picker" 150 4   # the upper arrow: a month on
  # Day 15 of next month: label (weekday of the 1st + 14), cells of 20 x 20
  # from (7, 45).
  first="$(date -d "$(date +%Y-%m-01) +1 month" +%Y-%m-%d)"
  i=$(($(date -d "$first" +%w) + 14))
  click_in "$picker" $((7 + 20 * (i % 7) + 10)) $((45 + 20 * (i / 7) + 10))
  wait_gone '^Datum$' || fail "the click on a day did not close the picker"
  want_month="$(date -d "$first" +%m)"
  want_year="$(date -d "$first" +%Y)"
  # The picked text stands in the field: walk the focus with Tab until a copy
  # of the focused field reads it.
  found=""
  for k in $(seq 0 14); do
    [ "$k" -gt 0 ] && xdotool key --clearmodifiers Tab
    printf 'nothing' | xclip -selection clipboard -i >/dev/null 2>&1
    xdotool key --clearmodifiers ctrl+a ctrl+c
    settle "the keys ctrl+a ctrl+c"
    got="$(xclip -selection clipboard -o 2>/dev/null || true)"
    if [[ "$got" =~ ^15[./-]${want_month}[./-]${want_year}$ ]]; then found="$got"; break; fi
  done
  [ -n "$found" ] || fail "the picked day 15.$want_month.$want_year was not found in the date field"
  echo "picker: $found picked below the field"
  # A press outside the picker (on the dialog, away from its controls)
  # closes it as a cancel: the field keeps its date.
  click_in "$search" $((188 + 50)) $((463 + 12))
  wait_window '^Datum$' >/dev/null || fail "the third click opened no picker"
  settle "the window 'Datum' was shown"
  click_in "$search" 700 20
  wait_gone '^Datum$' || fail "a press outside the picker did not close it"
  found2=""
  for k in $(seq 0 14); do
    [ "$k" -gt 0 ] && xdotool key --clearmodifiers Tab
    xdotool key --clearmodifiers ctrl+a ctrl+c
    settle "the keys ctrl+a ctrl+c"
    got="$(xclip -selection clipboard -o 2>/dev/null || true)"
    [ "$got" = "$found" ] && { found2="$got"; break; }
  done
  [ -n "$found2" ] || fail "the field lost its date after a cancelled pick"
  echo "picker: a press outside closed it, the field kept $found2"
  stop_program
  exit 0
fi

need_tools xdotool xclip xvfb-run xwininfo xwd perl
use_temporary_home
under_xvfb "$ZOV" --first-start
prefs="$XDG_CONFIG_HOME/zov/it.zov.ZOV.plist"
[ -f "$prefs" ] || { echo "no preferences written by the first start"; exit 1; }
perl -0pi -e 's{(<key>Zovart</key>\s*<integer>)\d+(</integer>)}{${1}9972$2}' "$prefs"
under_xvfb "$ZOV" --calendar
under_xvfb "$ZOV" --picker
echo "calendar page shown and a date picked into the search dialog's date field under Xvfb"
