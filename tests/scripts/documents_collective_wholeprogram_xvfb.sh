#!/usr/bin/env bash
# Delivery notes to a collective invoice, printed, in the real program under
# a real X server (Xvfb, no window manager) with real clicks and keys only
# (xdotool), on a fresh database under de_DE.UTF-8 that holds the client
# "Anna Berger" and an offer (so that the notes' record IDs, 2 and 3, are
# not their numbers, 1 and 2). Two delivery notes are made with "Neues
# Dokument" and typed in: Olivenöl 4 x 24,50 less 10 % at 10 % and
# Versandkosten 1 x 8,00 at 22 %, then Bergkäse 2 x 18,90 at 10 %. On the
# page "--> Rechnung" (box "Lieferscheine für Rechnung" unticked: notes made
# in the editor are not marked) "Erzeuge Rechnung für ausgewählten Kunden"
# makes the collective invoice with its totals (read with the sqlite3
# shell); "Alles auswählen" and the button again ask, and Return, the
# answer offered, makes no second invoice. The report entry "Alle
# Rechnungen dieses Jahres" saved as PDF (Ctrl+Shift+S, "Sichern als PDF")
# lists the invoice with its total; the invoice's preview saved as PDF cites
# the notes by their numbers, and shows a VAT line per rate and the row's
# discount. Each PDF passes qpdf --check.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

q() { sqlite3 "$db" "$1"; }
# The section list's row $1 (0 is "Dokumente"; the default mode lists the
# types "Lieferschein" 2 and "Rechnung" 3, "--> Rechnung" 9, "Bericht" 16).
section() { click_in "$main" 100 $((menubar + 40 + 25 * $1 + 12)); }
# "Neues Dokument" on the toolbar and OK in its dialog (the client is the
# only one listed); waits for the document's row, the $1-th of `Docs`.
new_document() {
  click_in "$main" 515 $((menubar + 19))
  local dialog
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog"
  click_in "$dialog" 796 478
  wait_gone '^Neues Dokument erstellen' || fail "OK did not close the new-document dialog"
  wait_query "SELECT count(*) FROM Docs" "$1"
  doc="$(q "SELECT max(ID) FROM Docs")"
}
# A row typed from the article cell on: article, quantity, price, discount
# (empty: none) and rate, each cell left with Return; waits for the row,
# the $6-th of the document, to be stored with its amounts.
row() {
  typed "$1"; keys Return
  typed "$2"; keys Return
  typed "$3"; keys Return
  [ -n "$4" ] && typed "$4"
  keys Return
  typed "$5"; keys Return
  wait_query "SELECT count(*) FROM Docentries WHERE RefID = '$doc' AND Gesamtinkl <> ''" "$6"
}
# Ctrl+Shift+S ("Sichern als PDF") and the save dialog: the name $1 typed
# over the suggested one and Return; waits for the file on the desktop and
# checks it with qpdf; its text (pdftotext -layout) in `text`.
save_pdf() {
  press_in "$main" ctrl+shift+s
  local dialog
  dialog="$(wait_window '^PDF$')" || fail "Ctrl+Shift+S opened no save dialog for $1"
  save_dialog_name "$dialog" "$1"
  pdf="$HOME/Desktop/$1"
  for _ in $(rounds 0.2); do [ -s "$pdf" ] && qpdf --check "$pdf" >/dev/null 2>&1 && break; sleep 0.2; done
  [ -s "$pdf" ] || fail "$1 was not written on the desktop"
  wait_gone '^PDF$' || fail "the save dialog stayed"
  qpdf --check "$pdf" >/dev/null || fail "qpdf finds $1 unsound"
  text="$(pdftotext -layout "$pdf" -)"
}
invoices() { q "SELECT count(*) FROM Docs WHERE Doctyp = 'Rechnung'"; }

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  year="$(script_date %Y)"; month="$(script_date %m)"; today="$(script_date %d.%m.%Y)"
  q "INSERT INTO Clients (ID, Name, Adresse, Zahlungsbedingungen) VALUES (1, 'Anna Berger', 'Hauptstr. 1', '30');
     INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt)
       VALUES (1, '1', '1', 'Anna Berger', '$today', 'Angebot', '$year', '$month', 0);" \
    || fail "the client could not be put in"
  mkdir -p "$HOME/Desktop"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # The two delivery notes.
  section 2
  new_document 2
  row "Olivenöl" 4 "24,50" 10 10 1
  row "Versandkosten" 1 "8" "" 22 2
  section 2
  new_document 3
  row "Bergkäse" 2 "18,90" "" 10 1
  notes="$(q "SELECT group_concat(ID || '/' || Nummer || '/' || totale, ' ') FROM Docs WHERE Doctyp = 'Lieferschein'")"
  echo "notes: $notes"
  [ "$notes" = "2/1/106,78 3/2/41,58" ] || fail "the two delivery notes were not stored as typed: '$notes'"

  # The collective invoice from both.
  section 9
  create="$(wait_panel_child '^343x29\+[0-9]+\+213$')" || fail "the section '--> Rechnung' showed no page"
  box="$(panel_child '^241x20\+20\+103$')" || fail "the box 'Lieferscheine für Rechnung' was not found"
  click_in "$main" $((235 + 100)) $((menubar + 40 + 30))
  xdotool mousemove --window "$box" 10 10 click 1
  wait_notes_selection '[ "$n" -gt 2000 ]' "the client's two notes listed and chosen"
  chosen="$n"
  xdotool mousemove --window "$create" 100 15 click 1
  wait_query "SELECT count(*) FROM Docentries e JOIN Docs d ON d.ID = e.RefID WHERE d.Doctyp = 'Rechnung'" 3
  made="$(q "SELECT Nummer || '|' || grundbetrag1 || '|' || ivasatz1 || '|' || grundbetrag2 || '|' || ivasatz2 ||
    '|' || Gesamtbetrag || '|' || totale FROM Docs WHERE Doctyp = 'Rechnung'")"
  echo "invoice: $made"
  [ "$made" = "1|126,00|10|8,00|22|134,00|148,36" ] || fail "the collective invoice's totals: '$made'"
  wait_notes_selection '[ "$n" -ge 0 ] && [ "$n" -lt $((chosen / 10)) ]' "the invoiced notes listed, not chosen"

  # Again: asked, and Return (no) makes nothing.
  t="$(tree)"
  selectall="$(children_like "$t" "$(view_panel "$t")" '^122x19\+[0-9]+\+143$' | while read -r id; do
    xwininfo -id "$id" | awk -v id="$id" '/Absolute upper-left X:/ { print $4, id }'; done | sort -n | head -1 |
    cut -d' ' -f2)"
  [ -n "$selectall" ] || fail "'Alles auswählen' was not found"
  xdotool mousemove --window "$selectall" 50 9 click 1
  wait_notes_selection '[ "$n" -ge $((chosen * 9 / 10)) ]' "'Alles auswählen' to choose both notes"
  xdotool mousemove --window "$create" 100 15 click 1
  ask="$(wait_window '^Achtung!$')" || fail "invoicing the notes again asked nothing"
  press_in "$ask" Return
  wait_gone '^Achtung!$' || fail "Return did not answer the question"

  # The yearly list: "Bericht", its fourth entry (rows of 60).
  section 16
  click_in "$main" $((235 + 100)) $((menubar + 40 + 60 * 3 + 30))
  poll preview_page_drawn || fail "the report entry showed no page of the list"
  save_pdf "Liste.pdf"
  echo "$text" | head -12
  grep -qE "^ *1 .*Anna Berger.* 148,36 *$" <<<"$text" || fail "the yearly list does not show the invoice's total 148,36"
  [ "$(invoices)" = 1 ] || fail "no was answered, and yet another invoice was made: $(invoices) invoices"

  # The invoice's preview ("Rechnung", its row, "Vorschau") as PDF.
  section 3
  click_in "$main" 260 $((menubar + 51))
  click_in "$main" $((235 + 239 + 46)) $((menubar + 40 + 16))
  poll preview_page_drawn || fail "'Vorschau' showed no page of the invoice"
  save_pdf "Rechnung.pdf"
  echo "$text"
  # The notes were made by the program, dated as it took today.
  for n in 1 2; do
    cited="$(grep -oE "DDT $n - [0-9.]+" <<<"$text" | head -1)" || true
    is_today %d.%m.%Y "${cited##* - }" || fail "the invoice does not cite delivery note $n with its date: '$cited'"
  done
  grep -qE "DDT 3\b" <<<"$text" && fail "the invoice cites a note by its record ID (DDT 3)"
  # One VAT line per rate (rate, net amount, VAT), and the row's discount.
  grep -qE "^ *10 % +126,00 +12,60( |$)" <<<"$text" || fail "the invoice shows no VAT line for 10 %"
  grep -qE "^ *22 % +8,00 +1,76( |$)" <<<"$text" || fail "the invoice shows no VAT line for 22 %"
  grep -qE "Olivenöl +4,00 +24,50 +10 +10 +88,20" <<<"$text" || fail "the invoice does not show the row's discount"
  grep -qE "Gesamtbetrag - Totale EUR +148,36" <<<"$text" || fail "the invoice's total is not 148,36"
  quit_with_ctrl_q "after the PDFs"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo xwd sqlite3 python3 pdftotext qpdf
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --inside-x
echo "two delivery notes typed in, one collective invoice made from them with its totals, invoicing them again refused by default, the yearly list's PDF with the invoice's total and the invoice's PDF citing the notes by their numbers, with real clicks and keys under Xvfb"
