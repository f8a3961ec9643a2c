#!/usr/bin/env bash
# An express delivery note with the quantity the page computes itself, in
# the real program under a real X server (Xvfb, no window manager), with
# real clicks and keys (xdotool): in program mode 9972 the client is taken
# over on the page "Expresslieferschein", Spülmittel (15,01 with VAT) looked
# up by its name and the amount 50 typed; the page computes 3,33 (3,33 x
# 15,01 is 49,98) and Return in the quantity field asks what to do instead
# of refusing the note. "Speichern + Drucken (Für Rechnung)" stores it with
# that quantity and the amount as typed; its net is that of the amount
# (50,00 / 1,22 = 40,98, so that net and VAT add up to it), and the stock of
# 30 is 26,67, written as the amounts are. Read with the sqlite3 shell. Its
# receipts reach the receipt printer (one end of a socat pty pair listed to
# the program through ZOV_PTY_PORTS) with the row line that multiplies out:
# "3,33 x 12,306 Euro" above the net "40,98 Euro" (the stored 12,30 does
# not: 3,33 x 12,30 = 40,96).
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

db="$HOME/ZOV/ZOVDB.rsd"

if [ "${2:-}" = "--first-start" ]; then
  first_start_new_database
  exit 0
fi

if [ "${2:-}" = "--inside-x" ]; then
  start_program
  click_in "$main" 100 $((20 + 40 + 25 * 9 + 12))   # "Expresslieferschein"
  typed "Ob"
  keys Return                      # the client taken over: focus on the vehicle
  type_express_note_and_save "BZ 123 AB" "Spülmittel" 50
  out=""
  for _ in $(rounds 0.1); do
    out="$(find_window '^Speichern - Drucken$')" && [ -n "$out" ] && break
    message_box >/dev/null && fail "the note was refused with a message instead of being saved"
    sleep 0.1
  done
  [ -n "$out" ] || fail "Return in the quantity field did not ask what to do within 60 seconds"
  press_in "$out" Return           # "Speichern + Drucken (Für Rechnung)"
  wait_for_sql "SELECT e.Artikel || '|' || e.Menge || '|' || e.Einzelpreis || '|' || e.Preisinkl || '|' || e.Gesamtinkl ||
                '|' || d.Nummer || '|' || d.totale || '|' || d.forinvoice FROM Docentries e JOIN Docs d ON d.ID = e.RefID" \
    '^Spülmittel\|3,33\|12,30\|15,01\|50,000\|118\|50,00\|1$' "the note stored with the computed quantity"
  net="$(sqlite3 "$db" "SELECT e.Gesamt || '|' || d.grundbetrag1 || '|' || d.ivasatz1 || '|' || d.gesamtbetrag
                        FROM Docentries e JOIN Docs d ON d.ID = e.RefID")"
  [ "$net" = "40,98|40,98|22|40,98" ] || fail "the note's net is not that of its amount (40,98): '$net'"
  stock="$(sqlite3 "$db" "SELECT Lager FROM Artikel WHERE Artikel = 'Spülmittel'")"
  [ "$stock" = "26,67" ] || fail "the stock of 30 less 3,33 is not stored as 26,67: '$stock'"
  wait_gone '^Speichern - Drucken$' || fail "the output window stayed"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after the note"
  exit 0
fi

need_tools xdotool xvfb-run sqlite3 perl socat
use_temporary_home
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8
express_notes_database "INSERT INTO Artikel (Artikel, Preis, Mwst, Preismit, Lager, isTreibstoff)
  VALUES ('Spülmittel', '12,30', '22', '15,01', '30', 0);
  DELETE FROM Firma;
  INSERT INTO Firma (Firma, Adresse, Adresse2, Tel, iva) VALUES
    ('Hotelbedarf Huber', 'Bahnhofstr. 3', '39100 Bozen', '0471 654321', 'IT01234567890');"
start_receipt_printer
under_xvfb "$ZOV" --inside-x
# Both receipts, each with the row line that multiplies out to its net.
printed() { [ "$(grep -caF '3,33 x 12,306 Euro' "$work/printed.bin")" = 2 ]; }
poll printed || fail "the receipts' row line is not '3,33 x 12,306 Euro' twice: $(grep -aF ' x ' "$work/printed.bin" || true)"
grep -qaF $'\x1bG\x0140,98 Euro' "$work/printed.bin" || fail "the receipt does not print the net 40,98"
grep -qaF 'x 12,30 Euro' "$work/printed.bin" && fail "a receipt prints the stored 12,30, which does not multiply out"
echo "an express delivery note saved with the quantity its page computed (3,33 x 15,01 for 50,00), its net that of the amount, the stock moved in the quantity's places and its receipts' row line multiplying out to the net (3,33 x 12,306), with real keys and clicks under Xvfb"
