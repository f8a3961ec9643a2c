#!/usr/bin/env bash
# "PDF in Mail versenden" in the real program under a real X server (Xvfb,
# no window manager), with real clicks and keys (xdotool): on a fresh
# database with the client "Anna Berger" (her mail address set) and her
# invoice 5 of one row, the invoice chosen in the record list and
# "Vorschau" build its form in the preview. Ctrl+M ("PDF in Mail
# versenden") says that the report is being prepared when it comes before
# the build has ended (answered with Return, and the key given again); with
# the report built it opens the mail composer "Mail" (after its warning that
# the SMTP server's data are missing, answered with Return) with the
# client's address in "An" and in "Anhang" the attachment's name "Doc.pdf"
# (read back through the clipboard), not the private folder's path; the
# file there is a complete PDF whose text holds the invoice's number, never
# in the data folder. Closing the
# composer with its button "Abbrechen" removes the file. Ctrl+Q ends the
# program, and the private folder it made in the temporary folder goes.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  # No runtime folder: the private folder is made in the temporary folder.
  unset XDG_RUNTIME_DIR
  export TMPDIR="$work/tmp"
  mkdir -p "$TMPDIR"
  first_start_with_invoice "UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00', grundbetrag1 = '3,00',
      ivasatz1 = '22' WHERE ID = 1;
    UPDATE Clients SET Mail = 'anna@example.com' WHERE ID = 1;"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The invoice, first row of the record list, then "Vorschau" of the
  # view-mode bar.
  show_invoice_preview
  # Ctrl+M: while the report is being built the command says so (the box
  # titled with the command, answered with Return) and is given again.
  open_composer_with_ctrl_m '^Mail$' 642 warning
  to="$(field_text "$composer" 200 $((cbar + 131)))"   # "An"
  file="$(field_text "$composer" 300 $((cbar + 522)))"  # "Anhang"
  echo "An: $to"
  echo "Anhang: $file"
  [ "$to" = "anna@example.com" ] || fail "the composer's 'An' holds '$to', not the client's address"
  [ "$file" = "Doc.pdf" ] || fail "'Anhang' shows '$file', not the attachment's name Doc.pdf"
  file="$(find "$TMPDIR" -path '*/zov-mail-*' -name Doc.pdf 2>/dev/null | head -1)"
  [ -n "$file" ] || fail "no Doc.pdf in the private folder"
  case "$file" in "$HOME/ZOV"*) fail "the attachment lies in the data folder: $file" ;; esac
  [ -s "$file" ] || fail "the attachment $file is not there"
  mode="$(stat -c %a "$file")"
  [ "$mode" = "600" ] || fail "the attachment has mode $mode"
  qpdf --check "$file" >/dev/null || fail "the attachment is no sound PDF"
  pdftotext "$file" - | grep -q 'N\. 5$' || fail "pdftotext does not find the invoice's number 5"

  # "Abbrechen" (747, 570 of the content).
  click_in "$composer" 804 $((cbar + 580))
  wait_gone '^Mail$' || fail "'Abbrechen' did not close the composer"
  for _ in $(rounds 0.1); do [ -e "$file" ] || break; sleep 0.1; done
  [ -e "$file" ] && fail "the attachment stayed after the composer closed"
  case "$file" in "$TMPDIR"/zov-mail-*) ;; *) fail "the attachment was not in the temporary folder: $file" ;; esac
  quit_with_ctrl_q "after the mail"
  left="$(ls -d "$TMPDIR"/zov-mail-* 2>/dev/null || true)"
  [ -z "$left" ] || fail "the private folder stayed after the program ended: $left"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xclip sqlite3 qpdf pdftotext
use_temporary_home
export work
under_xvfb "$ZOV" --inside-x
echo "PDF in Mail versenden (given again while the report was being prepared) opened the composer with the client's address and the complete Doc.pdf from the private folder, removed when the composer closed, with real clicks and keys under Xvfb"
