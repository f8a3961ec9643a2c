// A document's totals and VAT split from its rows, as the editor computes
// them (CalcIVA) and as they are stored in the document's row of `Docs`.
// Kept apart from the editor's rows list so that a document made without
// being shown (a collective invoice) is totalled and stored by the very
// same routines.
#pragma once

#include <cstdint>
#include <vector>

#include "fw/String.h"

namespace fw {
class SQLiteDatabase;
}

// One row as the rows list holds it: the article text (a text row begins
// with "***"), the net and the gross amount and the VAT rate, each the
// stored text.
struct TotalsRow {
  fw::String article, net, gross, rate;
};

struct DocumentTotals {
  // No rows: zero totals and an empty split are stored.
  bool noRows = false;
  // A fourth rate: nothing is computed or stored.
  bool tooManyRates = false;
  // Slots 1 to 3 (0 unused): the net amount, the rate and the gross amount
  // as the totals display shows them; a slot not in use is empty.
  fw::String net[4], rate[4], gross[4];
  fw::String total;     // gross total
  fw::String netTotal;  // sum of the slots' net texts
};

// The totals of `rows` in the list mode `mode` (the gross-price modes 9972
// and 9973 derive the net amounts from the gross sums, every other mode the
// gross amounts from the rounded net sums).
DocumentTotals ComputeDocumentTotals(const std::vector<TotalsRow>& rows, std::int32_t mode);

// Writes `totals` into the row of `Docs` whose ID is `id` (nothing for a
// fourth rate). False on a database error, which is left for the caller to
// report (and to commit or roll back).
bool StoreDocumentTotals(fw::SQLiteDatabase& db, const fw::String& id, const DocumentTotals& totals);
