// The search dialog's filter: its choices as a structured query.
#include "controls/kListPhonesBook.h"
#include "fw/PopupMenu.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "data/SearchQuery.h"
#include "mainwindow/Searchwindow.h"

namespace {

// The selected item's text; "" for none.
fw::String Chosen(const fw::PopupMenu& popup) {
  // The index is -1 without a selection, so List is asked only for rows that exist.
  return popup.ListIndex() >= 0 ? popup.List(popup.ListIndex()) : fw::String();
}

}  // namespace

// Gathers everything in a local query and assigns it at the end, so SearchSQL is never half
// filled.
void Searchwindow::CalcFilter() {
  SearchQuery query;
  // Row 0 and no selection (-1) both give And.
  query.SetConnector(cboKlausel().ListIndex() > 0 ? SearchQuery::Connector::Or : SearchQuery::Connector::And);

  kListPhonesBook& list = lbName();
  fw::String client;
  // A one-character row is a letter header and gives no client; "Meier - Köln" gives the key in
  // column 1.
  if (list.ListIndex() >= 0 && fw::Len(list.Cell(list.ListIndex(), 0)) > 1) client = list.Cell(list.ListIndex(), 1);

  using C = SearchQuery::Column;
  query.Add(C::KundeID, client);
  query.Add(C::ID, txDocid().Text());
  query.Add(C::Doctyp, Chosen(cboTyp()));
  query.Add(C::Jahr, Chosen(popJahr()));
  // The month by its number: the express page stores "3", the editor "03".
  query.AddMonth(Chosen(popMonat()));
  query.Add(C::Etikett, Chosen(popStatus()));
  query.Add(C::Totale, txBetrag().Text());
  query.AddDate(C::Datum, txDatum().Text());
  query.AddDate(C::Faellig, txFDatum().Text());
  // Row 1 (Ja) asks for 1 and row 2 (Nein) for 0; the blank row 0 adds no condition, so "Nein"
  // differs from no choice.
  if (popBezahlt().ListIndex() == 1) query.Add(C::Bezahlt, 1);
  if (popBezahlt().ListIndex() == 2) query.Add(C::Bezahlt, 0);
  query.Add(C::Besteller, Chosen(popBesteller()));
  query.Add(C::Zahlart, Chosen(popZahlart()));
  query.Add(C::Mitarbeiter, Chosen(popMitarbeiter()));
  query.Add(C::Transportdurch, Chosen(popTransport()));

  if (!query.IsEmpty()) SearchSQL = query;
}
