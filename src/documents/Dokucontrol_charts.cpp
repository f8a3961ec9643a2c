// The charts page: every change of its selectors rebuilds the chart of the
// client or article shown (LoadGraph). The numbers themselves
// (LoadChartData) come with the analyses; until then a chart is drawn
// empty.
#include "charts/Chart123Canvas.h"
#include "charts/ChartThemes.h"
#include "documents/Dokucontrol.h"
#include "fw/Listbox.h"
#include "fw/Text.h"
#include "fw/PagePanel.h"
#include "fw/PopupMenu.h"
#include "fw/ProgressBar.h"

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
    chart.ChartData->Clear();
    canvas.Redraw();
    return;
  }
  fw::ProgressBar& bar = Get<fw::ProgressBar>("sBar");
  bar.SetMaximum(0);
  bar.SetVisible(true);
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
      ApplyChartThemeSouthWest(iChart().iChart123);
    }
  }
  canvas.Redraw();
  bar.SetVisible(false);
  bar.SetMaximum(100);
}

bool Dokucontrol::LoadChartData() { return false; }

void Dokucontrol::LoadGridData() {
  Chart123& chart = *iChart().iChart123;
  fw::Listbox& grid = Get<fw::Listbox>("ssChartData");
  // The first cell of a grid row is its title, the others its values.
  for (int r = 0; r < grid.ListCount(); ++r) {
    std::vector<double> values;
    for (int c = 1; c < grid.ColumnCount(); ++c) values.push_back(fw::Val(grid.Cell(r, c)));
    chart.ChartData->AddRow(grid.Cell(r, 0), fw::String(), values);
  }
}
