/*
 * Lays out one client or article record as a single page. The constructor takes a ReportSource,
 * Build turns its key into one row, and AddSheet puts the elements on the page, asking the derived
 * class for the table, the heading, the name column and the field texts. Elements are added to
 * Page_Last(), so the page has to exist before AddText or AddFields runs. Build gives the
 * connection up at its end, so a report object can fetch its record only once.
 */
#include "printing/CReport_Sheet.h"

#include "fw/Picture.h"
#include "fw/SQLiteDatabase.h"
#include "fw/Text.h"

namespace {

// A column the record set lacks gives an empty text, so a sheet still prints the label with
// nothing behind it.
fw::String Col(const fw::RecordSet& rs, const char* name) {
  fw::Ref<fw::DatabaseField> f = rs.Field(name);
  return f ? f->StringValue() : fw::String();
}

fw::Ref<CQVRLine> Rule(double top_mm, double length_mm, double thickness_px) {
  auto l = fw::New<CQVRLine>(20.0, top_mm, length_mm, 0.1);
  l->Straight = "horizontal";
  l->Thickness_Pixel = thickness_px;
  return l;
}

// The width in millimetres of a text laid out as a text element of that
// width (0: none), wrapping and weight in font size 10 would lay it out;
// measured on an element of its own, since laying an element out settles
// some of its properties (a text of no width becomes left-aligned).
double MeasuredWidth_MM(const fw::String& text, double width_mm, bool wrap, bool bold,
                        const char* font = "Helvetica") {
  auto t = fw::New<CQVRText>();
  t->Text = text;
  t->Font->FontName = font;
  t->Font->FontSize = 10;
  t->Font->Bold = bold;
  t->WrapLines = wrap;
  // Without a set width the text is measured at its natural width, which MyRightAlignText compares
  // with the room it has.
  if (width_mm > 0) t->SetWidth_MM(width_mm);
  t->calculateHeight();
  return t->TextWidth_MM();
}

}  // namespace

CReport_Sheet::CReport_Sheet(CQVRReportHost* preview) : CQVRReport(preview), source_(ReportSource::Take()) {}

CReport_Sheet::~CReport_Sheet() = default;

void CReport_Sheet::Build() {
  if (Cancelled()) return;
  fw::Ref<fw::RecordSet> rs;
  if (source_.db) {
    fw::SQLiteDatabase& db = *source_.db;
    const fw::String table = Table();
    // A key of blanks counts as empty here and so selects the first row by ID.
    const fw::String key = fw::Trim(source_.pickedID);
    // SQL cannot bind a table name, so it is joined into the statement; both classes return a
    // constant for it. The key is data and goes in as a bound value.
    rs = key.IsEmpty() ? db.SQLSelect("SELECT * FROM " + table + " ORDER BY ID LIMIT 1")
                       : db.SQLSelect("SELECT * FROM " + table + " WHERE ID = ?", key);
    if (db.Error()) rs = nullptr;
  }
  // The row is lent as a plain pointer: rs keeps it alive until AddSheet returns. No match (EOF)
  // is passed on as null, like a failed select.
  AddSheet(rs && !rs->EOF() ? rs.get() : nullptr);
  // Dropped only after AddSheet has finished with the row. The key stays in source_, so PickedID()
  // still answers afterwards.
  source_.db = nullptr;
}

void CReport_Sheet::AddText(double left_mm, double top_mm, const fw::String& text, int size, bool bold,
                            bool italic) {
  auto t = fw::New<CQVRText>(left_mm, top_mm, text, size, "Arial");
  t->Font->Bold = bold;
  t->Font->Italic = italic;
  Page_Last()->Element_Add(t);
}

void CReport_Sheet::AddSheet(const fw::RecordSet* row) {
  Page_Setup(2, 4);
  Page_AddNew();
  Set_BorderWidth_MM(0, 0, 0, 0);
  auto heading = fw::New<CQVRText>(20.0, 15.0, fw::String(Heading()), 14, "Arial");
  heading->Font->Bold = true;
  heading->Font->Italic = true;
  heading->Width_Pixel = 300;
  heading->SetVisibleByPreview(true);
  heading->SetVisibleByPrinting(false);
  Page_Last()->Element_Add(heading);
  if (!row) return;
  // A missing column, a null, an empty blob and data that gives no picture all lead to a sheet
  // without an image; the rest is laid out the same.
  if (fw::Ref<fw::DatabaseField> pic = row->Field("Pic"); pic && !pic->IsNull()) {
    const fw::Bytes data = pic->BlobValue();
    fw::Ref<fw::Picture> picture = data.empty() ? nullptr : fw::Picture::FromData(data);
    if (picture) {
      auto image = fw::New<CQVRImage>();
      image->Picture = picture;
      // The two short rules run from 20 to 90 mm (20 + 70), which leaves 5 mm before the picture.
      image->SetLeft_MM(95);
      image->SetTop_MM(15);
      Page_Last()->Element_Add(image);
    }
  }
  auto red = fw::New<CQVRText>(20.0, 27.0, Col(*row, NameColumn()) + "     /ID: " + Col(*row, "ID"), 9, "Arial");
  red->Font->Bold = true;
  red->Font->FontColor = fw::Color::RGB(225, 0, 0);
  Page_Last()->Element_Add(red);
  Page_Last()->Element_Add(Rule(25, 70, 0.5));
  Page_Last()->Element_Add(Rule(33, 70, 0.5));
  AddFields(*row);
  // Runs from 20 to 190 mm and lies below the lowest field line of either sheet (81 mm for a
  // client, 70 mm for an article).
  Page_Last()->Element_Add(Rule(110, 170, 0.25));
}

fw::Ref<CQVRText> CReport_Sheet::MyRightAlignText(const fw::String& text, std::int32_t width) {
  fw::String shown = text;
  double measured = MeasuredWidth_MM(shown, 0, false, false);
  if (width >= 1 && width < measured) {
    // The dots count in the first pass: "...ABCDEFGHIJ" loses "...A" and shows "...BCDEFGHIJ", the
    // next pass loses "BCDE" and shows "...FGHIJ". So the first cut costs one character of the
    // text, each later one up to four.
    fw::String working = "..." + text;
    // Each pass drops four characters from the front; once nothing of the
    // text is left, "..." alone is the narrowest there is.
    while (width < measured && !working.IsEmpty()) {
      working = fw::Mid(working, 5);
      shown = "..." + working;
      measured = MeasuredWidth_MM(shown, 0, false, false);
    }
  }
  auto element = fw::New<CQVRText>();
  element->Text = shown;
  element->Align = "right";
  element->SetWidth_MM(width);
  return element;
}

fw::Ref<CQVRText> CReport_Sheet::MyRightAlignText1(const fw::String& text, std::int32_t width) {
  auto element = fw::New<CQVRText>(10.0, 25.0, text, 10, "Arial");
  element->SetWidth_MM(width);
  element->WrapLines = true;
  element->Font->Bold = true;
  // Measured with the same font, weight, wrapping and width as the element, or the edge would be
  // off. A laid-out width of 30 mm gives a left edge of 45 - 30 - 3 = 12 mm, replacing the 10 mm
  // from the constructor.
  element->SetLeft_MM(45 - MeasuredWidth_MM(text, width, true, true, "Arial") - 3);
  element->Align = "right";
  return element;
}

// Every line has a fixed top, so an empty address line leaves its gap and nothing below moves up.
void CReport_Customer::AddFields(const fw::RecordSet& row) {
  AddText(20, 40, Col(row, "Name"), 10, false, false);
  AddText(20, 45, Col(row, "Adresse"), 9, false, false);
  AddText(20, 49, Col(row, "Adresse2"), 9, false, false);
  AddText(20, 53, Col(row, "Adresse3"), 9, false, false);
  AddText(20, 60, "Telefon: " + Col(row, "Telefon"), 9, false, false);
  AddText(20, 65, "Handy: " + Col(row, "Handy"), 9, false, false);
  AddText(20, 70, "E-Mail: " + Col(row, "Mail"), 9, false, false);
  AddText(20, 77, "Steuernummer: " + Col(row, "Steuernummer"), 9, false, true);
  AddText(20, 81, "MwSt. Nr.: " + Col(row, "MwStNummer"), 9, false, true);
}

// Price and tax rate appear as the field's text gives them, with no amount formatting applied
// here.
void CReport_Article::AddFields(const fw::RecordSet& row) {
  AddText(20, 40, Col(row, "Artikel"), 10, false, false);
  AddText(20, 45, Col(row, "ArtikelI"), 10, false, false);
  AddText(20, 60, "Preis ohne MwSt.: " + Col(row, "Preis"), 9, false, false);
  AddText(20, 65, "MwSt. Satz: " + Col(row, "Mwst"), 9, false, false);
  AddText(20, 70, "Preis mit MwSt: " + Col(row, "Preismit"), 9, false, false);
}
