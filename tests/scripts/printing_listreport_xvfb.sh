#!/usr/bin/env bash
# The document list in the real program under a real X server (Xvfb, no
# window manager), driven with real clicks and keys (xdotool): on a fresh
# database with this year's invoices 5 (due, unpaid), 6 and 12 (paid) of
# Anna Berger and Gemeinde Lana, an offer of this year and an invoice of
# last year, the section "Bericht" and its entry "Alle Rechnungen dieses
# Jahres" show the list's page in the preview (read from the screen: a white
# page with printed text). "Ablage" > "Sichern als PDF" and the save dialog
# "PDF" write it: a sound file (qpdf) of one page in which pdftotext finds
# the three invoices in the order of their numbers (12 after 6), the state
# of the unpaid and of the paid ones, the count, the sums (German amounts)
# and "Seite 1/1", and
# neither the offer nor last year's invoice. Ctrl+Q ends the program.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  year="$(script_date %Y)"; month="$(script_date %m)"; today="$(script_date %d.%m.%Y)"
  sqlite3 "$db" "
    INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Anna Berger', 'Hauptstr. 1'), (2, 'Gemeinde Lana', 'Platz 1');
    INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, Faellig, bezahltam,
                      totale, gesamtbetrag) VALUES
      (1, '5', '1', 'Anna Berger', '$today', 'Rechnung', '$year', '$month', 0, '31.12.$year', '', '122,00', '100,00'),
      (2, '12', '2', 'Gemeinde Lana', '$today', 'Rechnung', '$year', '$month', 1, '31.12.$year', '$today',
       '1220,00', '1000,00'),
      (3, '6', '1', 'Anna Berger', '$today', 'Rechnung', '$year', '$month', 1, '', '', '12,20', '10,00'),
      (4, '77', '2', 'Angebot Lana', '$today', 'Angebot', '$year', '$month', 0, '', '', '9,00', '9,00'),
      (5, '88', '1', 'Altrechnung', '01.01.$((year - 1))', 'Rechnung', '$((year - 1))', '01', 0, '', '', '5,00',
       '5,00');" || fail "the documents could not be put in"
  mkdir -p "$HOME/Desktop"
  # Amounts in the German form.
  export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "Bericht" > "Alle Rechnungen dieses Jahres" builds the list.
  show_yearly_invoice_list
  find_preview || fail "the report list showed no preview"
  page=""
  for _ in $(rounds 0.2); do
    page="$(window_pixels "$canvas" 0 0 100000 100000)"
    read -r white dark _ _ <<<"$page"
    [ "$white" -gt 1000 ] && [ "$dark" -gt 50 ] && break
    sleep 0.2
  done
  echo "page: $page"
  read -r white dark _ _ <<<"$page"
  { [ "$white" -gt 1000 ] && [ "$dark" -gt 50 ]; } || fail "the preview showed no page of the list: $page"

  # "Sichern als PDF", the fourth line of the menu "Ablage"; a name typed
  # over the suggested one and Return.
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
  save_dialog_name "$dialog" "Liste.pdf"
  pdf="$HOME/Desktop/Liste.pdf"
  for _ in $(rounds 0.1); do [ -s "$pdf" ] && break; sleep 0.1; done
  [ -s "$pdf" ] || fail "the PDF was not written on the desktop: $(ls -R "$HOME/Desktop" | head -20)"
  wait_gone '^PDF$' || fail "the save dialog stayed"
  qpdf --check "$pdf" >/dev/null || fail "qpdf finds the list's PDF unsound"
  pages="$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')"
  [ "${pages:-0}" = 1 ] || fail "the list's PDF holds $pages pages, not 1"
  text="$(pdftotext -layout "$pdf" -)"
  echo "$text" | head -20
  for want in "Anna Berger" "Gemeinde Lana" "Fällig am: 31.12.$year" "Bezahlt am: $today" \
              "Anzahl - Numero: 3" "Netto: 1.110,00" "1.354,20" "Seite 1/1"; do
    grep -qF "$want" <<<"$text" || fail "pdftotext does not find '$want' in the list"
  done
  for unwanted in "Angebot Lana" "Altrechnung"; do
    grep -qF "$unwanted" <<<"$text" && fail "the list shows '$unwanted', which is no invoice of this year"
  done
  six="$(grep -nE '^ *6 ' <<<"$text" | head -1 | cut -d: -f1 || true)"
  twelve="$(grep -nE '^ *12 ' <<<"$text" | head -1 | cut -d: -f1 || true)"
  [ -n "$six" ] && [ -n "$twelve" ] && [ "$six" -lt "$twelve" ] \
    || fail "the invoices are not in the order of their numbers (6 at line $six, 12 at line $twelve)"

  quit_with_ctrl_q "after the list"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdfinfo pdftotext qpdf
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "this year's invoices listed from the report entry 'Alle Rechnungen dieses Jahres', shown in the preview and saved as PDF through Sichern als PDF, with real clicks and keys under Xvfb"
