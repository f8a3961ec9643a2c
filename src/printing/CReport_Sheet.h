// The client and article data sheets, laid out in code on one A4 portrait
// page without margins: a heading shown in the preview only, the record's
// picture at its own size, its name and key in red between two short rules,
// its fields with their labels, and a closing rule. The record is the one
// whose key PickedID held when the report was made (the table's first row
// when it was empty). A missing record or a failed select gives the page
// with the heading alone.
//
// Made on the main thread: the report copies the key and opens its own
// read connection (ReportSource); a build already cancelled makes no page.
#pragma once

#include <cstdint>

#include "fw/RecordSet.h"
#include "printing/ReportSource.h"
#include "reports/ReportObjects.h"

class CReport_Sheet : public CQVRReport {
 public:
  explicit CReport_Sheet(CQVRReportHost* preview);
  ~CReport_Sheet() override;
  const fw::String& PickedID() const { return source_.pickedID; }

 protected:
  void Build() override;
  // The sheet's table, heading and name column.
  virtual const char* Table() const = 0;
  virtual const char* Heading() const = 0;
  virtual const char* NameColumn() const = 0;
  // The field texts below the red line, for the current row.
  virtual void AddFields(const fw::RecordSet& row) = 0;
  void AddText(double left_mm, double top_mm, const fw::String& text, int size, bool bold, bool italic);

  // A right-aligned text element (Helvetica 10) of `width` mm, not placed:
  // a text wider than that loses characters from its front behind "...",
  // four at a time, until it fits or nothing of it is left. A width below 1
  // never cuts.
  virtual fw::Ref<CQVRText> MyRightAlignText(const fw::String& text, std::int32_t width);
  // A bold, wrapped, right-aligned Arial 10 text of `width` mm at top 25 mm
  // whose left edge is 42 mm less its laid-out width; not placed.
  virtual fw::Ref<CQVRText> MyRightAlignText1(const fw::String& text, std::int32_t width);

 private:
  // The heading, then the record's elements when there is a row.
  void AddSheet(const fw::RecordSet* row);
  ReportSource source_;
};

class CReport_Customer : public CReport_Sheet {
 public:
  using CReport_Sheet::CReport_Sheet;

 protected:
  const char* Table() const override { return "Clients"; }
  const char* Heading() const override { return "ZOV - Kunden - Personen"; }
  const char* NameColumn() const override { return "Name"; }
  void AddFields(const fw::RecordSet& row) override;
};

class CReport_Article : public CReport_Sheet {
 public:
  using CReport_Sheet::CReport_Sheet;

 protected:
  const char* Table() const override { return "Artikel"; }
  const char* Heading() const override { return "ZOV - Artikel und Leistungen"; }
  const char* NameColumn() const override { return "Artikel"; }
  void AddFields(const fw::RecordSet& row) override;
};
