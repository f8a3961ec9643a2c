// Report: the banded report. A layout made of sections (bands) is run over
// the records of a data source and drawn into page pictures, collected in a
// ReportDocument.
//
// Layout. Positions and sizes are millimetres; an element's (Left, Top) is
// relative to the top-left corner of its section, and a section's height is
// the room it takes on the page. Sections:
//   PageHeader   at the top of every page (its fields read the record at
//                which the page starts)
//   ReportHeader once, below the first page header
//   groups       outermost first; each has a Header printed when the group
//                starts and a Footer printed when it ends
//   Detail       once per record
//   ReportFooter once, after the last group footer
//   PageFooter   at the bottom of the printable area of every page
// A missing section (nil) prints nothing and takes no room.
//
// Groups. A group with a BreakOnChangeOf column starts whenever that
// column's text differs from the previous record's (records are taken in
// the order of the data source; no sorting); a group without one never
// breaks by itself: it starts whenever its enclosing group starts and ends
// just before that group's footer. When an outer group breaks, the groups
// inside it end too (innermost footer first) and start again. After the last
// record every group ends. With no record at all the group footers are
// printed once all the same (innermost first, their fields reading no
// record), but no group header and no detail: a run always makes at least
// one page.
//
// Pages. The page size and the resolution come from the PrinterSetup given
// to Run: each page picture is the whole sheet (PaperWidthPoints x
// PaperHeightPoints) at the setup's resolution, capped at MaxResolution
// (150 dpi unless set; a setup allowing its device's highest would make
// pictures of hundreds of megabytes). Sections are laid out from the
// printable area's top-left corner (the setup's margins). A band that does
// not fit above the page footer goes to a new page (page footer, new page,
// page header); a band taller than a whole page is drawn clipped on a page
// of its own rather than looping.
//
// Elements. Labels print their text; a field prints the text of its
// DataField column of the current record (a column the record lacks, NULL
// or no current record: ""), formatted with Format when one is set (the
// value as a number through fw::Format; an empty value stays empty); a field
// without a DataField keeps its own Text. BeforePrinting is raised for a
// field after its text was set and before it is drawn: the handler may read
// and change the text (SetText). A date label prints the date of the run
// (fw::Clock, so tests can fix it). Lines and rectangles draw in their
// colours; widths in points (0: no border / no line).
// Fonts are resolved by fw::Fonts (Helvetica -> an installed sans); text
// sizes are points. A label is one line, narrowed to fit its box when it is
// wider (ShrinkToFit) and clipped to it, unless Multiline (word wrap).
//
// The run lays out every page and records what it draws; a page's picture
// is drawn when the document is first asked for it (ReportDocument keeps
// only the last few drawn).
//
// Texts. Besides the pictures the document keeps, for each page, every text
// printed by a label, field or date label (empty ones too) with the
// element's name and box in millimetres from the sheet's corner
// (ReportDocument::PageTexts), so callers and tests can read a report
// without reading pixels.
//
// Threads: a report and its run belong to one thread; any thread once the
// QGuiApplication exists (text needs it).
#pragma once

#include <cstdint>
#include <vector>

#include "fw/Color.h"
#include "fw/Event.h"
#include "fw/Object.h"
#include "fw/Ref.h"
#include "fw/String.h"
#include "fw/Variant.h"

namespace fw {

class PrinterSetup;
class RecordSet;
class ReportDocument;
class Report;

// Where the records come from. A source starts on its first record after
// MoveFirst; AtEnd is true past the last (at once for no record).
class ReportDataSource : public Object {
 public:
  virtual void MoveFirst() = 0;
  virtual bool AtEnd() const = 0;
  virtual void MoveNext() = 0;
  // The current record's value of the column (names compared without regard
  // to case); nil for a column it lacks, NULL, or AtEnd.
  virtual Variant Value(const String& column) const = 0;
  // The same as text ("" for nil).
  virtual String Text(const String& column) const = 0;
};

// The record-set data source: the rows of one select. MoveFirst goes to its
// first row; texts are the fields' StringValue.
class RecordSetQuery : public ReportDataSource {
 public:
  explicit RecordSetQuery(Ref<RecordSet> records);
  ~RecordSetQuery() override;
  void MoveFirst() override;
  bool AtEnd() const override;
  void MoveNext() override;
  Variant Value(const String& column) const override;
  String Text(const String& column) const override;

 private:
  Ref<RecordSet> rs_;
};

enum class ReportAlign { Left, Center, Right };
enum class ReportVAlign { Top, Center, Bottom };

class ReportElement : public Object {
 public:
  ReportElement(const String& name, double left, double top, double width, double height);
  String Name() const { return name_; }
  void SetName(const String& n) { name_ = n; }
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  void SetBounds(double left, double top, double width, double height);
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  // The report the element belongs to (nil until its section is in a report
  // that ran, or set here).
  Ref<fw::Report> Report() const { return report_.Value(); }
  void SetReport(const Ref<fw::Report>& r) { report_ = r; }

 private:
  String name_;
  double left_, top_, width_, height_;
  bool visible_ = true;
  WeakRef<fw::Report> report_;
};

// Text in a box. Defaults: font "Helvetica" 10 pt, black, plain, left,
// vertically centred, one line narrowed to fit, no background.
class ReportLabel : public ReportElement {
 public:
  ReportLabel(const String& name, double left, double top, double width, double height,
              const String& text = "");
  String Text() const { return text_; }
  void SetText(const String& t) { text_ = t; }
  String TextFont() const { return font_; }
  void SetTextFont(const String& f) { font_ = f; }
  double TextSize() const { return size_; }  // points
  void SetTextSize(double pt) { size_ = pt; }
  bool Bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  bool Italic() const { return italic_; }
  void SetItalic(bool on) { italic_ = on; }
  bool Underline() const { return underline_; }
  void SetUnderline(bool on) { underline_ = on; }
  Color TextColor() const { return color_; }
  void SetTextColor(Color c) { color_ = c; }
  // No background until one is set; ClearBackColor removes it again.
  bool HasBackColor() const { return hasBack_; }
  Color BackColor() const { return back_; }
  void SetBackColor(Color c) { back_ = c; hasBack_ = true; }
  void ClearBackColor() { hasBack_ = false; }
  ReportAlign Alignment() const { return align_; }
  void SetAlignment(ReportAlign a) { align_ = a; }
  ReportVAlign VerticalAlignment() const { return valign_; }
  void SetVerticalAlignment(ReportVAlign a) { valign_ = a; }
  // Several lines, broken at blanks to the width.
  bool Multiline() const { return multiline_; }
  void SetMultiline(bool on) { multiline_ = on; }
  // A line wider than the box is drawn narrowed to the box's width (to 40 %
  // at most, then clipped); off: clipped at once. On by default.
  bool ShrinkToFit() const { return shrink_; }
  void SetShrinkToFit(bool on) { shrink_ = on; }

 private:
  String text_;
  String font_ = "Helvetica";
  double size_ = 10;
  bool bold_ = false, italic_ = false, underline_ = false;
  Color color_ = Color::RGB(0, 0, 0);
  Color back_ = Color::RGB(255, 255, 255);
  bool hasBack_ = false;
  ReportAlign align_ = ReportAlign::Left;
  ReportVAlign valign_ = ReportVAlign::Center;
  bool multiline_ = false;
  bool shrink_ = true;
};

// A label filled from a column of the current record.
class ReportField : public ReportLabel {
 public:
  ReportField(const String& name, double left, double top, double width, double height,
              const String& dataField = "");
  String DataField() const { return dataField_; }
  void SetDataField(const String& column) { dataField_ = column; }
  // A fw::Format mask ("-#.00"); "" prints the column's text as it is.
  String Format() const { return format_; }
  void SetFormat(const String& mask) { format_ = mask; }

  Event<void(ReportField&)> BeforePrinting;

 private:
  String dataField_;
  String format_;
};

// The date of the run.
class ReportDateLabel : public ReportLabel {
 public:
  enum class Style { Short, Long, Abbreviated, SQL };
  ReportDateLabel(const String& name, double left, double top, double width, double height);
  Style DateStyle() const { return style_; }
  void SetDateStyle(Style s) { style_ = s; }

 private:
  Style style_ = Style::Short;
};

// A line from (X1, Y1) to (X2, Y2) in the section's millimetres.
class ReportLineShape : public ReportElement {
 public:
  ReportLineShape(const String& name, double x1, double y1, double x2, double y2);
  double X1() const { return Left(); }
  double Y1() const { return Top(); }
  double X2() const { return Left() + Width(); }
  double Y2() const { return Top() + Height(); }
  Color LineColor() const { return color_; }
  void SetLineColor(Color c) { color_ = c; }
  double LineWidth() const { return width_; }  // points, default 0.5
  void SetLineWidth(double pt) { width_ = pt; }

 private:
  Color color_ = Color::RGB(0, 0, 0);
  double width_ = 0.5;
};

// A rectangle: filled when a fill colour is set, bordered when BorderWidth
// (points) is above 0. Defaults: no fill, black border 0.5 pt.
class ReportRectangleShape : public ReportElement {
 public:
  ReportRectangleShape(const String& name, double left, double top, double width, double height);
  bool HasFillColor() const { return hasFill_; }
  Color FillColor() const { return fill_; }
  void SetFillColor(Color c) { fill_ = c; hasFill_ = true; }
  void ClearFillColor() { hasFill_ = false; }
  Color BorderColor() const { return border_; }
  void SetBorderColor(Color c) { border_ = c; }
  double BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(double pt) { borderWidth_ = pt; }

 private:
  Color fill_ = Color::RGB(255, 255, 255);
  bool hasFill_ = false;
  Color border_ = Color::RGB(0, 0, 0);
  double borderWidth_ = 0.5;
};

// A band: a height and the elements drawn in it, in the order appended.
class ReportSection : public Object {
 public:
  explicit ReportSection(const String& name = "", double height = 0);
  String Name() const { return name_; }
  double Height() const { return height_; }
  void SetHeight(double mm) { height_ = mm; }
  bool Visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  void Append(const Ref<ReportElement>& e);
  int Count() const { return static_cast<int>(elements_.size()); }
  Ref<ReportElement> Item(int i) const;  // 0-based; nil out of range
  Ref<ReportElement> Find(const String& name) const;

 private:
  String name_;
  double height_;
  bool visible_ = true;
  std::vector<Ref<ReportElement>> elements_;
};

class ReportGroup : public Object {
 public:
  explicit ReportGroup(const String& name = "", const String& breakOnChangeOf = "");
  String Name() const { return name_; }
  // "" = no group column (see the header comment).
  String BreakOnChangeOf() const { return column_; }
  void SetBreakOnChangeOf(const String& column) { column_ = column; }
  Ref<ReportSection> Header() const { return header_; }
  void SetHeader(const Ref<ReportSection>& s) { header_ = s; }
  Ref<ReportSection> Footer() const { return footer_; }
  void SetFooter(const Ref<ReportSection>& s) { footer_ = s; }
  // A new page after the group's footer (not after the last one).
  bool NewPageAfter() const { return newPage_; }
  void SetNewPageAfter(bool on) { newPage_ = on; }

 private:
  String name_, column_;
  Ref<ReportSection> header_, footer_;
  bool newPage_ = false;
};

class Report : public Object {
 public:
  Report();
  ~Report() override;

  Ref<ReportSection> PageHeader() const { return pageHeader_; }
  void SetPageHeader(const Ref<ReportSection>& s) { pageHeader_ = s; }
  Ref<ReportSection> PageFooter() const { return pageFooter_; }
  void SetPageFooter(const Ref<ReportSection>& s) { pageFooter_ = s; }
  Ref<ReportSection> ReportHeader() const { return reportHeader_; }
  void SetReportHeader(const Ref<ReportSection>& s) { reportHeader_ = s; }
  Ref<ReportSection> ReportFooter() const { return reportFooter_; }
  void SetReportFooter(const Ref<ReportSection>& s) { reportFooter_ = s; }
  Ref<ReportSection> Detail() const { return detail_; }
  void SetDetail(const Ref<ReportSection>& s) { detail_ = s; }

  // Outermost first.
  void AddGroup(const Ref<ReportGroup>& g);
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  Ref<ReportGroup> Group(int i) const;  // 0-based; nil out of range

  // Dots per inch at most for the page pictures (150 unless set; at least 36).
  int MaxResolution() const { return maxDpi_; }
  void SetMaxResolution(int dpi);

  // Runs the layout over `data` with the page of `setup`. True with a
  // document; false (and no document, LastError saying why) for a nil
  // source, a sheet without size, or an exception from a handler.
  bool Run(const Ref<ReportDataSource>& data, const PrinterSetup& setup);
  // The document of the last successful run; nil before and after a failed one.
  Ref<ReportDocument> Document() const { return document_; }
  String LastError() const { return error_; }

 private:
  Ref<ReportSection> pageHeader_, pageFooter_, reportHeader_, reportFooter_, detail_;
  std::vector<Ref<ReportGroup>> groups_;
  int maxDpi_ = 150;
  Ref<ReportDocument> document_;
  String error_;
};

}  // namespace fw
