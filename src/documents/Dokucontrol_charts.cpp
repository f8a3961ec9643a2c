// The charts page: every change of its selectors rebuilds the chart of the
// client or article shown (LoadGraph). LoadChartData gathers the figures of
// the chosen chart kind into the hidden grid ssChartData (row 0 the column
// titles, then one row per data row: its title and its values as number
// texts); LoadGridData moves the grid into the chart's value table.
//
// The documents are found through SearchQuery, so every value is bound and
// the month of the daily charts is compared as a number: a month stored as
// "3" (express notes) and one stored as "03" (the editor's documents) both
// belong to March. The rows of the documents come with one statement per
// chart and year, in document order and, within a document, in row order.
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "charts/Chart123Canvas.h"
#include "charts/ChartThemes.h"
#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/ListFillers.h"
#include "data/SearchQuery.h"
#include "documents/Dokucontrol.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/ProgressBar.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "runtime/ZOVShared.h"

void Dokucontrol::pTyp_Change(fw::PopupMenu&) { LoadGraph(); }
void Dokucontrol::pArt_Change(fw::PopupMenu& sender) {
  LoadGraph();
  Get<fw::PopupMenu>("cMonat").SetEnabled(sender.ListIndex() == 1);
}
void Dokucontrol::pJahr_Change(fw::PopupMenu&) { LoadGraph(); }
void Dokucontrol::cMonat_Change(fw::PopupMenu&) { LoadGraph(); }

void Dokucontrol::LoadGraph() {
  Chart123Canvas& canvas = iChart();
  if (!canvas.iChart123 || ViewPanel().Value() != 7) return;
  Chart123& chart = *canvas.iChart123;
  if (CurrentID.IsEmpty()) {
    // No record: an empty chart, without the title of one shown before.
    chart.ChartData->Clear();
    chart.ChartTitle->Text = "";
    canvas.Redraw();
    return;
  }
  fw::ProgressBar& bar = Get<fw::ProgressBar>("sBar");
  bar.SetMaximum(0);
  bar.SetVisible(true);
  bar.Refresh();
  chart.ChartData->Clear();
  canvas.AntiAlisis = true;
  if (LoadChartData()) {
    LoadGridData();
    const int kind = Get<fw::PopupMenu>("pArt").ListIndex();
    if (kind == 0) {
      chart.ChartType = 10;
      ApplyChartThemeDefault(iChart().iChart123);
    } else if (kind == 1) {
      chart.ChartType = 10;
      ApplyChartThemeBlue(iChart().iChart123);
    } else {
      // The ranking keeps the chart type drawn last; its colours are new on
      // every draw.
      ApplyChartThemeSouthWest(iChart().iChart123);
    }
  }
  canvas.Redraw();
  bar.SetVisible(false);
  bar.SetMaximum(100);
}

void Dokucontrol::LoadGridData() {
  Chart123Data& data = *iChart().iChart123->ChartData;
  fw::Listbox& grid = Get<fw::Listbox>("ssChartData");
  const int n = grid.ColumnCount() - 1;
  data.SetColumns(n);
  if (grid.ListCount() > 0)
    for (int i = 1; i <= n; ++i) data.ColumnTitle[static_cast<std::size_t>(i - 1)] = grid.Cell(0, i);
  // Row 0 holds the column titles; a row without a title is no data row.
  for (int r = 1; r < grid.ListCount(); ++r) {
    const fw::String title = grid.Cell(r, 0);
    if (title.IsEmpty()) continue;
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (int c = 1; c <= n; ++c) values.push_back(fw::CDbl(grid.Cell(r, c)));
    const int row = data.AddRow(title, fw::String(), values);
    data.RowDataPointer[static_cast<std::size_t>(row)] = 0;
  }
}

// ---- the chart data ----------------------------------------------------------------

namespace {

fw::String Column(const fw::Ref<fw::RecordSet>& rs, const char* name) {
  fw::Ref<fw::DatabaseField> f = rs->Field(name);
  return f ? f->StringValue() : fw::String();
}

// The whole number a text begins with ("03" 3, "" 0).
int LeadingInteger(const fw::String& text) {
  const double v = fw::Val(text);
  return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

// The day of the month of a stored document date; 0 when it is no date.
int DayOf(const fw::String& text) {
  fw::Ref<fw::Date> date;
  if (!fw::ParseDate(text, date) || !date) return 0;
  return date->Day();
}

constexpr int kWholeYear = -1;

// The documents of `type`, `client` (empty: every client) and year, and of
// `month` unless it is kWholeYear (compared as a number; 0, no month chosen,
// finds none).
SearchQuery DocumentsOf(const fw::String& type, const fw::String& client, int year, int month) {
  SearchQuery q;
  q.Add(SearchQuery::Column::Jahr, fw::Str(static_cast<std::int32_t>(year)));
  if (!client.IsEmpty()) q.Add(SearchQuery::Column::KundeID, client);
  q.Add(SearchQuery::Column::Doctyp, type);
  if (month != kWholeYear) q.AddNumber(SearchQuery::Column::Monat, month);
  return q;
}

// nil after a database error, shown; the caller draws nothing.
fw::Ref<fw::RecordSet> Select(const fw::String& sql, const std::vector<fw::Variant>& values) {
  if (!ZOVShared::DataDB) return nullptr;
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect(sql, values);
  if (!rs || db.Error()) {
    ZOVShared::DisplaydatabaseError(false);
    return nullptr;
  }
  return rs;
}

// Without a type (an empty type popup) no document is of it.
bool HasType(const SearchQuery& q) {
  for (const SearchQuery::Condition& c : q.Conditions())
    if (c.column == SearchQuery::Column::Doctyp) return true;
  return false;
}

// The month, date and total of the documents `q` finds.
fw::Ref<fw::RecordSet> Documents(const SearchQuery& q) {
  if (!HasType(q)) return nullptr;
  return Select("SELECT Monat, Datum, Totale FROM Docs WHERE " + q.ConditionText(), q.Values());
}

// The rows of the documents `q` finds (of the article `article` when it is
// not empty), in document order, each with its document's ID, date and
// month as DocID, DocDatum and DocMonat.
fw::Ref<fw::RecordSet> DocumentRows(const SearchQuery& q, const fw::String& article) {
  if (!HasType(q)) return nullptr;
  std::vector<fw::Variant> values = q.Values();
  // Docentries has no index on RefID: its rows are read once, each finding
  // its document by the primary key (the other way round would read them
  // all once per document).
  fw::String sql =
      "SELECT d.ID AS DocID, d.Datum AS DocDatum, d.Monat AS DocMonat, e.ArtikelID, e.Artikel, e.Menge, "
      "e.Gesamtinkl FROM Docentries AS e CROSS JOIN (" +
      q.Statement() + ") AS d ON d.ID = e.RefID";
  if (!article.IsEmpty()) {
    sql += " WHERE e.Artikel = ?";
    values.emplace_back(article);
  }
  sql += " ORDER BY d.ID, e.ID";
  return Select(sql, values);
}

// The grid emptied and laid out with `columns` columns and the header row.
void PrepareGrid(fw::Listbox& grid, int columns) {
  grid.DeleteAllRows();
  grid.SetColumnCount(0);
  grid.SetColumnCount(columns);
  grid.AddRow(fw::String());
}

void AddMonthRows(fw::Listbox& grid) {
  for (int m = 1; m <= 12; ++m) grid.AddRow(MonthAbbreviation(m));
}

}  // namespace

bool Dokucontrol::LoadChartData() {
  Chart123& chart = *iChart().iChart123;
  chart.MultiChartType = 0;
  const int year = LeadingInteger(Get<fw::PopupMenu>("pJahr").Text());
  const fw::String type = Get<fw::PopupMenu>("pTyp").Text();
  const fw::PopupMenu& monthPopup = Get<fw::PopupMenu>("cMonat");
  const int month = monthPopup.ListIndex() + 1;
  const int kind = Get<fw::PopupMenu>("pArt").ListIndex();
  const bool clients = SelTyp == fw::String("Kunden Grafiken");
  const bool articles = SelTyp == fw::String("Artikel Grafiken");
  if (!(clients && kind >= 0 && kind <= 3) && !(articles && kind >= 0 && kind <= 1)) return false;

  fw::Listbox& grid = Get<fw::Listbox>("ssChartData");
  fw::String& title = chart.ChartTitle->Text;
  auto yearText = [](int y) { return fw::Format(y, "####"); };

  if (clients && kind == 0) {
    // The client's monthly totals of the last three years.
    title = "Monatssummen von " + CurrentName + " im 3 Jahresvergleich";
    PrepareGrid(grid, 4);
    AddMonthRows(grid);
    bool found = false;
    for (int column = 1; column <= 3; ++column) {
      const int y = year - 3 + column;
      grid.SetCell(0, column, fw::Str(static_cast<std::int32_t>(y)));
      double sums[13] = {};
      bool any = false;
      if (fw::Ref<fw::RecordSet> rs = Documents(DocumentsOf(type, CurrentID, y, kWholeYear))) {
        for (; !rs->EOF(); rs->MoveNext()) {
          any = true;
          const int m = LeadingInteger(Column(rs, "Monat"));
          if (m >= 1 && m <= 12) sums[m] += AmountValue(Column(rs, "Totale"));
        }
      }
      found = found || any;
      for (int m = 1; m <= 12; ++m) grid.SetCell(m, column, any ? fw::Format(sums[m], "#,###.00") : fw::String("0"));
    }
    return found;
  }

  if (clients && kind == 1) {
    // The client's daily totals of the chosen month.
    title = "Tagesaufstellung des Monats " + monthPopup.Text() + " von " + CurrentName;
    PrepareGrid(grid, 2);
    fw::Ref<fw::RecordSet> rs = Documents(DocumentsOf(type, CurrentID, year, month));
    if (!rs || rs->EOF()) return false;
    double sums[32] = {};
    for (; !rs->EOF(); rs->MoveNext()) {
      const int day = DayOf(Column(rs, "Datum"));
      if (day >= 1 && day <= 31) sums[day] += AmountValue(Column(rs, "Totale"));
    }
    for (int d = 1; d <= 31; ++d) grid.AddRow({fw::Str(static_cast<std::int32_t>(d)), fw::Format(sums[d], "#,###.00")});
    return true;
  }

  if (clients) {
    // The client's articles of the year ranked by quantity (2) or amount (3).
    title = "Artikelverteilung von " + CurrentName + (kind == 2 ? " Mengenmäßig" : " Betrag betrachtend");
    PrepareGrid(grid, 2);
    struct Ranked {
      fw::String name;
      fw::String total;  // as the grid shows it: the running total is rounded after every row
    };
    std::vector<Ranked> ranked;
    std::unordered_map<std::string, std::size_t> byArticle;
    if (fw::Ref<fw::RecordSet> rs = DocumentRows(DocumentsOf(type, CurrentID, year, kWholeYear), fw::String())) {
      for (; !rs->EOF(); rs->MoveNext()) {
        const fw::String id = Column(rs, "ArtikelID");
        if (id.IsEmpty()) continue;  // text and free rows
        const double v = AmountValue(Column(rs, kind == 2 ? "Menge" : "Gesamtinkl"));
        auto [it, added] = byArticle.emplace(id.Utf8(), ranked.size());
        if (added) ranked.push_back({});
        Ranked& entry = ranked[it->second];
        const double total = added ? v : AmountValue(entry.total) + v;
        entry.name = Column(rs, "Artikel");
        entry.total = fw::Format(total, "##.00");
      }
    }
    if (ranked.empty()) return false;
    for (const Ranked& r : ranked) grid.AddRow({r.name, r.total});
    // Highest first, the empty header row sorted with them.
    grid.SetSortedColumn(1);
    grid.SetColumnSortDirection(1, fw::Listbox::SortDescending);
    grid.Sort();
    grid.SetSortedColumn(-1);
    if (grid.ListCount() > 30)
      while (grid.ListCount() > 51) grid.RemoveRow(grid.ListCount() - 1);
    grid.InsertRow(0, fw::String());
    return true;
  }

  if (kind == 0) {
    // The article's monthly totals of the last three years, all clients.
    title = "Monatssummen von Artikel " + CurrentName;
    PrepareGrid(grid, 4);
    AddMonthRows(grid);
    bool found = false;
    for (int column = 1; column <= 3; ++column) {
      const int y = year - 3 + column;
      grid.SetCell(0, column, yearText(y));
      double sums[13] = {};
      if (fw::Ref<fw::RecordSet> rs = DocumentRows(DocumentsOf(type, fw::String(), y, kWholeYear), CurrentName)) {
        for (; !rs->EOF(); rs->MoveNext()) {
          const int m = LeadingInteger(Column(rs, "DocMonat"));
          if (m < 1 || m > 12) continue;  // no month: the document is left out
          sums[m] += AmountValue(Column(rs, "Gesamtinkl"));
          found = true;
        }
      }
      for (int m = 1; m <= 12; ++m) {
        grid.SetCell(m, 0, fw::Str(static_cast<std::int32_t>(m)));
        grid.SetCell(m, column, fw::Format(sums[m], "###.00"));
      }
    }
    return found;
  }

  // The article's daily totals of the chosen month, all clients.
  title = "Tagessummen von Monat " + MonthAbbreviation(month);
  PrepareGrid(grid, 2);
  for (int d = 1; d <= 31; ++d) grid.AddRow(fw::String());
  double sums[32] = {};
  bool found = false;
  if (fw::Ref<fw::RecordSet> rs = DocumentRows(DocumentsOf(type, fw::String(), year, month), CurrentName)) {
    for (; !rs->EOF(); rs->MoveNext()) {
      const int day = DayOf(Column(rs, "DocDatum"));
      if (day < 1 || day > 31) continue;
      sums[day] += AmountValue(Column(rs, "Gesamtinkl"));
      found = true;
    }
  }
  for (int d = 1; d <= 31; ++d) {
    grid.SetCell(d, 0, fw::Str(static_cast<std::int32_t>(d)));
    grid.SetCell(d, 1, fw::Format(sums[d], "###.00"));
  }
  return found;
}

void Dokucontrol::ResetChartPage() {
  fw::PopupMenu& years = Get<fw::PopupMenu>("pJahr");
  if (years.ListIndex() < 0 && years.ListCount() > 0) {
    SelectPopupText(&years, fw::Str(fw::Date().Year()));
    if (years.ListIndex() < 0) years.SetListIndex(years.ListCount() - 1);
  }
  fw::PopupMenu& types = Get<fw::PopupMenu>("pTyp");
  if (types.ListIndex() < 0 && types.ListCount() > 0) types.SetListIndex(0);
  fw::PopupMenu& month = Get<fw::PopupMenu>("cMonat");
  if (month.ListIndex() < 0 && month.ListCount() >= 12) month.SetListIndex(fw::Date().Month() - 1);
}
