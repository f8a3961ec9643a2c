#!/usr/bin/env bash
# The client's own invoice form and "Drucken" on a machine without a
# printer, in the real program under a real X server (Xvfb, no window
# manager, no print system), with real clicks and keys (xdotool). On a
# fresh database the client "Anna Berger" has the form "Rechnung blau" (as
# the client page stores it: its caption), a layout of our own in the data
# folder whose number reads "Blau Nr."; her invoice 5 is chosen in the
# record list and "Vorschau" builds that form once: the page shown stays
# as it is, and "Ablage" > "Sichern als PDF" suggests the form's caption as
# the file name, whose PDF (Return in the save dialog) holds "Blau Nr. 5".
# "Drucken" shows the print dialog, which offers printing to a PDF file
# where no printer is set up; Return in it writes that file, and pdftotext
# finds the invoice in it. Ctrl+Q ends the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

# Waits up to 30 s for the page area to show a page (white with printed
# text) that then stays the same for 3 s; echoes its counts.
wait_page_settled() {
  local now="" last="" since=0
  for _ in $(rounds 0.2); do
    now="$(page_area)"
    read -r w d _ sum <<<"$now"
    if [ "$w" -gt 1000 ] && [ "$d" -gt 50 ] && [ "$sum" = "$last" ]; then
      since=$((since + 1))
      [ "$since" -ge 15 ] && { echo "$now"; return 0; }
    else
      since=0
    fi
    last="$sum"
    sleep 0.2
  done
  echo "$now"
  return 1
}

if [ "${2:-}" = "--inside-x" ]; then
  first_start_with_invoice "UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00', grundbetrag1 = '3,00',
      ivasatz1 = '22' WHERE ID = 1;
    UPDATE Clients SET Template = 'Rechnung blau' WHERE ID = 1;"
  # The form "Rechnung blau" (key Invoicemodern): the shipped invoice with
  # its number marked.
  sed 's/Nr\. - N\./Blau Nr./' "$HOME/ZOV/reports/Invoice1.kdf" >"$HOME/ZOV/reports/Invoicemodern.kdf"
  grep -q 'Blau Nr\.' "$HOME/ZOV/reports/Invoicemodern.kdf" || fail "the marked layout was not written"
  mkdir -p "$HOME/Desktop"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The invoice in the record list, then "Vorschau" on the view-mode bar.
  show_invoice_preview
  find_preview || fail "'Vorschau' did not show the preview"
  page="$(wait_page_settled)" || fail "the preview showed no page that stayed as it was: $page"
  echo "page: $page"

  # "Sichern als PDF", the fourth line of "Ablage": the save dialog "PDF"
  # suggests the form's caption; Return takes it.
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  press_in "$dialog" Return
  saved=""
  for _ in $(rounds 0.2); do
    saved="$(ls "$HOME/Desktop/"*.pdf 2>/dev/null | head -1)" || true
    [ -n "$saved" ] && [ -s "$saved" ] && break
    sleep 0.2
  done
  [ -n "$saved" ] || fail "no PDF was written on the desktop"
  wait_gone '^PDF$' || fail "the save dialog stayed"
  echo "saved: $saved"
  case "$(basename "$saved")" in *blau*) ;; *) fail "the suggested name is $(basename "$saved"), not the form's caption" ;; esac
  pdftotext "$saved" - | grep -q '^Blau Nr\. 5$' || fail "the PDF is not the client's form: $(pdftotext "$saved" - | head -5)"
  [ "$(page_area | awk '{ print $4 }')" = "$(awk '{ print $4 }' <<<"$page")" ] \
    || fail "the preview changed after its build: another form was built"

  # "Drucken" (on the tool bar) with no printer: the print dialog, set to
  # print to a file; Return prints.
  lpstat -p >/dev/null 2>&1 && echo "(a print system answers; the dialog shows all the same)"
  click_in "$main" 797 40
  printdialog="$(wait_window '^(Print|Drucken)$')" || fail "'Drucken' showed no print dialog"
  settle "the window '(Print|Drucken)' was shown"
  press_in "$printdialog" Return
  wait_gone '^(Print|Drucken)$' || fail "Return did not print from the dialog"
  out="$HOME/print.pdf"
  for _ in $(rounds 0.2); do [ -s "$out" ] && break; sleep 0.2; done
  [ -s "$out" ] || fail "the print to a file wrote nothing at $out: $(ls "$HOME")"
  for _ in $(rounds 0.2); do pdfinfo "$out" >/dev/null 2>&1 && break; sleep 0.2; done
  pdftotext "$out" - | grep -q '^Blau Nr\. 5$' || fail "the printed file is not the invoice: $(pdftotext "$out" - | head -5)"

  quit_with_ctrl_q "after printing to a file"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdfinfo pdftotext
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "the client's form 'Rechnung blau' was built once and saved as PDF under its caption, and 'Drucken' without a printer showed the print dialog, which printed the invoice to a PDF file, with real clicks and keys under Xvfb"
