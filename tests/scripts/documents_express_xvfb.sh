#!/usr/bin/env bash
# The filling-station counter in the real program under a real X server
# (Xvfb, no window manager), driven with real keys and clicks (xdotool), the
# receipt printer one end of a socat pty pair (listed to the program through
# ZOV_PTY_PORTS) whose far end is read: in program mode 9972 the section
# "Expresslieferschein" is chosen, the client found by typing the beginning
# of its name into the search field and taken over with Return, vehicle,
# fuel (looked up by name) and amount typed, Return in the quantity field
# saves, and Return in the output window ("Speichern - Drucken") takes its
# first choice: the note is stored with the next number (read with the
# sqlite3 shell) and its two receipts reach the pty, byte for byte the golden
# receipt of the unit tests with this note's number, date, time and amounts.
# Then the section "--> Rechnung", the client chosen and "Alle Lieferscheine
# in Rechnungen umwandeln": the month's notes (the one just saved, month "3"
# form, and one stored beforehand with the month in two digits) become one
# collective invoice with their rows.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"
GOLDEN="$(cd "$(dirname "$0")/../documents/data" && pwd)/receipt_two_partial.bin"

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  db="$HOME/ZOV/ZOVDB.rsd"
  export QT_USE_NATIVE_WINDOWS=1
  start_program_and_find_menu_bar

  # "Expresslieferschein" is row 9 of the section list in mode 9972; the
  # search field then has the focus.
  click_in "$main" 100 $((menubar + 40 + 25 * 9 + 12))
  settle "the click of line 35"
  typed "Ob"
  keys Return                      # the client taken over: focus on the vehicle
  type_express_note_and_save "BZ 123 AB" Diesel 61
  out="$(wait_window '^Speichern - Drucken$')" || fail "Return in the quantity field did not ask what to do"
  press_in "$out" Return
  wait_gone '^Speichern - Drucken$' || fail "Return did not answer the output window"
  settle "the window 'Speichern - Drucken' closed"

  note="$(sqlite3 "$db" "SELECT Nummer || '|' || KundeID || '|' || Doctyp || '|' || forinvoice || '|' || totale || '|' || Monat FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)")"
  [ "${note%|*}" = "118|9001|Lieferschein|1|61,00" ] && is_today %-m "${note##*|}" ||
    fail "the note was not stored as typed: '$note'"
  row="$(sqlite3 "$db" "SELECT Artikel || '|' || Menge || '|' || Einzelpreis || '|' || Gesamtinkl || '|' || DDTFahrzeug FROM Docentries WHERE RefID = (SELECT max(ID) FROM Docs)")"
  [ "$row" = "Diesel|50,00|1,00|61,000|BZ 123 AB" ] || fail "the note's row is not the typed one: '$row'"
  nr="$(sqlite3 "$db" "SELECT Nummer || '|' || (SELECT Lager FROM Artikel WHERE Artikel = 'Diesel') FROM Nr WHERE Doc = 'Lieferschein'")"
  [ "$nr" = "118|50" ] || fail "number or stock not moved once: '$nr'"
  sqlite3 "$db" "SELECT Beginntransport FROM Docs WHERE ID = (SELECT max(ID) FROM Docs)" >"$work/moment"

  # The delivery notes to invoice: the client chosen, then every client's
  # notes of this month made into invoices.
  click_in "$main" 100 $((menubar + 40 + 25 * 10 + 12))
  settle "the click of line 55"
  click_in "$main" $((235 + 100)) $((menubar + 40 + 30))
  settle "the click of line 57"
  # "Alle Lieferscheine in Rechnungen umwandeln": 343 by 30 at 381 in the
  # view, 72 below the panel's top.
  all="$(panel_child '^343x30\+[0-9]+\+309$')" || fail "the button for every client was not found"
  xdotool mousemove --window "$all" 100 15 click 1
  settle "the click of line 62"
  quit_with_ctrl_q "after the collective invoices"

  invoice="$(sqlite3 "$db" "SELECT Nummer || '|' || KundeID || '|' || monat FROM Docs WHERE Doctyp = 'Rechnung'")"
  [ "${invoice%|*}" = "1|9001" ] && is_today %m "${invoice##*|}" || fail "not one invoice for the client: '$invoice'"
  rows="$(sqlite3 "$db" "SELECT group_concat(Artikel || '/' || DDT, ',') FROM (SELECT e.Artikel, e.DDT FROM Docentries e JOIN Docs d ON d.ID = e.RefID WHERE d.Doctyp = 'Rechnung' ORDER BY e.ID)")"
  [ "$rows" = "Heizöl/7001,Diesel/$(sqlite3 "$db" "SELECT max(ID) FROM Docs WHERE Doctyp = 'Lieferschein'")" ] \
    || fail "the invoice's rows are not the two notes' rows: '$rows'"
  exit 0
fi

need_tools xdotool xvfb-run xwininfo perl sqlite3 socat python3
use_temporary_home
under_xvfb "$ZOV" --first-start
set_program_mode 9972

db="$HOME/ZOV/ZOVDB.rsd"
month="$(script_date %m)"
year="$(script_date %Y)"
sqlite3 "$db" "DELETE FROM Firma;
  INSERT INTO Firma (Firma, Adresse, Adresse2, Tel, iva) VALUES
    ('Tankstelle Müller', 'Hauptstraße 1', '39100 Bozen', '0471 123456', 'IT01234567890');
  INSERT INTO Clients (ID, Name, Firma, Adresse, Adresse2, MwStNummer) VALUES
    (9001, 'Ober Hans', 'Spedition Ober', 'Weg 2', '39012 Meran', 'IT09876543210');
  DELETE FROM Nr WHERE Doc = 'Lieferschein';
  INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Lieferschein', '117', 1);
  INSERT INTO Artikel (Artikel, Preis, Mwst, Preismit, Lager, isTreibstoff) VALUES ('Diesel', '1,00', '22', '1,22', '100', 1);
  INSERT INTO Docs (ID, Nummer, KundeID, Datum, Doctyp, jahr, monat, forinvoice, totale) VALUES
    (7001, '117', '9001', '01.$month.$year', 'Lieferschein', '$year', '$month', '1', '10,00');
  INSERT INTO Docentries (RefID, KundeID, ArtikelID, Artikel, Menge, Einzelpreis, Iva, Gesamt, Gesamtinkl, Preisinkl)
    VALUES ('7001', '9001', '', 'Heizöl', '10,00', '0,82', '22', '8,20', '10,000', '1,00');" \
  || { echo "the database could not be seeded"; exit 1; }

start_receipt_printer
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
export work
under_xvfb "$ZOV" --inside-x

# The golden receipt (05.03.2026 07:45, number 120, typed 50 and 61) with
# this note's moment, number and amounts as the page wrote them, once the
# printer's far end has passed on all it got (up to the deadline).
python3 - "$GOLDEN" "$work/moment" "$work/printed.bin" "$wait_seconds" <<'EOF'
import sys, time as clock
golden = open(sys.argv[1], "rb").read()
date, time = open(sys.argv[2]).read().split()
want = (golden.replace(b"05.03.2026", date.encode()).replace(b"07:45", time.encode())
        .replace(b"Numero: 120\n", b"Numero: 118\n").replace(b"\n50 x 1,00 Euro\n", b"\n50,00 x 1,00 Euro\n")
        .replace(b"\x1bG\x0161 Euro\n", b"\x1bG\x0161,00 Euro\n"))
end = clock.time() + float(sys.argv[4])
while True:
    got = open(sys.argv[3], "rb").read()
    if got == want or len(got) > len(want) or clock.time() > end:
        break
    clock.sleep(0.1)
if got != want:
    at = next((i for i in range(min(len(got), len(want))) if got[i] != want[i]), min(len(got), len(want)))
    print(f"the printer received {len(got)} bytes, expected {len(want)}; first difference at {at}:")
    print("  got ", got[max(0, at - 40):at + 40])
    print("  want", want[max(0, at - 40):at + 40])
    sys.exit(1)
EOF
echo "a client taken over on the express page, its note saved and printed twice on a pty receipt printer, and the month's notes made into a collective invoice, with real keys and clicks under Xvfb"
