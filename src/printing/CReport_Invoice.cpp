#include "printing/CReport_Invoice.h"

#include "common/AmountTexts.h"
#include "data/DocumentTexts.h"
#include "fw/Date.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

fw::String Col(const fw::RecordSet& rs, const char* name) {
  fw::Ref<fw::DatabaseField> f = rs.Field(name);
  return f ? f->StringValue() : fw::String();
}

fw::String TypeTitle(const fw::String& type) {
  const fw::String t = fw::Lowercase(type);
  if (t.Exact("rechnung") || t.Exact("fatturapa")) return "Rechnung - Fattura";
  if (t.Exact("lieferschein")) return "Lieferschein - DDT";
  if (t.Exact("voranzeige")) return "Voranzeige - Prima Nota";
  if (t.Exact("angebot")) return "Angebot - Offerta";
  return type;
}

}  // namespace

CReport_Invoice::CReport_Invoice(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview)
    : CQVRReport_FormKDF_CodeExtension(file, preview), source_(ReportSource::Take()) {
  esReport_Date = fw::Date().ShortDate();
}

CReport_Invoice::~CReport_Invoice() = default;

void CReport_Invoice::Build() {
  const fw::String key = fw::Trim(source_.pickedID);
  if (key.IsEmpty() || !source_.db) return;
  CQVRReport_FormKDF_CodeExtension::Build();
  if (!Loaded()) return;
  fw::SQLiteDatabase& db = *source_.db;
  eoRS = db.SQLSelect("SELECT * FROM Docentries WHERE RefID = ? ORDER BY ID", key);
  if (db.Error() || !eoRS || eoRS->EOF()) return;
  if (!LoadData()) return;

  // The footer's top limits the rows on every page.
  fw::Ref<CQVRGroup> footer = TemplateGroup_Load(1, "Footer_");
  edMaxTop = footer && footer->Element_Count() > 0
                 ? footer->Top_Pixel()
                 : PageHeight_Pixel() - BorderTop_Pixel() - BorderBottom_Pixel();
  TemplateGroup_Clear();

  if (Cancelled()) return;
  Build_AddPage();
  eoRS->MoveFirst();
  while (!eoRS->EOF()) {
    if (Cancelled()) break;
    fw::Ref<CQVRGroup> row = TemplateGroup_Load(1, "Row_");
    if (row && row->Element_Count() > 0) {
      if (edTop == -1000) edTop = row->Top_Pixel();
      const double h = pg::MMToPixel(row->Height_MM());
      if (edMaxTop + 1e-6 < edTop + h && rowsOnPage_) {
        if (Cancelled()) break;
        Build_AddPage();
        edTop = row->Top_Pixel();
      }
      row->SetTop_Pixel(edTop);
      Page_Last()->Element_Add(row);
      edTop += h;
      rowsOnPage_ = true;
    }
    TemplateGroup_Clear();
    eoRS->MoveNext();
  }
  Build_PageCounters();
  source_.db = nullptr;
}

void CReport_Invoice::Build_AddPage() {
  ++Seite;
  Page_AddNew();
  double top = 0, left = 0, height = 0;
  TemplateGroup_ToPage(Page_Last(), 1, "Header_", top, left, height);
  TemplateGroup_ToPage(Page_Last(), 1, "RowHeader_", top, left, height);
  edTop = -1000;
  rowsOnPage_ = false;
}

void CReport_Invoice::Build_PageCounters() {
  const std::int32_t count = Page_Count();
  for (std::int32_t n = 1; n <= count; ++n) {
    lastPage_ = n == count;
    Seite = n;
    double top = 0, left = 0, height = 0;
    TemplateGroup_ToPage(Page_Get(n), 1, "Footer_", top, left, height);
    esReport_Page_Counter = fw::Str(n) + " - " + fw::Str(count);
    TemplateGroup_ToPage(Page_Get(n), 1, "PageInfo_", top, left, height);
    esReport_Page_Counter = "";
  }
  lastPage_ = false;
}

bool CReport_Invoice::LoadData() {
  g1 = g2 = g3 = gi1 = gi2 = gi3 = i1 = i2 = i3 = Iva = "";
  fw::SQLiteDatabase* db = source_.db.get();
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT * FROM Docs WHERE ID = ?", fw::Trim(source_.pickedID));
  if (db->Error() || !rs || rs->EOF()) return false;
  const fw::RecordSet& r = *rs;
  Datum = Col(r, "Datum");
  Nummer = Col(r, "Nummer");
  Typ = Col(r, "Doctyp");
  Fraechter = Col(r, "Fraechter");
  Beginntransport = Col(r, "Beginntransport");
  Transportgrund = Col(r, "Transportgrund");
  Fustext = Col(r, "Fustext");
  Anschreiben = Col(r, "Anschreiben");
  Pic = CompanyLogo(db);
  Transportdurch = Col(r, "Transportdurch");
  if (!Fraechter.IsEmpty() && Transportdurch.IsEmpty()) Transportdurch = "Vettore - Frächter";
  Faellig = Col(r, "Faellig");
  const fw::String client = Col(r, "KundeID");
  Client = ClientAddressBlock(db, client, false, false);
  Stnr = ClientAddressBlock(db, client, true, false);
  Iva = ClientAddressBlock(db, client, false, true);
  CompanyLetterheadForReport(db, Titel, Myfirma, Bank, Myfirma1);

  struct Slot {
    fw::String& net;
    fw::String& rate;
    fw::String& vat;
    const char* rateColumn;
    const char* netColumn;
  } slots[] = {{g1, i1, gi1, "ivasatz1", "grundbetrag1"},
               {g2, i2, gi2, "ivasatz2", "grundbetrag2"},
               {g3, i3, gi3, "ivasatz3", "grundbetrag3"}};
  double net = 0, vat = 0;
  for (Slot& s : slots) {
    s.net = Col(r, s.netColumn);
    if (fw::Trim(s.net).IsEmpty()) {
      s.rate = "";
      continue;
    }
    s.rate = Col(r, s.rateColumn);
    const double v = RoundTo2Decimals(AmountValue(s.net) * AmountValue(s.rate) / 100);
    s.vat = FormatAmountOrBlank(v);
    net += AmountValue(s.net);
    vat += v;
  }
  Grundbetrag = FormatAmountOrBlank(net);
  Totaleiva = FormatAmount(vat, false, false);
  for (Slot& s : slots)
    if (!fw::Trim(s.net).IsEmpty()) s.net = FormatAmount(AmountValue(s.net), false, true);
  const double total = RoundTo2Decimals(net) + RoundTo2Decimals(vat);
  Totale = FormatAmountOrBlank(total);
  return RoundTo2Decimals(total) != 0;
}

fw::String CReport_Invoice::OnGetValue(const fw::String& text) { return Solve(text); }

fw::String CReport_Invoice::Solve(const fw::String& text) {
  return SolveFields(text, [this](const fw::String& name) { return Current_Text(name); });
}

fw::String CReport_Invoice::Current_Text(const fw::String& name) {
  fw::String key;
  if (ReportFieldKey(name, key)) {
    const fw::String k = fw::Lowercase(key);
    auto is = [&](const char* s) { return k.Exact(s); };
    const fw::String none;
    if (is("anschreiben")) return Anschreiben;
    if (is("iva")) return Iva;
    if (is("transportdurch")) return Transportdurch;
    if (is("transportgrund")) return Transportgrund;
    if (is("beginntransport")) return Beginntransport;
    if (is("typ")) return TypeTitle(Typ);
    if (is("fraechter")) return Fraechter;
    if (is("now")) return esReport_Date;
    if (is("page")) return esReport_Page_Counter;
    if (is("firma")) return Myfirma;
    if (is("firma1")) return Myfirma1;
    if (is("titel")) return Titel;
    if (is("client")) return Client;
    if (is("date")) return Datum;
    if (is("nummer")) return Nummer;
    if (is("stnr")) return Stnr;
    if (is("pay")) return Faellig;
    if (is("bank")) return Fustext.IsEmpty() ? Bank : Fustext;
    const struct {
      const char* key;
      const fw::String* value;
    } lastPage[] = {{"g1", &g1},   {"g2", &g2},   {"g3", &g3},   {"i1", &i1},
                    {"i2", &i2},   {"i3", &i3},   {"gi1", &gi1}, {"gi2", &gi2},
                    {"gi3", &gi3}, {"grundbetrag", &Grundbetrag}, {"ivagesamt", &Totaleiva}, {"totale", &Totale}};
    for (const auto& f : lastPage)
      if (is(f.key)) return lastPage_ ? *f.value : none;
    return "(unknown report-field)";
  }
  if (!eoRS) return "";
  if (eoRS->EOF() || eoRS->BOF()) return "";
  fw::Ref<fw::DatabaseField> f = eoRS->Field(name);
  if (!f) return "(unknown db-fieldname: " + name + ")";
  return f->StringValue();
}

fw::Ref<fw::Picture> CReport_Invoice::OnGetPicture(const fw::String& key, double&, double&, double&) {
  if (fw::Lowercase(key).Exact("[logo]")) return Pic ? Pic : fw::New<fw::Picture>(50, 50, 32);
  return nullptr;
}
