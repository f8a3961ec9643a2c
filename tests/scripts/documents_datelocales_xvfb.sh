#!/usr/bin/env bash
# Dates and locales in the real program under a real X server (Xvfb, no
# window manager), with real clicks and keys (xdotool), on one database
# started under de_DE, then again under it_IT, then under de_DE:
# - de_DE: the toolbar's "Neues Dokument" and OK make invoice 1 for the one
#   client; it is stored with German dates ("19.12.2026").
# - it_IT: the search dialog's date picked from its picker (today, the
#   Italian "19/12/2026") finds invoice 1: "Suche/Filter" closes the dialog.
#   The search lists it with the Italian date. In the section "Rechnung" a
#   second invoice is made; it is stored with Italian dates.
# - de_DE: "Bericht" > "Alle Rechnungen dieses Jahres", saved with "Sichern
#   als PDF": pdftotext finds both invoices, their dates and due dates in the
#   German form and no date written with "/". Invoice 2 (given a row with
#   the program closed), chosen in "Rechnung" and previewed, is saved as a
#   PDF: its date is printed in the German form, its client as issued.
# - With the program closed the client gets a second address line, a VAT
#   number and a tax code, and a second client is put in. de_DE: invoice 2
#   reprinted the same way gives the same PDF text, none of the client's new
#   data. In "Bearbeitungsmodus", "Kunde ändern", the second client's row
#   and OK paint the document's header again (its pixels change) and store
#   nothing yet; invoice 1 clicked then asks "Änderungen speichern?": Escape
#   (Abbrechen) stays with the change unsaved, the click again and Return
#   (Ja) make it out to that client: its row in Docs holds the client with
#   the client's VAT number and tax code, and its PDF prints them.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
source "$(dirname "$0")/lib/printing_helpers.bash"

db="$HOME/ZOV/ZOVDB.rsd"
invoices() { [ "$(sqlite3 "$db" "SELECT count(*) FROM Docs WHERE Doctyp = 'Rechnung'")" = "$1" ]; }

# The toolbar's "Neues Dokument" and OK in its dialog: invoice number $1.
new_invoice() {
  click_in "$main" 515 39
  local dialog
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog"
  wait_for "the dialog's OK to take a click" viewable "$dialog"
  settle "the click of line 28"
  click_in "$dialog" 796 478
  wait_gone '^Neues Dokument erstellen' || fail "OK did not close the new-document dialog"
  wait_for "invoice $1 to be stored" invoices "$1"
}

# Invoice 2, the first row of the section "Rechnung" (row 2 of the section
# list), previewed and saved with "Sichern als PDF" as $1 on the desktop;
# sets `text` to its text (pdftotext -layout), which names the client $2
# (Anna Berger).
print_invoice_2() {
  click_in "$main" 100 $((menubar + 40 + 25 * 2 + 12))
  settle "the section 'Rechnung' was chosen"
  show_invoice_preview
  wait_for "invoice 2's page in the preview" preview_page_drawn
  local dialog pdf="$HOME/Desktop/$1"
  dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog for invoice 2"
  save_dialog_name "$dialog" "$1"
  wait_for "invoice 2's PDF on the desktop" test -s "$pdf"
  wait_gone '^PDF$' || fail "the save dialog stayed"
  text="$(pdftotext -layout "$pdf" -)"
  grep -qF "${2:-Anna Berger}" <<<"$text" || fail "$1 does not show the client: $text"
}

# The picker's cell of today: 20 x 20 cells from (7, 45), the first row
# starting on the weekday of the month's first day.
click_today_in_picker() {
  local i
  i=$(($(date -d "$(date +%Y-%m-01)" +%w) + $(date +%-d) - 1))
  click_in "$picker" $((7 + 20 * (i % 7) + 10)) $((45 + 20 * (i / 7) + 10))
}

# Whether the stored dates $1 ("Datum|Faellig") are today's and 30 days on,
# written in the date(1) format $2.
stored_today() { is_today "$2" "${1%%|*}" && is_today "$2" "${1#*|}" "+30 days"; }

case "${2:-}" in
  --de-first)
    first_start_and_quit
    sqlite3 "$db" "INSERT INTO Clients (ID, Name, Adresse, Zahlungsbedingungen)
                     VALUES (1, 'Anna Berger', 'Hauptstr. 1', '30');" || fail "the client could not be put in"
    start_program "the main window was not shown under de_DE"
    new_invoice 1
    stored="$(sqlite3 "$db" "SELECT Datum || '|' || Faellig FROM Docs WHERE ID = 1")"
    stored_today "$stored" %d.%m.%Y || fail "invoice 1 under de_DE was stored with '$stored'"
    xdotool mousemove --window "$main" 20 40
    quit_with_ctrl_q "under de_DE"
    exit 0
    ;;
  --it)
    start_program_and_find_menu_bar
    click_in "$main" 265 39      # "Suchen"
    search="$(wait_window '^ZOV - Suche$')" || fail "'Suchen' opened no search dialog"
    wait_for "the search dialog to show" viewable "$search"
    settle "line 63"
    click_in "$search" $((188 + 50)) $((463 + 12))   # the date field: its picker
    picker="$(wait_window '^Datum$')" || fail "a click on the search's date field opened no picker"
    settle "the window 'Datum' was shown"
    click_today_in_picker
    wait_gone '^Datum$' || fail "the click on today did not close the picker"
    click_in "$search" 794 605   # "Suche/Filter"
    wait_gone '^ZOV - Suche$' || fail "the search for today's date did not find the invoice stored as" \
      "$(sqlite3 "$db" "SELECT Datum FROM Docs WHERE ID = 1")"
    # The search's section takes no new document: "Rechnung", row 2 of the
    # section list, does.
    click_in "$main" 100 $((menubar + 40 + 25 * 2 + 12))
    new_invoice 2
    stored="$(sqlite3 "$db" "SELECT Datum || '|' || Faellig FROM Docs WHERE ID = 2")"
    stored_today "$stored" %d/%m/%Y || fail "invoice 2 under it_IT was stored with '$stored'"
    xdotool mousemove --window "$main" 20 40
    quit_with_ctrl_q "under it_IT"
    exit 0
    ;;
  --de-again)
    mkdir -p "$HOME/Desktop"
    export QT_USE_NATIVE_WINDOWS=1
    start_program_and_find_menu_bar
    # "Bericht" > "Alle Rechnungen dieses Jahres" builds the list.
    show_yearly_invoice_list
    wait_for "the list's page in the preview" preview_page_drawn
    # "Sichern als PDF", the fourth line of "Ablage".
    dialog="$(open_pdf_save_dialog)" || fail "'Sichern als PDF' opened no save dialog"
    save_dialog_name "$dialog" "Liste.pdf"
    pdf="$HOME/Desktop/Liste.pdf"
    wait_for "the list's PDF on the desktop" test -s "$pdf"
    wait_gone '^PDF$' || fail "the save dialog stayed"
    text="$(pdftotext -layout "$pdf" -)"
    # The dates stored under de_DE (and checked as today's then), in both forms.
    de_date="$(sqlite3 "$db" "SELECT Datum FROM Docs WHERE ID = 1")"; it_date="${de_date//./\/}"
    de_due="$(sqlite3 "$db" "SELECT Faellig FROM Docs WHERE ID = 1")"; it_due="${de_due//./\/}"
    echo "$text" | head -12
    [ "$(grep -c "Anna Berger" <<<"$text")" -ge 2 ] || fail "the list does not show both invoices"
    [ "$(grep -cF "$de_date" <<<"$text")" -ge 2 ] || fail "the list does not show both dates as $de_date"
    [ "$(grep -cF "Fällig am: $de_due" <<<"$text")" = 2 ] || fail "the list does not show both due dates as $de_due"
    grep -qF "$it_date" <<<"$text" && fail "the list shows the date as written under it_IT ($it_date)"
    grep -qF "$it_due" <<<"$text" && fail "the list shows the due date as written under it_IT ($it_due)"
    # Invoice 2's date, stored under it_IT, printed in the German form.
    print_invoice_2 "Rechnung 2.pdf"
    it_made="$(sqlite3 "$db" "SELECT Datum FROM Docs WHERE ID = 2")"
    grep -qF "Datum - Data: ${it_made//\//.}" <<<"$text" || fail "invoice 2 does not print its date ($it_made) as German"
    grep -qF "$it_made" <<<"$text" && fail "invoice 2 prints its date as written under it_IT ($it_made)"
    grep -qF "Hauptstr. 1" <<<"$text" || fail "invoice 2 does not print its client's address"
    quit_with_ctrl_q "under de_DE again"
    exit 0
    ;;
  --de-reprint)
    export QT_USE_NATIVE_WINDOWS=1
    start_program_and_find_menu_bar
    print_invoice_2 "Rechnung 2 neu.pdf"
    first="$(pdftotext -layout "$HOME/Desktop/Rechnung 2.pdf" -)"
    [ "$text" = "$first" ] ||
      fail "the reprint differs from the invoice as issued: $(diff <(echo "$first") <(echo "$text") || true)"
    grep -qE "Obergeschoss|IT0987|BRGNNA" <<<"$text" && fail "the reprint shows the client's new data"

    click_in "$main" 638 75       # "Bearbeitungsmodus"
    settle "the editor was chosen"
    # The document header: the client's name and the type and number.
    header() { window_pixels "$main" 480 $((menubar + 110)) 880 60 | cut -d' ' -f4; }
    before="$(header)"
    stored_client() { sqlite3 "$db" "SELECT KundeID || '|' || PIVA || '|' || STRNummer FROM Docs WHERE ID = 2"; }
    issued="$(stored_client)"
    click_in "$main" 530 258      # "Kunde ändern"
    dialog="$(wait_window '^Kunden suchen/eingeben/bearbeiten$')" || fail "'Kunde ändern' opened no client list"
    wait_for "the client list to take a click" viewable "$dialog"
    settle "the client list was shown"
    click_in "$dialog" 140 133    # the second client's row
    settle "the second client was chosen"
    click_in "$dialog" 796 478    # "OK"
    wait_gone '^Kunden suchen/eingeben/bearbeiten$' || fail "OK did not close the client list"
    settle "the client was changed"
    repainted() { [ "$(header)" != "$before" ]; }
    wait_for "the header to be painted again with the second client" repainted
    [ "$(stored_client)" = "$issued" ] || fail "OK stored the client change: $(stored_client)"
    # Invoice 1, the record list's second row, asks first: Escape stays.
    click_in "$main" 260 $((menubar + 51 + 60))
    ask="$(wait_window 'nderungen speichern')" || fail "another document was chosen without a question"
    press_in "$ask" Escape        # "Abbrechen"
    wait_gone 'nderungen speichern' || fail "Escape did not close the question"
    settle "the question was left with Abbrechen"
    [ "$(stored_client)" = "$issued" ] || fail "Abbrechen stored the client change"
    click_in "$main" 260 $((menubar + 51 + 60))
    ask="$(wait_window 'nderungen speichern')" || fail "the change left after Abbrechen was not asked about again"
    press_in "$ask" Return        # "Ja"
    wait_gone 'nderungen speichern' || fail "Return did not close the question"
    made_out() { [ "$(stored_client)" = "2|IT555|SNN" ]; }
    wait_for "invoice 2 to be stored for the second client with its numbers" made_out
    print_invoice_2 "Rechnung 2 Sonnenhof.pdf" "Hotel Sonnenhof GmbH"
    grep -qF "IT555" <<<"$text" && grep -qF "SNN" <<<"$text" ||
      fail "invoice 2 does not print the second client's numbers: $text"
    quit_with_ctrl_q "after the reprint"
    exit 0
    ;;
esac

need_tools xdotool xvfb-run xwininfo xwd python3 sqlite3 pdftotext
use_temporary_home
db="$HOME/ZOV/ZOVDB.rsd"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --de-first
export LANG=it_IT.UTF-8 LC_ALL=it_IT.UTF-8
under_xvfb "$ZOV" --it
sqlite3 "$db" "INSERT INTO Docentries (ID, RefID, KundeID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl)
    VALUES (1, '2', '1', 'Muttern', '3', '1', '22', '3', '3.66');
  UPDATE Docs SET totale = '3,66', gesamtbetrag = '3,00', grundbetrag1 = '3,00', ivasatz1 = '22' WHERE ID = 2;" ||
  fail "invoice 2's row could not be put in"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --de-again
sqlite3 "$db" "UPDATE Clients SET Adresse2 = 'Obergeschoss', MwStNummer = 'IT09876543210',
    Steuernummer = 'BRGNNA80A41F132X' WHERE ID = 1;
  INSERT INTO Clients (ID, Name, Adresse, MwStNummer, Steuernummer)
    VALUES (2, 'Hotel Sonnenhof GmbH', 'Via Roma 1', 'IT555', 'SNN');" || fail "the clients could not be changed"
under_xvfb "$ZOV" --de-reprint
echo "one database under de_DE, it_IT and de_DE again: the Italian date finds the German one, the list and invoice 2 print their dates in the German form, invoice 2 reprinted after its client changed prints as issued and made out to another client prints that one, with real clicks and keys under Xvfb"
