// The document filter asked for from the central view: the client charts'
// base selection, the filter window (the window the host shows for
// searches), and its criteria handed back as a structured FilterQuery.
#include "documents/DocumentHost.h"
#include "documents/Dokucontrol.h"
#include "documents/FilterQuery.h"

FilterQuery Dokucontrol::Get_SQLStatement() {
  if (!(CurrentTyp == fw::String("Kunden Grafiken"))) return {};
  FilterQuery filter;
  filter.base = FilterQuery::Selection::ChartColumns;
  // A window closed without a search leaves no criteria of an earlier one.
  SearchSQL.Clear();
  if (DocumentHost* host = Host()) host->ShowSearchDialog();
  filter.criteria = SearchSQL;
  FilterSQL = filter;
  return filter;
}
