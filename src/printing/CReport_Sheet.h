// The client and article data sheets, laid out in code on A4 portrait
// pages without margins: a heading shown in the preview only, the record's
// picture, its name and key in red between two short rules, its fields
// with their labels, and a closing rule. One page for the record whose key
// PickedID held when the report was made; every record of the table, one
// page each, when it was empty.
//
// Made on the main thread: the report copies the key and opens its own
// read connection (ReportSource); the build tests the cancel flag before
// every page.
#pragma once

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

 private:
  void AddSheet(const fw::RecordSet& row);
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
