#!/usr/bin/env bash
# A document of the amount-first rows list reopened in the real program
# under a real X server (Xvfb, no window manager), with real clicks and keys
# (xdotool): in program mode 9972 an invoice without rows is put in with the
# sqlite3 shell beside the article Olivenöl (24,50 net, 26,95 gross, 10 %);
# the invoice is opened, a row added with "Hinzufügen", Olivenöl looked up
# by its name and the amount 107,80 typed: stored as 4 x 26,95. After a
# restart the invoice is opened again, a click into the row's "Betrag" and
# three Returns with nothing typed commit the row: `Docentries`, `Docs` and
# `Artikel` are as they were (the quantity is not 4,40, the stored price not
# 22,27, the article's prices not 22,27/24,50). Read with the sqlite3 shell.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

db="$HOME/ZOV/ZOVDB.rsd"

stored() {
  sqlite3 "$db" "SELECT * FROM Docentries WHERE RefID = '1'; SELECT '--'; SELECT * FROM Docs WHERE ID = 1;
                 SELECT '--'; SELECT * FROM Artikel"
}

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--type" ]; then
  start_program
  click_in "$main" 260 75          # the invoice in the record list
  click_in "$main" 530 476         # "Hinzufügen": a new row, its "L. Nr." open
  keys Return                      # no delivery note: on to its date
  keys Return                      # on to the article
  typed "Olivenöl"
  keys Return                      # looked up: its gross price and rate, on to the amount
  typed "107,80"
  keys Return Return Return        # amount, price and rate: the row is committed
  wait_for_sql "SELECT Artikel || '|' || Menge || '|' || Einzelpreis || '|' || Preisinkl || '|' || Iva || '|' ||
                Gesamt || '|' || Gesamtinkl FROM Docentries WHERE RefID = '1'" \
    '^Olivenöl\|4,00\|24,50\|26,950\|10\|98,00\|107,80$' "the typed row"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the typed row"
  exit 0
fi

if [ "${2:-}" = "--reopen" ]; then
  start_program
  click_in "$main" 260 75          # the invoice in the record list
  click_in "$main" 1018 305        # its row's "Betrag"
  xdotool key Return Return Return # amount, price and rate, nothing typed
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the row was committed again"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run perl
use_temporary_home
db="$HOME/ZOV/ZOVDB.rsd"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
under_xvfb "$ZOV" --first-start
set_program_mode 9972
sqlite3 "$db" "INSERT INTO Clients (ID, Name, Adresse) VALUES (1, 'Gemeinde Bozen', 'Rathausplatz 5');
  INSERT INTO Docs (ID, Nummer, KundeID, Kunde, Datum, Doctyp, jahr, monat, Bezahlt, Faellig)
    VALUES (1, '5', '1', 'Gemeinde Bozen', '$(script_date %d.%m.%Y)', 'Rechnung', '$(script_date %Y)', '$(script_date %m)', 0, '');
  DELETE FROM Nr WHERE Doc = 'Rechnung';
  INSERT INTO Nr (Doc, Nummer, Lager) VALUES ('Rechnung', '5', 'True');
  INSERT INTO Artikel (Artikel, Preis, Preismit, Mwst, Lager, NoLager) VALUES ('Olivenöl', '24,50', '26,95', '10', '40', 0);" \
  || { echo "the database could not be seeded"; exit 1; }
under_xvfb "$ZOV" --type
before="$(stored)"
[[ "$before" == *"Olivenöl|||||24,50|10|"* ]] || { echo "the article's prices moved: $before"; exit 1; }
under_xvfb "$ZOV" --reopen
after="$(stored)"
if [ "$after" != "$before" ]; then
  echo "committing the reopened row unchanged changed the database:"
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
echo "an invoice of the amount-first rows list typed, reopened after a restart and its row committed again with three Returns: Docentries, Docs and Artikel unchanged, with real clicks and keys under Xvfb"
