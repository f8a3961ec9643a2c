#!/usr/bin/env bash
# A document's life in the real program under a real X server (Xvfb, no
# window manager) with real clicks and keys (xdotool): after a first start
# that creates the database, one client is put in with the sqlite3 shell; on
# the next start the toolbar's "Neues Dokument" opens the new-document dialog,
# a search that finds no client makes nothing and says so, the search typed
# again finds the client and OK creates an invoice for that client
# (numbered, dated today, due in the client's 30 days), a note typed on the
# notes page is stored by the toolbar's "Dokument speichern", the toolbar's
# "Suchen" finds it through the search dialog (the client chosen,
# "Suche/Filter"), and "Dokument löschen" with OK removes it and its rows. Each step is checked with the sqlite3 shell.
# Positions are the window's own.
set -euo pipefail
ZOV="$1"

source "$(dirname "$0")/lib/xdo_helpers.bash"

if [ "${2:-}" = "--inside-x" ]; then
  first_start_and_quit
  sqlite3 "$db" "INSERT INTO Clients (ID, Name, Adresse, Zahlungsbedingungen) VALUES (1, 'Anna Berger', 'Hauptstr. 1', '30');" \
    || fail "the client could not be put in"

  start_program

  # New: the toolbar's first record button, then OK in the dialog. A search
  # that finds no client (names match from their start) and Return make
  # nothing, not even with one client listed: the dialog says so and stays.
  # The client found by its name's start is the one OK takes.
  click_in "$main" 515 39
  dialog="$(wait_window '^Neues Dokument erstellen')" || fail "'Neues Dokument' opened no dialog"
  settle "the window 'Neues Dokument erstellen' was shown"
  press_in "$dialog" S o n n e n h o f Return
  told="$(wait_window '^Kein Kunde gefunden')" || fail "Return after a search that found no client said nothing"
  settle "the message was shown"
  [ "$(sqlite3 "$db" "SELECT count(*) FROM Docs")" = "0" ] || fail "a search that found no client made a document"
  press_in "$told" Return
  wait_gone '^Kein Kunde gefunden' || fail "Return did not close the message"
  [ -n "$(find_window '^Neues Dokument erstellen')" ] || fail "the dialog closed after a search that found no client"
  [ "$(sqlite3 "$db" "SELECT count(*) FROM Docs")" = "0" ] || fail "a search that found no client made a document"
  press_in "$dialog" BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace A n n
  settle "the search typed again"
  click_in "$dialog" 796 478
  wait_gone '^Neues Dokument erstellen' || fail "OK did not close the new-document dialog"
  settle "the window 'Neues Dokument erstellen' closed"
  doc="$(sqlite3 "$db" "SELECT ID || '|' || Nummer || '|' || Doctyp || '|' || KundeID || '|' || jahr || '|' || monat FROM Docs")"
  echo "created: $doc"
  [ "${doc%|*|*}" = "1|1|Rechnung|1" ] && is_today "%Y|%m" "${doc#*|*|*|*|}" ||
    fail "expected invoice 1 of this month for client 1, got '$doc'"
  due="$(sqlite3 "$db" "SELECT Faellig <> '' AND Kunde LIKE 'Anna Berger%' FROM Docs WHERE ID = 1")"
  [ "$due" = "1" ] || fail "the invoice lacks its due date or its client"
  nr="$(sqlite3 "$db" "SELECT Nummer FROM Nr WHERE Doc = 'Rechnung'")"
  [ "$nr" = "1" ] || fail "the running number was not stored: '$nr'"

  # Save: a note on the notes page, stored by the toolbar's save button.
  xdotool key Escape           # the first row's article cell, opened for typing
  settle "the keys Escape"
  click_in "$main" 830 702     # bottom page "Bermerkungen"
  click_in "$main" 933 580     # its text
  xdotool type --delay 40 "Lieferung am Montag"
  settle "the typing of line 44"
  click_in "$main" 617 39      # "Dokument speichern"
  settle "the click of line 46"
  note="$(sqlite3 "$db" "SELECT notizen FROM Docs WHERE ID = 1")"
  [ "$note" = "Lieferung am Montag" ] || fail "the note was not saved: '$note'"

  # Search: the dialog with the client chosen lists the invoice under "Suche".
  click_in "$main" 265 39      # "Suchen"
  search="$(wait_window '^ZOV - Suche$')" || fail "'Suchen' opened no search dialog"
  settle "the window 'ZOV - Suche' was shown"
  click_in "$search" 120 92    # Anna Berger
  click_in "$search" 794 605   # "Suche/Filter"
  wait_gone '^ZOV - Suche$' || fail "the search found nothing"
  settle "the window 'ZOV - Suche' closed"

  # Delete: the row found, "Dokument löschen", OK, and the message.
  click_in "$main" 332 83
  settle "the click of line 61"
  click_in "$main" 721 39
  ask="$(wait_window '^Achtung! Löschvorgang$')" || fail "'Dokument löschen' asked nothing (was the row found?)"
  press_in "$ask" Return
  answer_message_box "no message after deleting"
  message_box >/dev/null && fail "the message stayed"
  left="$(sqlite3 "$db" "SELECT (SELECT count(*) FROM Docs) || '|' || (SELECT count(*) FROM Docentries)")"
  [ "$left" = "0|0" ] || fail "the invoice or its rows are left: '$left'"
  settle "the message was answered"
  xdotool mousemove --window "$main" 20 40
  quit_with_ctrl_q "after deleting"
  exit 0
fi

need_tools xdotool sqlite3 xvfb-run
use_temporary_home
under_xvfb "$ZOV" --inside-x
echo "an invoice created for a client from the toolbar, saved, found by the search and deleted, with real clicks and keys under Xvfb"
