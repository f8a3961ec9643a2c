/*
 * Lays out a banded report and fills in its amounts and dates while it prints. The constructor
 * creates the sections, nests two groups and ties handlers to the fields. As lines print, their
 * handlers format the amounts and add them to SummeTeil and Betrag; the inner footer prints these,
 * moves them into Grantotale and GranBetrag and clears them, and the outer footer prints the
 * totals. The sums are right only if the inner footer prints before the outer one and each handler
 * runs once per printed field.
 */
#include "printing/ReportRechnungenJahr.h"

#include <cmath>
#include <initializer_list>

#include "common/AmountTexts.h"
#include "common/DateTexts.h"

namespace {

using fw::Color;
using fw::New;
using fw::Ref;
using fw::ReportAlign;

// Also the back colour of the texts lying on the band, so that their boxes do not stand out;
// change it in one place only.
constexpr Color kBand = Color::RGB(0xF7, 0xF5, 0xE7);
constexpr Color kHeading = Color::RGB(0x12, 0x2C, 0x5F);
constexpr Color kBlack = Color::RGB(0, 0, 0);

// Returns the element with its own type, so a label, field or date label can be created and styled
// in one expression.
template <class T>
Ref<T> Text(Ref<T> e, double size, ReportAlign align, Color color) {
  e->SetTextFont("Helvetica");
  e->SetTextSize(size);
  e->SetAlignment(align);
  e->SetTextColor(color);
  return e;
}

Ref<fw::ReportLabel> Label(const char* name, double left, double top, double width, double height,
                           const char* text, double size, ReportAlign align, Color color) {
  return Text(New<fw::ReportLabel>(name, left, top, width, height, fw::String(text)), size, align,
              color);
}

// The text passed on is a column name. An empty one marks a sum field, whose text comes from its
// before-printing handler alone.
Ref<fw::ReportField> Field(const char* name, double left, double top, double width, double height,
                           const char* column, double size, ReportAlign align, Color color) {
  return Text(New<fw::ReportField>(name, left, top, width, height, fw::String(column)), size, align,
              color);
}

Ref<fw::ReportLineShape> Line(const char* name, double x1, double y1, double x2, double y2,
                              Color color) {
  auto l = New<fw::ReportLineShape>(name, x1, y1, x2, y2);
  l->SetLineColor(color);
  return l;
}

void Add(fw::ReportSection& section, std::initializer_list<Ref<fw::ReportElement>> elements) {
  for (const auto& e : elements) section.Append(e);
}

// An amount text as printed: rounded to cents, empty stays empty.
fw::String AmountLine(const fw::String& stored) { return FormatAmountText(stored, false); }

// Reads the printed text back, so a sum cannot differ from its lines by hidden fractions. Rounding
// matters: 0.29 * 100 is 28.999... in binary floating point, and cutting it off would lose a cent.
std::int64_t Cents(const fw::String& printed) {
  if (printed.IsEmpty()) return 0;
  return std::llround(AmountValue(printed) * 100.0);
}

// 123450 cents become 1234.5 for the formatter; a sum of zero cents comes out blank.
fw::String SumText(std::int64_t cents) {
  return FormatAmountOrBlank(static_cast<double>(cents) / 100.0);
}

}  // namespace

ReportRechnungenJahr::ReportRechnungenJahr() { Constructor(); }

void ReportRechnungenJahr::Constructor() {
  using fw::ReportSection;
  const ReportAlign left = ReportAlign::Left, right = ReportAlign::Right;

  // Page header: a tinted band with the title, the date of the run and the
  // client of the record the page starts with.
  PageHeader = New<ReportSection>("PageHeader", 28);
  RectangleShape1 = New<fw::ReportRectangleShape>("RectangleShape1", -3, 0, 203, 28);
  RectangleShape1->SetFillColor(kBand);
  RectangleShape1->SetBorderWidth(0);
  Label1 = Label("Label1", 4, 3, 31, 15, "ZOV - Übersicht", 16, left, Color::RGB(0x3B, 0x39, 0x0E));
  Label1->SetBold(true);
  Label1->SetBackColor(kBand);
  DateLabel1 = Text(New<fw::ReportDateLabel>("DateLabel1", 4, 19, 19, 6), 12, left,
                    Color::RGB(0x66, 0x66, 0x66));
  Field11 = Field("Field11", 70, 1, 21, 6, "KundeID", 12, right, Color::RGB(0x3A, 0x40, 0x0E));
  Field11->SetBackColor(kBand);
  Field10 = Field("Field10", 93, 3, 72, 24, "Kunde", 11, left, Color::RGB(0x3E, 0x36, 0x0E));
  Field10->SetBackColor(kBand);
  Field10->SetMultiline(true);
  Field10->SetVerticalAlignment(fw::ReportVAlign::Top);
  // The rectangle is appended first, ahead of the texts that lie on it.
  Add(*PageHeader, {RectangleShape1, Label1, DateLabel1, Field11, Field10});

  // Outer group: one per run of records of the same year.
  GroupHeader2 = New<ReportSection>("GroupHeader2", 5);
  GroupFooter2 = New<ReportSection>("GroupFooter2", 7);
  Label6 = Label("Label6", 98, 1, 24, 5, "Gesamtsumme", 12, right, kHeading);
  Field15 = Field("Field15", 125, 1, 21, 5, "", 12, right, kBlack);
  Field5 = Field("Field5", 149, 1, 22, 5, "", 12, right, kBlack);
  Field5->SetBold(true);
  Add(*GroupFooter2, {Label6, Field5, Field15});

  // Inner group without a column: the headings and sums of each year group.
  GroupHeader1 = New<ReportSection>("GroupHeader1", 15);
  Label13 = Label("Label13", 4, 2, 12, 3, "Jahr", 12, right, kHeading);
  Field16 = Field("Field16", 20, 2, 12, 3, "Jahr", 12, left, kBlack);
  // The headings, 8.5 points, each over its column with room for its whole
  // text and at least 1.5 mm to the next (at 10 points in their boxes they
  // were narrowed into each other: "Doc. Nr.Datum", "GrundbetragBetrag").
  constexpr double kHeadingSize = 8.5;
  Label9 = Label("Label9", 4, 9, 9, 5, "ID", kHeadingSize, left, kHeading);
  Label2 = Label("Label2", 20, 9, 11.5, 5, "Doc. Nr.", kHeadingSize, left, kHeading);
  Label7 = Label("Label7", 33, 9, 14, 5, "Datum", kHeadingSize, left, kHeading);
  Label10 = Label("Label10", 50, 9, 28, 5, "Dokument", kHeadingSize, left, kHeading);
  Label3 = Label("Label3", 82, 9, 19, 5, "Fällig Datum", kHeadingSize, left, kHeading);
  Label8 = Label("Label8", 103, 9, 20, 5, "Bezahlt Datum", kHeadingSize, left, kHeading);
  // The two amount headings share their right edges with the columns below: 125 + 19 and 123 + 21
  // both give 144 mm, 146 + 24 and 148 + 22 both give 170 mm. Moving one means moving the other.
  Label11 = Label("Label11", 125, 9, 19, 5, "Grundbetrag", kHeadingSize, right, kHeading);
  Label4 = Label("Label4", 146, 9, 24, 5, "Betrag inkl. MwSt", kHeadingSize, right, kHeading);
  // Lies at 14 mm, just where the headings end (9 + 5), and spans all columns.
  LineShape1 = Line("LineShape1", 3, 14, 177, 14, kBlack);
  Add(*GroupHeader1, {Label2, Label3, Label7, Label8, Label4, LineShape1, Label11, Label13, Field16, Label10, Label9});

  // The three date fields and the two amounts pass through handlers before printing; ID, Nummer
  // and DocTyp print as the record holds them.
  Body = New<ReportSection>("Body", 7);
  Field12 = Field("Field12", 4, 1, 14, 5, "ID", 12, left, Color::RGB(0x99, 0x99, 0x99));
  Field1 = Field("Field1", 20, 1, 9, 5, "Nummer", 12, left, Color::RGB(0x00, 0x00, 0x66));
  Field8 = Field("Field8", 32, 1, 16, 5, "Datum", 12, left, kBlack);
  Field7 = Field("Field7", 50, 1, 28, 5, "DocTyp", 12, left, Color::RGB(0x4F, 0x2F, 0x0F));
  Field6 = Field("Field6", 82, 1, 19, 5, "Faellig", 12, left, kBlack);
  Field9 = Field("Field9", 103, 1, 19, 5, "bezahltam", 12, left, kBlack);
  Field13 = Field("Field13", 123, 1, 21, 5, "Gesamtbetrag", 12, right, kBlack);
  Field3 = Field("Field3", 148, 1, 22, 5, "totale", 12, right, kBlack);
  Add(*Body, {Field1, Field3, Field6, Field8, Field9, Field13, Field7, Field12});

  // The sums end at 9 mm of the 16, which leaves room below them before the next section.
  GroupFooter1 = New<ReportSection>("GroupFooter1", 16);
  LineShape2 = Line("LineShape2", 3, 2, 177, 2, Color::RGB(0x46, 0x47, 0x0F));
  Label5 = Label("Label5", 85, 4, 37, 5, "Monat Gesamt", 12, right, kHeading);
  Field14 = Field("Field14", 124, 4, 21, 5, "", 12, right, kBlack);
  Field4 = Field("Field4", 149, 4, 22, 5, "", 12, right, kBlack);
  Add(*GroupFooter1, {Label5, Field4, LineShape2, Field14});

  PageFooter = New<ReportSection>("PageFooter", 6);

  auto years = New<fw::ReportGroup>("GroupHeader2_Group", "Jahr");
  years->SetHeader(GroupHeader2);
  years->SetFooter(GroupFooter2);
  auto headings = New<fw::ReportGroup>("GroupHeader1_Group");
  headings->SetHeader(GroupHeader1);
  headings->SetFooter(GroupFooter1);
  // The year group goes in first and is the outer one, so its footer follows the inner footer. The
  // other order would print the running totals before the year just ended was added to them.
  AddGroup(years);
  AddGroup(headings);
  SetPageHeader(PageHeader);
  SetDetail(Body);
  SetPageFooter(PageFooter);

  Field3->BeforePrinting = [this](fw::ReportField& f) { Field3_BeforePrinting(f); };
  Field13->BeforePrinting = [this](fw::ReportField& f) { Field13_BeforePrinting(f); };
  Field4->BeforePrinting = [this](fw::ReportField& f) { Field4_BeforePrinting(f); };
  Field14->BeforePrinting = [this](fw::ReportField& f) { Field14_BeforePrinting(f); };
  Field5->BeforePrinting = [this](fw::ReportField& f) { Field5_BeforePrinting(f); };
  Field15->BeforePrinting = [this](fw::ReportField& f) { Field15_BeforePrinting(f); };
  for (const Ref<fw::ReportField>& date : {Field6, Field8, Field9})
    date->BeforePrinting = [this](fw::ReportField& f) { DateField_BeforePrinting(f); };
}

// The field's text comes in as the stored date and is replaced by the display text; the record
// itself is not touched.
void ReportRechnungenJahr::DateField_BeforePrinting(fw::ReportField& field) {
  field.SetText(ShownDate(field.Text()));
}

void ReportRechnungenJahr::Field3_BeforePrinting(fw::ReportField& field) {
  field.SetText(AmountLine(field.Text()));
  SummeTeil += Cents(field.Text());
}

// Same steps for the base amount, kept in a sum of its own.
void ReportRechnungenJahr::Field13_BeforePrinting(fw::ReportField& field) {
  field.SetText(AmountLine(field.Text()));
  Betrag += Cents(field.Text());
}

// Prints, carries over, then clears, in that order. With years of 150.00 and 50.00, the first
// footer moves 15000 cents to Grantotale and the second raises it to 20000. Without the clearing,
// the second year would show 200.00 and the first would be counted twice.
void ReportRechnungenJahr::Field4_BeforePrinting(fw::ReportField& field) {
  field.SetText(SumText(SummeTeil));
  Grantotale += SummeTeil;
  SummeTeil = 0;
}

// The counterpart for Betrag, carried into GranBetrag.
void ReportRechnungenJahr::Field14_BeforePrinting(fw::ReportField& field) {
  field.SetText(SumText(Betrag));
  GranBetrag += Betrag;
  Betrag = 0;
}

// Grantotale is not cleared, so the figure grows from year to year: 150.00 after the first year of
// that example, 200.00 after the second.
void ReportRechnungenJahr::Field5_BeforePrinting(fw::ReportField& field) {
  field.SetText(SumText(Grantotale));
}

void ReportRechnungenJahr::Field15_BeforePrinting(fw::ReportField& field) {
  field.SetText(SumText(GranBetrag));
}
