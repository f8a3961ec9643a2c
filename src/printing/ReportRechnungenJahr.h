// ReportRechnungenJahr: the yearly invoice overview, a banded report laid
// out in code. It lists the documents of one client (records of Docs, in
// the order the caller selected them), one line per document, grouped by
// year (a group starts whenever Jahr differs from the previous record's),
// with each year's sums ("Monat Gesamt") and the running total over the
// years printed so far ("Gesamtsumme"). The client account statement runs
// it and shows its document.
//
// Use: make one, Run(RecordSetQuery over the Docs rows, printer setup), take
// Document(); one report per statement. Reads nothing else (no settings, no
// database of its own), so it may run on any thread once the application
// object exists.
//
// Amounts: a stored amount reads the same under every locale (AmountValue),
// is printed rounded to cents ("-#.00", empty stays empty), and the sums add
// exactly what the lines print, in whole cents, so a year whose amounts
// cancel out prints an empty sum like a year without amounts.
//
// Dates: a stored date prints as this system's display text, whichever
// locale wrote it ("19/12/2026" prints "19.12.2026" under de_DE).
#pragma once

#include <cstdint>

#include "fw/Report.h"

class ReportRechnungenJahr : public fw::Report {
 public:
  // Builds the whole layout (millimetres).
  ReportRechnungenJahr();
  // The handlers hold this object: not copied.
  ReportRechnungenJahr(const ReportRechnungenJahr&) = delete;
  ReportRechnungenJahr& operator=(const ReportRechnungenJahr&) = delete;

  // Sections, in print order.
  fw::Ref<fw::ReportSection> PageHeader, GroupHeader2, GroupHeader1, Body, GroupFooter1,
      GroupFooter2, PageFooter;

  // Page header.
  fw::Ref<fw::ReportRectangleShape> RectangleShape1;
  fw::Ref<fw::ReportLabel> Label1;
  fw::Ref<fw::ReportDateLabel> DateLabel1;
  fw::Ref<fw::ReportField> Field11, Field10;
  // Column headings (GroupHeader1).
  fw::Ref<fw::ReportLabel> Label2, Label3, Label7, Label8, Label4, Label11, Label13, Label10, Label9;
  fw::Ref<fw::ReportLineShape> LineShape1;
  fw::Ref<fw::ReportField> Field16;
  // One line per document (Body).
  fw::Ref<fw::ReportField> Field1, Field3, Field6, Field8, Field9, Field13, Field7, Field12;
  // Year sums (GroupFooter1).
  fw::Ref<fw::ReportLabel> Label5;
  fw::Ref<fw::ReportField> Field4, Field14;
  fw::Ref<fw::ReportLineShape> LineShape2;
  // Running totals (GroupFooter2).
  fw::Ref<fw::ReportLabel> Label6;
  fw::Ref<fw::ReportField> Field5, Field15;

  // Before-printing handlers of the amount fields.
  void Field3_BeforePrinting(fw::ReportField& field);
  void Field13_BeforePrinting(fw::ReportField& field);
  void Field4_BeforePrinting(fw::ReportField& field);
  void Field14_BeforePrinting(fw::ReportField& field);
  void Field5_BeforePrinting(fw::ReportField& field);
  void Field15_BeforePrinting(fw::ReportField& field);
  // Before-printing handler of the date fields (Field6, Field8, Field9).
  void DateField_BeforePrinting(fw::ReportField& field);

 private:
  void Constructor();

  // Whole cents. SummeTeil and Betrag: totale and Gesamtbetrag of the
  // documents printed since the last year footer; Grantotale and
  // GranBetrag: the same over all year groups printed so far.
  std::int64_t SummeTeil = 0;
  std::int64_t Betrag = 0;
  std::int64_t Grantotale = 0;
  std::int64_t GranBetrag = 0;
};
