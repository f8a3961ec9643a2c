// The article page's own work: the missing price of the head (CalcArtikel),
// the margin calculator of the sub-page "Marge" (Margecalc and the keys of
// its fields), the conversion of the sale prices 2 and 3 between net and
// gross, and the supplier list of the sub-page "Lieferant".
//
// Numbers are read from the field texts with the locale's conversion (a
// text that is no number counts as 0). A result that is no finite number is
// never written: a margin over a cost of 0 leaves its percentage empty, a
// gross price at a VAT rate of -100 leaves net, VAT amount and margin as
// they were, and any other such result leaves its field as it was.
#include <cmath>
#include <vector>

#include "common/AmountTexts.h"
#include "documents/Dokucontrol.h"
#include "documents/Filterform.h"
#include "fw/Format.h"
#include "fw/Listbox.h"
#include "fw/PagePanel.h"
#include "fw/RadioButton.h"
#include "fw/RecordSet.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "fw/TextField.h"
#include "fw/Window.h"
#include "registry/Clientform.h"
#include "runtime/MessageBox.h"
#include "runtime/PickedID.h"
#include "runtime/ZOVShared.h"

namespace {

fw::String UpKey() { return fw::Chr(30); }
fw::String DownKey() { return fw::Chr(31); }

double Number(const fw::TextField& field) { return AmountValue(field.Text()); }

// Two decimals as the article's amounts are written; false (and nothing
// written) for a value that is no finite number.
bool WriteCents(fw::TextField& field, double value) {
  if (!std::isfinite(value)) return false;
  field.SetText(FormatTwoDecimals(value, false));
  return true;
}

// Three decimals, from the unrounded value.
void WriteThreeDecimals(fw::TextField& field, double value) {
  if (std::isfinite(value)) field.SetText(FormatThreeDecimals(value));
}

void WriteConfigured(fw::TextField& field, double value) {
  if (std::isfinite(value)) field.SetText(FormatAmount(value, true, false));
}

bool Next(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusNext();
  return true;
}
bool Previous(fw::RectControl& from) {
  if (fw::Window* w = from.Window()) w->FocusPrevious();
  return true;
}

}  // namespace

// ---- the head's prices -------------------------------------------------------------

void Dokucontrol::CalcArtikel() {
  try {
    fw::TextField& net = Get<fw::TextField>("txtAPreis");
    fw::TextField& gross = Get<fw::TextField>("txtAPreisinkl");
    double n = RoundTo2Decimals(Number(net));
    double g = RoundTo2Decimals(Number(gross));
    const double r = RoundTo2Decimals(Number(txtAIva()));
    const double factor = r != 0 ? r / 100 + 1 : 0;
    if (r == 0) {
      if (n != 0 && g == 0) {
        g = n;
        WriteConfigured(gross, g);
      } else if (n == 0 && g != 0) {
        n = g;
        WriteConfigured(net, n);
      }
    }
    if (n == 0 && g != 0 && r != 0) {
      n = g / factor;
      WriteConfigured(net, n);
    } else if (n != 0 && g == 0 && r != 0) {
      g = n * factor;
      WriteConfigured(gross, g);
    }
  } catch (const std::exception&) {
    MessageBox("", 0, "Fehler CalcArtikel", "", "OK", "", false);
  }
}

void Dokucontrol::ArticleGrossFollows() {
  fw::TextField& net = Get<fw::TextField>("txtAPreis");
  fw::TextField& gross = Get<fw::TextField>("txtAPreisinkl");
  if (fw::Trim(net.Text()).IsEmpty()) {
    CalcArtikel();
    return;
  }
  const double r = RoundTo2Decimals(Number(txtAIva()));
  const double want = RoundTo2Decimals(Number(net)) * (r != 0 ? r / 100 + 1 : 1);
  if (fw::Trim(gross.Text()).IsEmpty() || std::fabs(Number(gross) - want) > 0.005) WriteConfigured(gross, want);
}

bool Dokucontrol::txtAPreis_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (key == "\r") {
    CalcArtikel();
    Get<fw::TextField>("txtAPreisinkl").SetFocus();
    return true;
  }
  if (key == UpKey()) return Previous(sender);
  if (key == DownKey()) return Next(sender);
  return false;
}

bool Dokucontrol::txtAPreisinkl_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (key == "\r") {
    CalcArtikel();
    Get<fw::TextField>("txtDateArtikel").SetFocus();
    return true;
  }
  if (key == UpKey()) return Previous(sender);
  if (key == DownKey()) return Next(sender);
  return false;
}

// ---- the margin calculator -----------------------------------------------------------

// keepNet (the net price was entered) leaves the net price as read; without
// it, in net entry with a purchase price, the net follows cost and margin.
void Dokucontrol::Margecalc(bool keepNet) {
  fw::TextField& fMarge = Get<fw::TextField>("txmarge");
  fw::TextField& fPercent = Get<fw::TextField>("txmargeproz");
  fw::TextField& fCosts = Get<fw::TextField>("txaufschlag");
  fw::TextField& fNet = Get<fw::TextField>("txnetto");
  fw::TextField& fGross = Get<fw::TextField>("txbrutto");
  fw::TextField& fVat = Get<fw::TextField>("txmwst");
  fw::TextField& fRate = txmwstproz();
  double m = Number(fMarge), p = Number(fPercent), e = Number(Get<fw::TextField>("txek")), a = Number(fCosts);
  double n = Number(fNet), g = Number(fGross), t = Number(fVat);
  const double r = Number(fRate);
  const bool grossEntry = Get<fw::RadioButton>("rbrutto").Value();
  const bool netEntry = Get<fw::RadioButton>("rnetto").Value();

  // Gross entry at a rate of -100 has no net price: net, VAT amount and
  // margin keep what they show, and the head's net price too.
  const bool noNet = grossEntry && r == -100;
  if (grossEntry && !noNet) {
    n = r == 0 ? g : g / (r / 100 + 1);
    t = g * r / (r + 100);
    m = n - (e + a);
    WriteCents(fMarge, m);
    p = 0;
  } else if (netEntry && n != 0 && e != 0 && m == 0) {
    m = n - (e + a);
    WriteCents(fMarge, m);
    p = 0;
  }
  double x = 0;
  if (e != 0) {
    x = e + a;
    WriteCents(Get<fw::TextField>("txaufwand"), x);
    fw::TextField& costPercent = Get<fw::TextField>("txaufschlagprozent");
    if (a == 0) costPercent.SetText("0");
    else WriteCents(costPercent, a * 100 / e);
  }
  if (m == 0 && p != 0) {
    m = x * p / 100;
    WriteCents(fMarge, m);
  } else if (m != 0 && p == 0) {
    // Over a cost of 0 a margin has no percentage: the field is left empty.
    if (x == 0) fPercent.SetText("");
    else WriteCents(fPercent, m / x * 100);
  } else if (m == 0 && p == 0) {
    fPercent.SetText("0");
  }
  if (netEntry) {
    if (e != 0 && !keepNet) n = x + m;
    // At a rate of 0: the gross is the net and the VAT amount 0.
    t = n * r / 100;
    g = n * (r / 100 + 1);
  }
  if (!noNet) WriteCents(fNet, n);
  WriteCents(fGross, g);
  if (!noNet) WriteCents(fVat, t);
  Get<fw::TextField>("vk1").SetText(fNet.Text());
  Get<fw::TextField>("vk1b").SetText(fGross.Text());
  if (!noNet) WriteThreeDecimals(Get<fw::TextField>("txtAPreis"), n);
  WriteThreeDecimals(Get<fw::TextField>("txtAPreisinkl"), g);
  txtAIva().SetText(fRate.Text());
}

// Return: empties `cleared`, recalculates, moves on; the arrows move.
bool Dokucontrol::MarginKey(fw::TextField& sender, const fw::String& key, std::initializer_list<const char*> cleared,
                            int keepNet) {
  if (key == "\r") {
    for (const char* name : cleared) Get<fw::TextField>(name).SetText("");
    if (keepNet >= 0) Margecalc(keepNet == 1);
    return Next(sender);
  }
  if (key == UpKey()) return Previous(sender);
  if (key == DownKey()) return Next(sender);
  return false;
}

// Return in a sale price 2 or 3: the other field of the row gets the net
// value as gross (toGross) or the gross value as net, at the rate of the
// calculator. A rate of -100 has no such value: the other field stays.
bool Dokucontrol::SalePriceKey(fw::TextField& sender, const fw::String& key, const char* other, bool toGross) {
  if (key == "\r") {
    const double v = Number(sender);
    const double factor = Number(txmwstproz()) / 100 + 1;
    WriteCents(Get<fw::TextField>(other), toGross ? v * factor : v / factor);
    return Next(sender);
  }
  if (key == UpKey()) return Previous(sender);
  if (key == DownKey()) return Next(sender);
  return false;
}

bool Dokucontrol::txek_KeyDown(fw::TextField& sender, const fw::String& key) { return MarginKey(sender, key, {}, 0); }
bool Dokucontrol::txaufschlag_KeyDown(fw::TextField& sender, const fw::String& key) {
  return MarginKey(sender, key, {}, 0);
}
bool Dokucontrol::txmarge_KeyDown(fw::TextField& sender, const fw::String& key) {
  return MarginKey(sender, key, {"txmargeproz"}, 0);
}
bool Dokucontrol::txmargeproz_KeyDown(fw::TextField& sender, const fw::String& key) {
  if (key == "\r" && !Get<fw::TextField>("txek").Text().IsEmpty())
    return MarginKey(sender, key, {"txmarge", "txbrutto", "txnetto"}, 0);
  return MarginKey(sender, key, {"txmarge"}, 0);
}
bool Dokucontrol::txnetto_KeyDown(fw::TextField& sender, const fw::String& key) {
  return MarginKey(sender, key, {"txmarge", "txmargeproz", "txbrutto", "txaufwand", "txmwst"}, 1);
}
bool Dokucontrol::txmwstproz_KeyDown(fw::TextField& sender, const fw::String& key) {
  return MarginKey(sender, key, {}, 1);
}
bool Dokucontrol::txmwst_KeyDown(fw::TextField& sender, const fw::String& key) { return MarginKey(sender, key, {}, 0); }
bool Dokucontrol::txbrutto_KeyDown(fw::TextField& sender, const fw::String& key) {
  return MarginKey(sender, key, {"txnetto", "txmarge"}, 0);
}
bool Dokucontrol::vk1_KeyDown(fw::TextField& sender, const fw::String& key) { return MarginKey(sender, key, {}, 0); }
bool Dokucontrol::vk1b_KeyDown(fw::TextField& sender, const fw::String& key) { return MarginKey(sender, key, {}, -1); }
bool Dokucontrol::vk2_KeyDown(fw::TextField& sender, const fw::String& key) {
  return SalePriceKey(sender, key, "vk2b", true);
}
bool Dokucontrol::vk2b_KeyDown(fw::TextField& sender, const fw::String& key) {
  return SalePriceKey(sender, key, "vk2", false);
}
bool Dokucontrol::vk3_KeyDown(fw::TextField& sender, const fw::String& key) {
  return SalePriceKey(sender, key, "vk3b", true);
}
bool Dokucontrol::vk3b_KeyDown(fw::TextField& sender, const fw::String& key) {
  return SalePriceKey(sender, key, "vk3", false);
}

// ---- suppliers ------------------------------------------------------------------------

void Dokucontrol::ChangeKunde() {}

void Dokucontrol::ChangeArtikel() {
  Get<fw::Listbox>("lbLieferant").DeleteAllRows();
  if (Panelartikel().Value() == 2) LoadManufactur();
}

void Dokucontrol::LoadManufactur() {
  fw::Listbox& list = Get<fw::Listbox>("lbLieferant");
  list.DeleteAllRows();
  const fw::String ids = Get<fw::TextField>("txtLieferID").Text();
  if (ids.IsEmpty() || !ZOVShared::DataDB) return;
  std::vector<fw::String> wanted;
  const int n = static_cast<int>(fw::CountFields(ids, ","));
  for (int i = 1; i <= n; ++i) wanted.push_back(fw::NthField(ids, ",", i));
  fw::SQLiteDatabase& db = *ZOVShared::DataDB;
  fw::Ref<fw::RecordSet> rs = db.SQLSelect("SELECT * FROM Clients WHERE IsManufactur = 0");
  if (!rs || db.Error()) return ZOVShared::DisplaydatabaseError(false);
  for (; !rs->EOF(); rs->MoveNext()) {
    auto f = [&](const char* c) { return rs->Field(c) ? rs->Field(c)->StringValue() : fw::String(); };
    const fw::String id = f("ID");
    for (const fw::String& w : wanted) {
      if (!w.Exact(id)) continue;
      list.AddRow({id, f("Name"), f("Adresse3")});
      break;
    }
  }
}

void Dokucontrol::PSButton1_Action(PSButton&) { LoadManufactur(); }

void Dokucontrol::PSButton2_Action(PSButton&) {
  Clientform& chooser = fw::Shared<Clientform>();
  chooser.LoadData(true);
  if (fw::Window* w = Window()) chooser.ShowModalWithin(*w);
  else chooser.ShowModal();
  const fw::String picked = ZOVShared::PickedClientID;
  if (!picked.IsEmpty()) {
    fw::TextField& ids = Get<fw::TextField>("txtLieferID");
    ids.SetText(ids.Text().IsEmpty() ? picked : ids.Text() + "," + picked);
  }
  ZOVShared::PickedClientID = "";
  LoadManufactur();
}

void Dokucontrol::PSButton3_Action(PSButton&) {
  fw::Listbox& list = Get<fw::Listbox>("lbLieferant");
  const int selected = list.ListIndex();
  if (list.ListCount() == 0 || selected < 0 || list.SelCount() == 0) return;
  fw::String ids;
  for (int i = 0; i < list.ListCount(); ++i) {
    if (i == selected) continue;
    if (!ids.IsEmpty()) ids += ",";
    ids += list.Cell(i, 0);
  }
  Get<fw::TextField>("txtLieferID").SetText(ids);
  LoadManufactur();
}

// ---- the filter query of the client charts ---------------------------------------------

FilterQuery Dokucontrol::Get_SQLStatement() {
  if (!(CurrentTyp == fw::String("Kunden Grafiken"))) return {};
  Filterform& filter = Filterform::Instance();
  filter.PrevSel = {"ID", "Nummer", "Datum", "Gesamtbetrag", "Totale"};
  ListReportSQL.Clear();  // a window closed without its buttons leaves no older query
  if (fw::Window* w = Window()) filter.ShowModalWithin(*w);
  else filter.ShowModal();
  return ListReportSQL;
}
