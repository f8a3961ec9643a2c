/*
 * Groups a document's rows by VAT rate, derives gross from net or net from gross for each group,
 * and writes the result into the document's row. ComputeDocumentTotals returns texts already
 * formatted for display and StoreDocumentTotals binds those same texts, so nothing is calculated
 * again on storing. The flags noRows and tooManyRates carry the special cases from one to the
 * other and are tested before the amounts are used.
 */
#include "documents/DocumentTotals.h"

#include "common/AmountTexts.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/Variant.h"

namespace {

bool IsTextRow(const fw::String& article) { return fw::Left(article, 3) == fw::String("***"); }

}  // namespace

// Up to three rates in the order they first occur, the net sums rounded to
// cents before the other side is derived (the gross from the net, or in
// the gross-price lists the net from the gross).
DocumentTotals ComputeDocumentTotals(const std::vector<TotalsRow>& rows, std::int32_t mode) {
  DocumentTotals out;
  if (rows.empty()) {
    out.noRows = true;
    out.total = out.netTotal = FormatAmount(0, false, false);
    return out;
  }
  constexpr double kFree = 999;
  double rates[3] = {kFree, kFree, kFree}, nets[3] = {0, 0, 0}, grosses[3] = {0, 0, 0};
  for (const TotalsRow& row : rows) {
    if (IsTextRow(row.article)) continue;
    const double net = AmountValue(row.net), gross = AmountValue(row.gross);
    if (net == 0 && gross == 0) continue;
    const double rate = AmountValue(row.rate);
    // The three tests fill the slots from left to right. With rows at 20, 10 and 20 the first
    // takes slot 0, the second fails the test above and takes slot 1, and the third matches slot 0
    // and changes nothing.
    if (rates[0] == kFree && rates[1] == kFree && rates[2] == kFree) rates[0] = rate;
    if (rate != rates[0] && rates[1] == kFree && rates[2] == kFree) rates[1] = rate;
    if (rate != rates[0] && rate != rates[1] && rates[2] == kFree) rates[2] = rate;
    int k = 0;
    while (k < 3 && rates[k] != rate) ++k;
    if (k == 3) {
      out.tooManyRates = true;
      return out;
    }
    nets[k] += net;
    grosses[k] += gross;
  }
  const bool grossSide = mode == 9972 || mode == 9973;
  double total = 0;
  for (int k = 0; k < 3; ++k) {
    if (rates[k] == kFree) rates[k] = 0;
    const double factor = 1 + rates[k] / 100;
    nets[k] = RoundAmount(nets[k], false);
    if (grossSide) nets[k] = rates[k] == 0 ? grosses[k] : grosses[k] / factor;
    else grosses[k] = rates[k] == 0 ? nets[k] : nets[k] * factor;
    total += grosses[k];
    // The first slot is written even when it is zero, so a document of text rows alone shows a
    // zero split; later slots stay empty texts.
    if (k > 0 && nets[k] == 0) continue;
    out.net[k + 1] = FormatAmount(nets[k], mode == 9972, false);
    out.rate[k + 1] = DoubleToText(rates[k]);
    out.gross[k + 1] = FormatAmount(grosses[k], false, false);
  }
  out.total = FormatAmount(total, false, false);
  double net = 0;
  // Sums the formatted texts, not the raw values, so the net total agrees with the amounts shown
  // above it.
  for (int k = 1; k <= 3; ++k) net += AmountValue(out.net[k]);
  out.netTotal = FormatAmount(net, false, false);
  return out;
}

bool StoreDocumentTotals(fw::SQLiteDatabase& db, const fw::String& id, const DocumentTotals& t) {
  if (t.tooManyRates) return true;
  if (t.noRows) {
    return db.SQLExecute(
        "UPDATE Docs SET grundbetrag1 = '', grundbetrag2 = '', grundbetrag3 = '', summe1 = '', summe2 = '', "
        "summe3 = '', ivasatz1 = '', ivasatz2 = '', ivasatz3 = '', iva1 = '', iva2 = '', iva3 = '', "
        "gesamtivabetrag = ?, Gesamtbetrag = ?, totale = ? WHERE ID = ?",
        t.total, t.netTotal, t.total, id);
  }
  return db.SQLExecute(
      "UPDATE Docs SET grundbetrag1 = ?, grundbetrag2 = ?, grundbetrag3 = ?, summe1 = ?, summe2 = ?, summe3 = ?, "
      "ivasatz1 = ?, ivasatz2 = ?, ivasatz3 = ?, Gesamtbetrag = ?, totale = ? WHERE ID = ?",
      std::vector<fw::Variant>{t.net[1], t.net[2], t.net[3], t.gross[1], t.gross[2], t.gross[3], t.rate[1], t.rate[2],
                               t.rate[3], t.netTotal, t.total, id});
}
