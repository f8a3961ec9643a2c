/*
 * Runs a query and stacks its records as row groups over as many pages as they need, then adds a
 * sum group and page counters. Build drives the work: it loads a layout group for the current
 * record, CurrentRow_Adjust measures and stretches it, and Place sets it at edTop or on a fresh
 * page. Field names in the texts are resolved by Load_Text from the record set's current position
 * and the running sums, so both must be up to date before a group is loaded. edTop, edMaxTop and
 * rowsOnPage_ carry the page state between Build_AddPage and Place.
 */
#include "printing/CReport_List.h"

#include <algorithm>
#include <iterator>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"
#include "fw/Date.h"
#include "fw/Format.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"
#include "reports/modPrintingGlobals.h"

namespace pg = modPrintingGlobals;

namespace {

bool Listed(const std::vector<fw::String>& list, const fw::String& name) {
  return std::any_of(list.begin(), list.end(), [&](const fw::String& s) { return s == name; });
}

// The amount columns of a document header: stored as text in whatever form
// the program that wrote them used.
bool IsAmountColumn(const fw::String& name) {
  // Entries must be lower case, because the column name is lowercased before the exact comparison.
  static const char* const kAmounts[] = {"totale",   "gesamtbetrag", "gesamtivabetrag", "grundbetrag1", "grundbetrag2",
                                         "grundbetrag3", "summe1",   "summe2",          "summe3",       "iva1",
                                         "iva2",     "iva3",         "ivasumme1",       "ivasumme2",    "ivasumme3",
                                         "spesen"};
  const fw::String n = fw::Lowercase(name);
  return std::any_of(std::begin(kAmounts), std::end(kAmounts), [&](const char* a) { return n.Exact(a); });
}

}  // namespace

CReport_List::CReport_List(const fw::Ref<fw::FolderItem>& file, CQVRReportHost* preview)
    : CQVRReport_FormKDF_CodeExtension(file, preview), source_(ReportSource::Take()) {
  esReport_Date = fw::Date().ShortDate();
}

CReport_List::~CReport_List() = default;

// The mask pads to two decimals and shows up to six, so 1234.5 gets two and 0.123456 keeps all of
// its digits.
fw::String CReport_List::FormatListAmount(double value) { return fw::Format(value, "##,###,###,###,###.00####"); }

void CReport_List::Build() {
  CQVRReport_FormKDF_CodeExtension::Build();
  if (!Loaded() || !source_.db || source_.query.IsEmpty()) return;
  fw::SQLiteDatabase& db = *source_.db;
  eoRS = source_.query.Run(db);
  if (db.Error() || !eoRS || eoRS->RecordCount() < 1 || eoRS->EOF()) return;

  edTotalPrice = 0;
  eiTotalRows = 0;
  egesamtPrice = 0;
  if (Cancelled()) return;
  Build_AddPage();
  eoRS->MoveFirst();
  Column_Types();
  const bool haveTotale = static_cast<bool>(eoRS->Field("Totale"));
  const bool haveGesamt = static_cast<bool>(eoRS->Field("Gesamtbetrag"));
  // Layout top of the first row that has elements, taken once; rows that open a later page restart
  // there.
  double rowStart = 0;
  bool odd = true;
  while (!eoRS->EOF()) {
    // Count and sums are advanced before the row's group is loaded, so a running total printed in
    // a row includes that row.
    ++eiTotalRows;
    if (haveTotale) edTotalPrice += AmountValue(eoRS->Field("Totale")->StringValue());
    if (haveGesamt) egesamtPrice += AmountValue(eoRS->Field("Gesamtbetrag")->StringValue());
    if (Cancelled()) break;
    CurrentRow_Init();
    fw::Ref<CQVRGroup> row = TemplateGroup_Load(1, odd ? "RowOdd_" : "RowEven_");
    // A layout without an even row design prints every record in the odd
    // one rather than leaving every second record out.
    if (!odd && (!row || row->Element_Count() == 0)) {
      // The names collected for the empty even group are dropped first, so that CurrentRow_Adjust
      // sees only the elements of the group it is given.
      CurrentRow_Init();
      row = TemplateGroup_Load(1, "RowOdd_");
    }
    if (row && row->Element_Count() > 0) {
      if (rowStart <= 0) rowStart = row->Top_Pixel();
      const double h = CurrentRow_Adjust(row);
      // Only the first page reaches a row with -1000 still set: after a page break, Place
      // overwrites it with the restart position.
      if (edTop == -1000) edTop = row->Top_Pixel();
      Place(row, h, rowStart);
    }
    TemplateGroup_Clear();
    odd = !odd;
    eoRS->MoveNext();
  }

  // The record set now stands past its last record, so column names in this group resolve to empty
  // text while the totals still print.
  CurrentRow_Init();
  fw::Ref<CQVRGroup> sum = TemplateGroup_Load(1, "RowSum_");
  if (sum && sum->Element_Count() > 0) {
    const double h = CurrentRow_Adjust(sum);
    if (edTop == -1000) edTop = sum->Top_Pixel();
    // If the sum has to open a page, it goes to its own layout top and not to the row start.
    Place(sum, h, sum->Top_Pixel());
  }
  TemplateGroup_Clear();
  Build_PageCounters();
  // The record set is let go before the connection it was read through.
  eoRS = nullptr;
  source_.db = nullptr;
}

// With edMaxTop 700, edTop 680 and a height of 30, the group would end at 710 and moves to a new
// page. The 1e-6 keeps rounding in the added heights from pushing out a group that fits exactly.
void CReport_List::Place(const fw::Ref<CQVRGroup>& group, double height, double restart) {
  // A group that fits no page at all stays on the fresh page it starts,
  // rather than leaving that page empty.
  if (edMaxTop + 1e-6 < edTop + height && rowsOnPage_) {
    Build_AddPage();
    edTop = restart;
  }
  group->SetTop_Pixel(edTop);
  Page_Last()->Element_Add(group);
  edTop += height;
  rowsOnPage_ = true;
}

void CReport_List::Build_AddPage() {
  Page_AddNew();
  double top = 0, left = 0, height = 0;
  TemplateGroup_ToPage(Page_Last(), 1, "Header_", top, left, height);
  TemplateGroup_ToPage(Page_Last(), 1, "Footer_", top, left, height);
  // The footer's top is the lowest a row may reach; a layout without footer
  // elements lets the rows go down to the bottom margin (element tops count
  // from the top margin).
  edMaxTop = top > 0 ? top : PageHeight_Pixel() - BorderTop_Pixel() - BorderBottom_Pixel();
  // This call reuses `top`, so edMaxTop has to be taken from the footer's value before it.
  TemplateGroup_ToPage(Page_Last(), 1, "RowHeader_", top, left, height);
  edTop = -1000;
  rowsOnPage_ = false;
}

// Sorts the columns by declared type for Load_Text. Columns of other kinds, such as text, are in
// none of the lists and are formatted by name or printed as stored.
void CReport_List::Column_Types() {
  esColsBoolean.clear();
  esColsDate.clear();
  esColsDouble.clear();
  for (int i = 1; i <= eoRS->FieldCount(); ++i) {
    const fw::String name = eoRS->IdxField(i)->Name();
    switch (eoRS->ColumnType(i)) {
      case fw::ColumnKind::Floating: esColsDouble.push_back(name); break;
      case fw::ColumnKind::Date: esColsDate.push_back(name); break;
      case fw::ColumnKind::Boolean: esColsBoolean.push_back(name); break;
      default: break;
    }
  }
}

// Runs after the last group is placed, since only then is the page count final. The counter text
// is set before each group is loaded, giving "Seite 2/3" on the second of three pages, and is
// cleared afterwards.
void CReport_List::Build_PageCounters() {
  const std::int32_t count = Page_Count();
  for (std::int32_t i = 1; i <= count; ++i) {
    esReport_Page_Counter = "Seite " + fw::Str(i) + "/" + fw::Str(count);
    double top = 0, left = 0, height = 0;
    TemplateGroup_ToPage(Page_Get(i), 1, "PageInfo_", top, left, height);
  }
  esReport_Page_Counter = "";
}

void CReport_List::CurrentRow_Init() {
  edRefHeight = 0;
  esRowElementNames.clear();
}

void CReport_List::OnAddElement(CQVRPrintElement* element) {
  CQVRReport_FormKDF_CodeExtension::OnAddElement(element);
  if (element) esRowElementNames.push_back(element->Name);
}

// Returns the height by which Place advances edTop. It relies on the names OnAddElement gathered
// since the last CurrentRow_Init, so each load needs a reset before it.
double CReport_List::CurrentRow_Adjust(const fw::Ref<CQVRGroup>& group) {
  if (!group || group->Element_Count() == 0) return 0;
  for (const fw::String& name : esRowElementNames) {
    fw::Ref<CQVRPrintElement> e = group->Element_Find(name);
    if (!e) continue;
    const std::string n = fw::Uppercase(e->Name).Utf8();
    // REFERENCE counts only from the fifth byte of the name onward, and the search ends at the
    // first such element. If that is a rectangle, its height is the row height the layout was
    // drawn for.
    if (n.size() > 4 && n.find("REFERENCE", 4) != std::string::npos) {
      if (auto r = e.As<CQVRRectangle>()) edRefHeight = r->Height_Pixel;
      break;
    }
  }
  double height = 0;
  for (const fw::String& name : esRowElementNames) {
    fw::Ref<CQVRPrintElement> e = group->Element_Find(name);
    auto t = e ? e.As<CQVRText>() : nullptr;
    if (!t) continue;
    // A text 3 below the group's top and 24 high asks for 2 * 3 + 24 = 30; the largest demand
    // wins.
    height = std::max(height, 2 * (t->Top_Pixel - group->Top_Pixel()) + t->TextHeight_Pixel());
  }
  // When the texts need exactly the reference height, the shapes keep their layout size. Without a
  // reference, edRefHeight is 0 and any measured height is applied.
  if (height != edRefHeight) {
    for (int k = 1; k <= group->Element_Count(); ++k) {
      fw::Ref<fw::Object> m = group->Element(k);
      if (auto r = m.As<CQVRRectangle>()) r->Height_Pixel = height;
      else if (auto l = m.As<CQVRLine>(); l && l->Straight == fw::String("vertical")) l->Length_Pixel = height;
    }
  }
  return height;
}

fw::String CReport_List::OnGetValue(const fw::String& text) { return Solve_Data(text); }

fw::String CReport_List::Solve_Data(const fw::String& text) {
  return SolveFields(text, [this](const fw::String& name) { return Load_Text(name); });
}

// The order of the tests matters: report fields and totals come first because they must resolve
// without a current record, and "status" is computed before a column lookup is tried.
fw::String CReport_List::Load_Text(const fw::String& name) {
  fw::String key;
  if (ReportFieldKey(name, key)) {
    const fw::String k = fw::Lowercase(key);
    if (k.Exact("now")) return esReport_Date;
    if (k.Exact("page_counter")) return esReport_Page_Counter;
    return "(unknown report-field)";
  }
  if (name == fw::String("total_Totale")) return FormatListAmount(edTotalPrice);
  if (name == fw::String("total_gesamt")) return FormatListAmount(egesamtPrice);
  if (name == fw::String("total_bavailable")) return IntToText(eiTotalRows);
  if (!eoRS || eoRS->EOF() || eoRS->BOF()) return "";
  if (name == fw::String("status")) {
    auto text = [&](const char* c) {
      fw::Ref<fw::DatabaseField> f = eoRS->Field(c);
      return f ? f->StringValue() : fw::String();
    };
    // Only an invoice with a due date gets a status; even a paid one prints nothing when `Faellig`
    // is empty.
    if (!text("Doctyp").Exact("Rechnung") || text("Faellig").IsEmpty()) return "";
    fw::Ref<fw::DatabaseField> paid = eoRS->Field("Bezahlt");
    if (paid && paid->BooleanValue()) return "Bezahlt am: " + ShownDate(text("bezahltam"));
    return "Fällig am: " + ShownDate(text("Faellig"));
  }
  fw::Ref<fw::DatabaseField> f = eoRS->Field(name);
  if (!f) return "(unknown db-fieldname: " + name + ")";
  // A floating-point column leaves here with the list mask, so the amount rule below applies only
  // to amount columns of another type.
  if (Listed(esColsDouble, f->Name())) return FormatListAmount(f->DoubleValue());
  // An amount as the system writes it, whatever form it was stored in.
  if (IsAmountColumn(f->Name())) {
    const fw::String stored = f->StringValue();
    // Blank or unreadable amounts print as stored, so they are not shown as a figure.
    if (fw::Trim(stored).IsEmpty() || !IsAmountText(stored)) return stored;
    return FormatAmount(AmountValue(stored), false, false);
  }
  if (Listed(esColsBoolean, f->Name())) return f->BooleanValue() ? "true" : "false";
  if (Listed(esColsDate, f->Name())) {
    fw::Ref<fw::Date> d = f->DateValue();
    return d ? d->ShortDate() : f->StringValue();
  }
  // A document's dates as this system shows them, whichever locale wrote them.
  for (const char* date : {"Datum", "Faellig", "bezahltam", "gedrucktam", "DDTDatum"})
    if (f->Name() == fw::String(date)) return ShownDate(f->StringValue());
  return f->StringValue();
}
