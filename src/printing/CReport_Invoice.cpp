#include "printing/CReport_Invoice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "common/MailFolder.h"
#include "data/DocumentTexts.h"
#include "fw/Application.h"
#include "fw/Date.h"
#include "fw/SQLiteDatabase.h"
#include "fw/System.h"
#include "fw/Text.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

// A row reaching the footer's top to within this (points) still fits: the
// layout's millimetres do not convert exactly.
constexpr double kFitTolerance = 1e-4;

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

// The build runs on the preview's worker: its beeps sound on the main
// thread.
void PostBeeps(int count) {
  fw::PostToMain([count] {
    for (int i = 0; i < count; ++i) fw::Beep();
  });
}

// A row's discount in per cent as its amount was computed with it (only a
// discount between 0 and 100 is given); 0 for none.
double RowDiscount(const fw::RecordSet& row) {
  const double d = AmountValue(Col(row, "Rabatt"));
  return d > 0 && d < 100 ? d : 0;
}

// The row's discount as printed: empty for none, else "10" or "12,5".
fw::String RowDiscountText(const fw::RecordSet& row) {
  const double d = RowDiscount(row);
  return d == 0 ? fw::String() : FormatTwoDecimals(d, true);
}

// The row's unit price as printed: as stored, or with the places the
// price had when the row's amount was computed from it, so that quantity
// x price less the discount gives the amount printed.
fw::String RowPriceText(const fw::RecordSet& row) {
  const fw::String price = Col(row, "Einzelpreis"), amount = Col(row, "Gesamt");
  const double quantity = AmountValue(Col(row, "Menge")), discount = RowDiscount(row);
  const double factor = (100 - discount) / 100;
  if (quantity == 0) return price;
  return CheckablePrice(price, AmountValue(amount) / (quantity * factor), quantity, discount, AmountValue(amount),
                        AmountPlaces(amount));
}

// Removes a temporary file when the picture has been read from it.
struct RemoveAfterUse {
  fw::Ref<fw::FolderItem> file;
  ~RemoveAfterUse() {
    if (file) ::unlink(file->NativePath().Utf8().c_str());
  }
};

}  // namespace

CReport_Invoice::CReport_Invoice(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview)
    : CQVRReport_FormKDF_CodeExtension(file, preview), source_(ReportSource::Take()) {}

CReport_Invoice::~CReport_Invoice() = default;

// ---- the build ------------------------------------------------------------------------------

void CReport_Invoice::Build() {
  const fw::String key = fw::Trim(source_.pickedID);
  if (key.IsEmpty()) return;
  CQVRReport_FormKDF_CodeExtension::Build();
  if (!Loaded()) return;
  esReport_Date = fw::Date().ShortDate();
  struct Release {
    ReportSource& source;
    ~Release() { source.db = nullptr; }  // the read connection serves this build only
  } release{source_};

  fw::SQLiteDatabase* db = source_.db.get();
  if (db) eoRS = db->SQLSelect("SELECT * FROM Docentries WHERE RefID = ? ORDER BY ID", key);
  if (!db || db->Error() || !eoRS || eoRS->RecordCount() < 1 || eoRS->EOF()) {
    PostBeeps(1);
    return;
  }
  if (!LoadData()) {
    PostBeeps(3);
    return;
  }
  LoadCitedNotes(*db);

  std::vector<RowPlace> rows;
  if (!Build_PlanRows(rows)) {
    PostBeeps(2);
    Build_PageCounters();
    return;
  }
  eoRS->MoveFirst();
  Build_AddPage();
  for (std::size_t i = 0; !eoRS->EOF() && i < rows.size(); eoRS->MoveNext(), ++i) {
    if (Cancelled()) {
      PostBeeps(2);
      break;
    }
    const RowPlace& row = rows[i];
    if (!row.group) continue;
    if (row.page > Seite) Build_AddPage();  // with this row current: the new page's groups read it
    const double h = pg::MMToPixel(row.group->Height_MM());
    row.group->SetTop_Pixel(row.top);
    Page_Last()->Element_Add(row.group);
    edTop = row.top + h;
  }
  Build_PageCounters();
}

bool CReport_Invoice::Build_PlanRows(std::vector<RowPlace>& rows) {
  fw::Ref<CQVRGroup> footer = TemplateGroup_Load(1, "Footer_");
  const double maxTop = footer && footer->Element_Count() > 0 && footer->Top_Pixel() > 0 ? footer->Top_Pixel()
                                                                                          : PrintableBottom();
  TemplateGroup_Clear();

  // Each row's group is loaded once, resolved against its row, and placed
  // where the build puts it: below the previous row, or at the group's own
  // top on the next page when it would reach below the footer's top. A row
  // too tall even for an empty page stays on the page it comes to.
  Pages = 0;
  lastPageFieldAsked_ = false;
  std::int32_t page = 1;
  double top = -1000;
  bool rowOnPage = false;
  for (eoRS->MoveFirst(); !eoRS->EOF(); eoRS->MoveNext()) {
    if (Cancelled()) return false;
    Seite = page;
    RowPlace place;
    fw::Ref<CQVRGroup> group = TemplateGroup_Load(1, "Row_");
    TemplateGroup_Clear();
    if (group && group->Element_Count() > 0) {
      if (top == -1000) top = group->Top_Pixel();
      const double h = pg::MMToPixel(group->Height_MM());
      if (maxTop + kFitTolerance < top + h && rowOnPage) {
        ++page;
        top = group->Top_Pixel();
      }
      place = {group, page, top};
      top += h;
      rowOnPage = true;
    }
    rows.push_back(place);
    std::this_thread::yield();
  }
  Pages = page;
  Seite = 0;
  if (!lastPageFieldAsked_) return true;

  // The rows read an amount of the last page: those on it are resolved
  // again now that it is known.
  Seite = Pages;
  top = -1000;
  std::size_t i = 0;
  for (eoRS->MoveFirst(); !eoRS->EOF() && i < rows.size(); eoRS->MoveNext(), ++i) {
    RowPlace& place = rows[i];
    if (!place.group || place.page != Pages) continue;
    if (Cancelled()) return false;
    fw::Ref<CQVRGroup> group = TemplateGroup_Load(1, "Row_");
    TemplateGroup_Clear();
    if (top == -1000) top = place.top;
    place.group = group && group->Element_Count() > 0 ? group : nullptr;
    if (!place.group) continue;
    place.top = top;
    top += pg::MMToPixel(group->Height_MM());
  }
  Seite = 0;
  return true;
}

double CReport_Invoice::PrintableBottom() const {
  // Element positions are measured from the printable area's top.
  return PageHeight_Pixel() - BorderTop_Pixel() - BorderBottom_Pixel();
}

void CReport_Invoice::Build_AddPage() {
  ++Seite;
  Page_AddNew();
  double top = 0, left = 0, height = 0;
  TemplateGroup_ToPage(Page_Last(), 1, "Header_", top, left, height);
  double footerTop = 0;
  TemplateGroup_ToPage(Page_Last(), 1, "Footer_", footerTop, left, height);
  edMaxTop = footerTop > 0 ? footerTop : PrintableBottom();
  TemplateGroup_ToPage(Page_Last(), 1, "RowHeader_", top, left, height);
  edTop = -1000;
}

void CReport_Invoice::Build_PageCounters() {
  const std::int32_t count = Page_Count();
  const std::int32_t opened = Seite;
  for (std::int32_t n = 1; n <= count; ++n) {
    esReport_Page_Counter = fw::Str(n) + " - " + fw::Str(count);
    Seite = n;  // the amounts show in the last page's page info only
    double top = 0, left = 0, height = 0;
    TemplateGroup_ToPage(Page_Get(n), 1, "PageInfo_", top, left, height);
    std::this_thread::yield();
  }
  esReport_Page_Counter = "";
  Seite = opened;
}

// ---- the document ---------------------------------------------------------------------------

bool CReport_Invoice::LoadData() {
  g1 = g2 = g3 = gi1 = gi2 = gi3 = i1 = i2 = i3 = Iva = "";
  fw::SQLiteDatabase* db = source_.db.get();
  fw::Ref<fw::RecordSet> rs = db->SQLSelect("SELECT * FROM Docs WHERE ID = ?", fw::Trim(source_.pickedID));
  if (db->Error() || !rs || rs->EOF()) return false;
  const fw::RecordSet& r = *rs;
  Datum = ShownDate(Col(r, "Datum"));
  Nummer = Col(r, "Nummer");
  Typ = Col(r, "Doctyp");
  Fraechter = Col(r, "Fraechter");
  Beginntransport = ShownDate(Col(r, "Beginntransport"));
  Transportgrund = Col(r, "Transportgrund");
  Fustext = Col(r, "Fustext");
  Anschreiben = Col(r, "Anschreiben");
  Pic = CompanyLogo(db);
  Transportdurch = Col(r, "Transportdurch");
  if (!Fraechter.IsEmpty() && Transportdurch.IsEmpty()) Transportdurch = "Vettore - Frächter";
  if (!Col(r, "Faellig").IsEmpty()) Faellig = ShownDate(Col(r, "Faellig"));
  const fw::String client = Col(r, "KundeID");
  clientID_ = fw::Trim(client);
  // A document prints the client as it was made for: its own client text,
  // VAT number and tax code; only what it does not store (a destination,
  // the numbers of an express note) comes from the client's row.
  Client = DocumentAddressBlock(db, client, Col(r, "Kunde"));
  auto stored = [&](const char* column, bool vatOnly, bool taxCodeOnly) {
    fw::Ref<fw::DatabaseField> f = r.Field(column);
    return f && !f->IsNull() ? f->StringValue() : ClientAddressBlock(db, client, vatOnly, taxCodeOnly);
  };
  Stnr = stored("PIVA", true, false);
  Iva = stored("STRNummer", false, true);
  CompanyLetterheadForReport(db, Titel, Myfirma, Bank, Myfirma1);

  // The VAT of each slot is recomputed from its net amount and rate and
  // rounded before it enters the total; the stored sums are not read.
  struct Slot {
    fw::String& net;
    fw::String& rate;
    fw::String& vat;
    const char* netColumn;
    const char* rateColumn;
  } slots[] = {{g1, i1, gi1, "grundbetrag1", "ivasatz1"},
               {g2, i2, gi2, "grundbetrag2", "ivasatz2"},
               {g3, i3, gi3, "grundbetrag3", "ivasatz3"}};
  for (Slot& s : slots) {
    s.net = Col(r, s.netColumn);
    if (fw::Trim(s.net).IsEmpty()) {
      s.rate = "";
      continue;
    }
    s.rate = Col(r, s.rateColumn);
    s.vat = FormatAmountOrBlank(AmountValue(s.net) * AmountValue(s.rate) / 100);
  }
  Grundbetrag = FormatAmountOrBlank(AmountValue(g1) + AmountValue(g2) + AmountValue(g3));
  Totaleiva = FormatAmount(AmountValue(gi1) + AmountValue(gi2) + AmountValue(gi3), false, false);
  for (Slot& s : slots)
    if (!fw::Trim(s.net).IsEmpty()) s.net = FormatAmount(AmountValue(s.net), false, true);
  Totale = FormatAmountOrBlank(AmountValue(Grundbetrag) + AmountValue(Totaleiva));
  if (AmountValue(Totale) == 0) return false;
  rs->Close();
  return true;
}

// A row cites a note by its record ID when `DDT` is that of a delivery
// note of the document's client and `DDTDatum` that note's date, as the
// collective invoice copies them (CitedDeliveryNote); a number typed into
// the row stays as typed.
void CReport_Invoice::LoadCitedNotes(fw::SQLiteDatabase& db) {
  citedNotes_.clear();
  std::map<std::string, bool> asked;
  for (eoRS->MoveFirst(); !eoRS->EOF(); eoRS->MoveNext()) {
    const std::string key = CitedNoteKey();
    if (asked.count(key)) continue;
    asked[key] = true;
    CitedNote note;
    if (CitedDeliveryNote(db, clientID_, Col(*eoRS, "DDT"), Col(*eoRS, "DDTDatum"), note.number, note.date))
      citedNotes_[key] = note;
  }
  eoRS->MoveFirst();
}

std::string CReport_Invoice::CitedNoteKey() const {
  return fw::Trim(Col(*eoRS, "DDT")).Utf8() + '\n' + fw::Trim(Col(*eoRS, "DDTDatum")).Utf8();
}

bool CReport_Invoice::CitedNoteText(bool number, fw::String& out) const {
  if (citedNotes_.empty() || !eoRS || eoRS->EOF() || eoRS->BOF()) return false;
  const auto at = citedNotes_.find(CitedNoteKey());
  if (at == citedNotes_.end()) return false;
  out = number ? at->second.number : ShownDate(at->second.date);
  return true;
}

// ---- fields and pictures --------------------------------------------------------------------

fw::String CReport_Invoice::OnGetValue(const fw::String& text) { return Solve(text); }

fw::String CReport_Invoice::OnGetValueAsBoolean(const fw::String& text) {
  return CQVRReport_FormKDF_CodeExtension::OnGetValueAsBoolean(text);
}

void CReport_Invoice::OnAddElement(CQVRPrintElement* element) {
  CQVRReport_FormKDF_CodeExtension::OnAddElement(element);
}

fw::String CReport_Invoice::Solve(const fw::String& text) {
  return SolveFields(text, [this](const fw::String& name) { return Current_Text(name); });
}

fw::String CReport_Invoice::Current_Text(const fw::String& name) {
  fw::String key;
  if (ReportFieldKey(name, key)) {
    const fw::String k = fw::Lowercase(key);
    auto is = [&](const char* s) { return k.Exact(s); };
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
    for (const auto& f : lastPage) {
      if (!is(f.key)) continue;
      lastPageFieldAsked_ = true;
      return Seite == Pages ? *f.value : fw::String();
    }
    return "(unknown report-field)";
  }
  if (!eoRS || eoRS->EOF() || eoRS->BOF()) return "";
  fw::Ref<fw::DatabaseField> f = eoRS->Field(name);
  if (!f) return "(unknown db-fieldname: " + name + ")";
  const fw::String column = fw::Lowercase(f->Name());
  fw::String cited;
  if ((column.Exact("ddt") || column.Exact("ddtdatum")) && CitedNoteText(column.Exact("ddt"), cited)) return cited;
  // A printed row adds up: its discount and a price the amount came from.
  if (column.Exact("einzelpreis")) return RowPriceText(*eoRS);
  if (column.Exact("rabatt")) return RowDiscountText(*eoRS);
  if (column.Exact("ddtdatum")) return ShownDate(f->StringValue());
  return f->StringValue();
}

fw::Ref<fw::Picture> CReport_Invoice::OnGetPicture(const fw::String& path, double&, double&, double&) {
  const fw::String p = fw::Lowercase(path);
  if (p.Exact("[logo]")) return Pic ? Pic : fw::New<fw::Picture>(50, 50, 32);
  if (!p.Exact("[blobimage]")) return nullptr;
  if (!eoRS || eoRS->EOF() || eoRS->BOF()) return nullptr;
  fw::Ref<fw::DatabaseField> f = eoRS->Field("blobImage");
  if (!f) return nullptr;
  const fw::Bytes bytes = f->BlobValue();
  fw::Ref<fw::Picture> picture;
  {
    RemoveAfterUse temp{WriteTempBinary(bytes)};
    if (temp.file) picture = fw::Picture::Open(*temp.file);
  }
  if (!picture) picture = fw::Picture::FromData(bytes);
  if (!picture) {
    picture = fw::New<fw::Picture>(1, 1, 16);
    picture->SetPixel(0, 0, fw::Color::RGB(255, 255, 255));
    picture->SetTransparent(1);
  }
  return picture;
}

fw::Ref<fw::FolderItem> CReport_Invoice::WriteTempBinary(const fw::Bytes& data) {
  fw::Ref<fw::FolderItem> folder = MailFolder("report");
  if (!folder) return nullptr;
  std::string path = folder->NativePath().Utf8() + "/picture-XXXXXX";
  // mkstemp creates the file exclusively, mode 0600: never a file that
  // stood there before, never through a link.
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return nullptr;
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(path.c_str());
    return nullptr;
  }
  return fw::GetFolderItem(fw::String(path.c_str()));
}
