// The banded report's layout objects, its record-set source and its run.
// The run lays the pages out and records what each draws; a page is drawn
// with QPainter into its picture's image when it is first asked for.
#include "fw/Report.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <variant>

#include "draw/Fonts_p.h"
#include "draw/Graphics_p.h"
#include "draw/Picture_p.h"
#include "draw/Text_p.h"
#include "fw/DatabaseField.h"
#include "fw/Date.h"
#include "fw/Exceptions.h"
#include "fw/Format.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "fw/RecordSet.h"
#include "fw/Text.h"
#include "fw/ReportDocument.h"

namespace fw {

// ---- data source ---------------------------------------------------------

RecordSetQuery::RecordSetQuery(Ref<RecordSet> records) : rs_(std::move(records)) {}
RecordSetQuery::~RecordSetQuery() = default;

void RecordSetQuery::MoveFirst() {
  if (rs_) rs_->MoveFirst();
}

// A missing record set behaves like an empty one, so a report without records still runs.
bool RecordSetQuery::AtEnd() const { return !rs_ || rs_->RecordCount() == 0 || rs_->EOF(); }

void RecordSetQuery::MoveNext() {
  if (rs_) rs_->MoveNext();
}

// Without a current record, or when Field returns null, the result is an empty value; Text follows
// the same rule with an empty string.
Variant RecordSetQuery::Value(const String& column) const {
  if (AtEnd() || rs_->BOF()) return Variant();
  Ref<DatabaseField> f = rs_->Field(column);
  return f ? f->Value() : Variant();
}

String RecordSetQuery::Text(const String& column) const {
  if (AtEnd() || rs_->BOF()) return String();
  Ref<DatabaseField> f = rs_->Field(column);
  return f ? f->StringValue() : String();
}

// ---- layout objects ------------------------------------------------------

ReportElement::ReportElement(const String& name, double left, double top, double width,
                             double height)
    : name_(name), left_(left), top_(top), width_(width), height_(height) {}

void ReportElement::SetBounds(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

ReportLabel::ReportLabel(const String& name, double left, double top, double width, double height,
                         const String& text)
    : ReportElement(name, left, top, width, height), text_(text) {}

ReportField::ReportField(const String& name, double left, double top, double width, double height,
                         const String& dataField)
    : ReportLabel(name, left, top, width, height), dataField_(dataField) {}

ReportDateLabel::ReportDateLabel(const String& name, double left, double top, double width,
                                 double height)
    : ReportLabel(name, left, top, width, height) {}

// The end point is stored as a size, which may be negative: a line from x 50 to x 20 has width
// -30. DrawLine adds it back to the start.
ReportLineShape::ReportLineShape(const String& name, double x1, double y1, double x2, double y2)
    : ReportElement(name, x1, y1, x2 - x1, y2 - y1) {}

ReportRectangleShape::ReportRectangleShape(const String& name, double left, double top,
                                           double width, double height)
    : ReportElement(name, left, top, width, height) {}

ReportSection::ReportSection(const String& name, double height) : name_(name), height_(height) {}

// Null elements are dropped here, so the loops over a section can use each element without a
// check.
void ReportSection::Append(const Ref<ReportElement>& e) {
  if (e) elements_.push_back(e);
}

Ref<ReportElement> ReportSection::Item(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return elements_[static_cast<std::size_t>(i)];
}

// With duplicate names the first one added is found.
Ref<ReportElement> ReportSection::Find(const String& name) const {
  for (const auto& e : elements_)
    if (e->Name() == name) return e;
  return nullptr;
}

// With an empty column the group never breaks by itself, only together with a group outside it.
ReportGroup::ReportGroup(const String& name, const String& breakOnChangeOf)
    : name_(name), column_(breakOnChangeOf) {}

Report::Report() = default;
Report::~Report() = default;

// The order of adding is the nesting order: the first group is the outermost.
void Report::AddGroup(const Ref<ReportGroup>& g) {
  if (g) groups_.push_back(g);
}

Ref<ReportGroup> Report::Group(int i) const {
  if (i < 0 || i >= GroupCount()) return nullptr;
  return groups_[static_cast<std::size_t>(i)];
}

// Values below 36 are raised to it, so zero or a negative number cannot leave a page without
// pixels.
void Report::SetMaxResolution(int dpi) { maxDpi_ = std::max(36, dpi); }

// ---- the run -------------------------------------------------------------

namespace {

constexpr double kMmPerInch = 25.4;
// Tolerance in millimetres for the page fit test, so that a band that exactly fills the page is
// not moved on by a rounding error.
constexpr double kEpsilon = 1e-6;
constexpr double kMinNarrowing = 0.4;

// The values one record holds for the columns the layout reads. Footers
// read the last record of their group, which the source has already moved
// past: so records are kept, not read in place.
struct Record {
  struct Cell {
    Variant value;
    String text;
  };
  // False for the record read at the end of the data; it has no cells and answers every column
  // with an empty value.
  bool present = false;
  std::map<String, Cell> cells;  // String's order ignores case

  Variant Value(const String& column) const {
    auto it = cells.find(column);
    return it == cells.end() ? Variant() : it->second.value;
  }
  String Text(const String& column) const {
    auto it = cells.find(column);
    return it == cells.end() ? String() : it->second.text;
  }
};

// What a page draws, recorded while the report is laid out and drawn into
// the page's picture only when the page is asked for (pixel coordinates).
struct PageScript {
  struct Fill {
    QRectF box;
    QColor color;
  };
  struct Line {
    QPointF from, to;
    QPen pen;
  };
  struct Frame {
    QRectF box;
    QPen pen;
  };
  struct TextLine {
    // The left end of the text's baseline, not the top of its box.
    QPointF baseline;
    double narrowing;  // horizontal scale, 1 = none
    QString text;
  };
  struct Text {
    QRectF clip;
    QFont font;
    QColor color;
    std::vector<TextLine> lines;
  };
  int width = 0, height = 0;
  double dpi = 72;
  // Kept in drawing order; a later entry covers an earlier one, which is why backgrounds are added
  // before their text.
  std::vector<std::variant<Fill, Line, Frame, Text>> ops;
};

// Replays a script onto a new image of the script's size. The coordinates are already pixels, so
// nothing is scaled here except narrowed text lines.
Ref<Picture> Render(const PageScript& script) {
  auto page = New<Picture>(script.width, script.height, 32);
  page->SetHorizontalResolution(script.dpi);
  page->SetVerticalResolution(script.dpi);
  QPainter p(&detail::ImageOf(*page));
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  for (const auto& op : script.ops) {
    if (const auto* f = std::get_if<PageScript::Fill>(&op)) {
      p.fillRect(f->box, f->color);
    } else if (const auto* l = std::get_if<PageScript::Line>(&op)) {
      p.setPen(l->pen);
      p.drawLine(l->from, l->to);
    } else if (const auto* r = std::get_if<PageScript::Frame>(&op)) {
      p.setPen(r->pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(r->box);
    } else if (const auto* t = std::get_if<PageScript::Text>(&op)) {
      // Keeps the clip to this one text; without the restore it would also cut whatever is drawn
      // after it.
      p.save();
      p.setClipRect(t->clip);
      p.setFont(t->font);
      p.setPen(t->color);
      for (const auto& line : t->lines) {
        p.save();
        // The origin moves to the baseline first, so that the scale squeezes the line towards its
        // own left end. Scaling first would also shrink the position: x 100 at 0.5 would land on
        // 50.
        p.translate(line.baseline);
        p.scale(line.narrowing, 1);
        p.drawText(QPointF(0, 0), line.text);
        p.restore();
      }
      p.restore();
    }
  }
  // Painting must end before the image is handed out with the page.
  p.end();
  return page;
}

// Lays out one report from top to bottom in millimetres and records the drawing in pixels. page_
// is the page being filled and y_ the place of the next band; Band moves on to a new page when
// needed, and EndPage passes the finished script to the document.
class Runner {
 public:
  Runner(Report& report, ReportDataSource& source, const PrinterSetup& setup)
      : report_(report), source_(source) {
    // The lower of the printer's two resolutions counts, at least 1 and at most the report's
    // maximum: 600 by 1200 with a maximum of 300 gives 300.
    double dpi = std::min<double>(report.MaxResolution(),
                                  std::max(1, std::min(setup.HorizontalResolution(),
                                                       setup.VerticalResolution())));
    pxPerMm_ = dpi / kMmPerInch;
    dpi_ = dpi;
    const double ptToMm = kMmPerInch / 72.0;
    paperW_ = setup.PaperWidthPoints() * ptToMm;
    paperH_ = setup.PaperHeightPoints() * ptToMm;
    originX_ = setup.LeftMarginPoints() * ptToMm;
    originY_ = setup.TopMarginPoints() * ptToMm;
    // A position measured from the top of the paper, not a margin size: paper of 792 pt (279.4 mm)
    // with a 36 pt margin (12.7 mm) gives 266.7.
    bottom_ = paperH_ - setup.BottomMarginPoints() * ptToMm;
    pxW_ = static_cast<int>(std::lround(paperW_ * pxPerMm_));
    pxH_ = static_cast<int>(std::lround(paperH_ * pxPerMm_));
    Collect();
  }

  // To be asked before Run, which does not check the page size itself.
  bool Usable() const { return pxW_ > 0 && pxH_ > 0 && bottom_ > originY_; }

  // Reads one record ahead: a group's end shows only when the next record differs, so footers are
  // printed from prev while cur already holds the following record.
  Ref<ReportDocument> Run() {
    doc_ = New<ReportDocument>();
    // Taken once, so that all date labels of a run show the same day.
    dateNow_ = Date();
    source_.MoveFirst();
    Record cur = Read();
    Record none;

    StartPage(cur);
    Band(report_.ReportHeader(), cur);
    const auto& groups = Groups();
    const std::size_t n = groups.size();
    if (!cur.present) {
      // Without records the group footers still print, innermost first and with empty values;
      // group headers and the detail band do not.
      for (std::size_t i = n; i-- > 0;) Band(groups[i]->Footer(), none);
    } else {
      std::vector<String> keys(n);
      bool first = true;
      Record prev;
      while (cur.present) {
        // The outermost group whose column changed; the groups inside it
        // break with it.
        std::size_t k = n;
        // Runs through all groups even after a change is found, because each key must be brought
        // up to date. With groups Country and City, a new City alone gives k = 1, while a new
        // Country gives k = 0 and ends both.
        for (std::size_t i = 0; i < n; ++i) {
          String key = Key(groups[i], cur);
          if (!groups[i]->BreakOnChangeOf().IsEmpty() && !key.Exact(keys[i])) k = std::min(k, i);
          keys[i] = key;
        }
        // The first record opens every group, including those without a column, and there is no
        // earlier group to close.
        if (first) k = 0;
        else if (k < n) EndGroups(groups, k, prev, &cur);
        for (std::size_t i = k; i < n; ++i) Band(groups[i]->Header(), cur);
        Band(report_.Detail(), cur);
        first = false;
        // Must come before MoveNext and Read, which replace cur; the copy is what the footers
        // print from.
        prev = cur;
        source_.MoveNext();
        cur = Read();
      }
      // The null next record keeps a group with NewPageAfter from adding a page after the last
      // record.
      EndGroups(groups, 0, prev, nullptr);
    }
    // There is no current record any more, so the report footer shows the values of the last band
    // printed.
    Band(report_.ReportFooter(), lastPrinted_);
    EndPage();
    return doc_;
  }

 private:
  // The report's groups, outermost first.
  std::vector<Ref<ReportGroup>> Groups() const {
    std::vector<Ref<ReportGroup>> out;
    for (int i = 0; i < report_.GroupCount(); ++i) out.push_back(report_.Group(i));
    return out;
  }

  static String Key(const Ref<ReportGroup>& g, const Record& r) {
    if (g->BreakOnChangeOf().IsEmpty()) return String();
    return r.Text(g->BreakOnChangeOf());
  }

  // Footers of the groups k and inside, reading the groups' last record;
  // `next` is the record the following groups start with (none at the end).
  void EndGroups(const std::vector<Ref<ReportGroup>>& groups, std::size_t k, const Record& last,
                 const Record* next) {
    // Counts down so that inner footers print before outer ones; this form of the loop also ends
    // correctly when k is 0, as the index is unsigned.
    for (std::size_t i = groups.size(); i-- > k;) {
      Band(groups[i]->Footer(), last);
      // The new page's header shows the record that follows. An inner group's break comes before
      // the outer footers, which then print on the new page.
      if (groups[i]->NewPageAfter() && next) BreakPage(*next);
    }
  }

  // Duplicates may enter the list; Read stores them in the same cell.
  void AddColumn(const String& c) {
    if (!c.IsEmpty()) columns_.push_back(c);
  }

  void CollectSection(const Ref<ReportSection>& s) {
    if (!s) return;
    for (int i = 0; i < s->Count(); ++i)
      if (auto f = s->Item(i).As<ReportField>()) AddColumn(f->DataField());
  }

  // Every column the layout reads.
  void Collect() {
    // Bands read from the kept Record and not from the source, so a column missed here would print
    // as empty.
    CollectSection(report_.PageHeader());
    CollectSection(report_.PageFooter());
    CollectSection(report_.ReportHeader());
    CollectSection(report_.ReportFooter());
    CollectSection(report_.Detail());
    for (const auto& g : Groups()) {
      AddColumn(g->BreakOnChangeOf());
      CollectSection(g->Header());
      CollectSection(g->Footer());
    }
  }

  // Copies the current record's columns without moving the source. At the end it returns a record
  // with present false, which stops the loop in Run.
  Record Read() {
    Record r;
    if (source_.AtEnd()) return r;
    r.present = true;
    // Both forms are kept: Fill prints the text as it is, but needs the value when the field has a
    // number format.
    for (const String& c : columns_) r.cells[c] = Record::Cell{source_.Value(c), source_.Text(c)};
    return r;
  }

  // The lower limit for bands. A hidden footer takes no room; a visible one of 10 mm moves a
  // bottom of 266.7 up to 256.7.
  double FooterTop() const {
    auto f = report_.PageFooter();
    double h = f && f->Visible() ? f->Height() : 0;
    return bottom_ - h;
  }

  // Prints a band at the current position, on a new page when it does not
  // fit above the page footer.
  void Band(const Ref<ReportSection>& s, const Record& rec) {
    if (!s || !s->Visible()) return;
    if (!page_) StartPage(rec);
    // A band is never split. With the limit at 256.7, one of 8 mm at y 250 would end at 258 and
    // goes to the next page. A band too tall for any page is printed on a page without other bands
    // instead of being moved again.
    if (bodyOnPage_ && y_ + s->Height() > FooterTop() + kEpsilon) {
      BreakPage(rec);
    }
    Draw(*s, y_, rec);
    y_ += s->Height();
    bodyOnPage_ = true;
    // The page footer and the report footer take their values from here.
    lastPrinted_ = rec;
  }

  // A page with nothing but its header is not left behind.
  void BreakPage(const Record& next) {
    if (!bodyOnPage_) return;
    EndPage();
    StartPage(next);
  }

  // rec is the record of the band about to be printed, so the page header shows what the page
  // begins with. The header does not count as body, hence bodyOnPage_ stays false until Band
  // prints something.
  void StartPage(const Record& rec) {
    page_ = std::make_shared<PageScript>();
    page_->width = pxW_;
    page_->height = pxH_;
    page_->dpi = dpi_;
    texts_.clear();
    y_ = originY_;
    bodyOnPage_ = false;
    auto h = report_.PageHeader();
    if (h && h->Visible()) {
      Draw(*h, y_, rec);
      y_ += h->Height();
    }
  }

  // The footer sits at a fixed height, however little the page holds, and must be recorded before
  // the script is given away.
  void EndPage() {
    if (!page_) return;
    auto f = report_.PageFooter();
    if (f && f->Visible()) Draw(*f, FooterTop(), lastPrinted_);
    // The document may ask for the picture after this Runner is gone, so the drawing function
    // shares ownership of the script and refers to nothing else.
    std::shared_ptr<const PageScript> script = std::move(page_);
    doc_->AppendPageToDraw([script] { return Render(*script); }, std::move(texts_));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    texts_.clear();
    page_.reset();
  }

  QRectF Px(double left, double top, double width, double height) const {
    return QRectF(left * pxPerMm_, top * pxPerMm_, width * pxPerMm_, height * pxPerMm_);
  }

  // Points to pixels, but never thinner than one: 0.25 pt at 96 dpi is 0.33 and becomes 1.
  double PenPx(double pt) const { return std::max(1.0, pt * dpi_ / 72.0); }

  // Element positions are relative to the left margin and to the band's top. Fields and date
  // labels are labels too, so they are told apart inside the label branch and then share DrawText.
  void Draw(ReportSection& s, double top, const Record& rec) {
    for (int i = 0; i < s.Count(); ++i) {
      Ref<ReportElement> e = s.Item(i);
      if (!e->Visible()) continue;
      const double x = originX_ + e->Left(), y = top + e->Top();
      if (auto line = e.As<ReportLineShape>()) {
        DrawLine(*line, x, y);
      } else if (auto rect = e.As<ReportRectangleShape>()) {
        DrawRectangle(*rect, x, y);
      } else if (auto label = e.As<ReportLabel>()) {
        if (auto field = e.As<ReportField>()) {
          Fill(*field, rec);
          // Runs after Fill and before DrawText, so a handler sees the record's text and can still
          // change what is printed.
          field->BeforePrinting(*field);
        } else if (auto date = e.As<ReportDateLabel>()) {
          date->SetText(DateText(date->DateStyle()));
        }
        DrawText(*label, x, y);
      }
    }
  }

  // A field without a data column keeps the text it has, which a handler may then set.
  void Fill(ReportField& f, const Record& rec) {
    if (f.DataField().IsEmpty()) return;
    String text = rec.Text(f.DataField());
    // Blank text is not formatted, so an empty value stays blank instead of going through the
    // number conversion.
    if (!f.Format().IsEmpty() && !Trim(text).IsEmpty()) {
      Variant v = rec.Value(f.DataField());
      double number = v.IsNumeric() ? v.DoubleValue() : CDbl(text);
      text = fw::Format(number, f.Format());
    }
    f.SetText(text);
  }

  String DateText(ReportDateLabel::Style style) const {
    switch (style) {
      case ReportDateLabel::Style::Long: return dateNow_.LongDate();
      case ReportDateLabel::Style::Abbreviated: return dateNow_.AbbreviatedDate();
      case ReportDateLabel::Style::SQL: return dateNow_.SQLDate();
      case ReportDateLabel::Style::Short: break;
    }
    return dateNow_.ShortDate();
  }

  void DrawLine(const ReportLineShape& l, double x, double y) {
    // Needed because PenPx would turn a width of zero into a line of one pixel.
    if (l.LineWidth() <= 0) return;
    QPen pen(detail::ToQColor(l.LineColor()));
    pen.setWidthF(PenPx(l.LineWidth()));
    // Flat ends stop exactly at the end points; other cap styles would lengthen the line by half
    // its width.
    pen.setCapStyle(Qt::FlatCap);
    page_->ops.emplace_back(PageScript::Line{QPointF(x * pxPerMm_, y * pxPerMm_),
                                             QPointF((x + l.Width()) * pxPerMm_, (y + l.Height()) * pxPerMm_),
                                             pen});
  }

  void DrawRectangle(const ReportRectangleShape& r, double x, double y) {
    // A negative width or height is turned into the same box with positive sizes. The fill is
    // recorded before the frame, so the border lies on top of it.
    QRectF box = Px(x, y, r.Width(), r.Height()).normalized();
    if (r.HasFillColor()) page_->ops.emplace_back(PageScript::Fill{box, detail::ToQColor(r.FillColor())});
    if (r.BorderWidth() > 0) {
      QPen pen(detail::ToQColor(r.BorderColor()));
      pen.setWidthF(PenPx(r.BorderWidth()));
      pen.setJoinStyle(Qt::MiterJoin);
      page_->ops.emplace_back(PageScript::Frame{box, pen});
    }
  }

  void DrawText(const ReportLabel& l, double x, double y) {
    // Recorded in millimetres for every visible label, before the early return below, so empty
    // texts are listed in the document as well.
    texts_.push_back(ReportPageText{l.Name(), l.Text(), x, y, l.Width(), l.Height()});
    QRectF box = Px(x, y, l.Width(), l.Height()).normalized();
    if (l.HasBackColor()) page_->ops.emplace_back(PageScript::Fill{box, detail::ToQColor(l.BackColor())});
    if (l.Text().IsEmpty() || box.isEmpty()) return;
    // A size of zero or less means 10 pt, which is about 41.7 pixels at 300 dpi.
    const double sizePx = std::max(1.0, (l.TextSize() > 0 ? l.TextSize() : 10) * dpi_ / 72.0);
    QFont font = detail::MakeFont(l.TextFont(), sizePx, 0, l.Bold(), l.Italic(), l.Underline());
    detail::TextMetrics m(font);
    const QString text = QString::fromStdString(l.Text().Utf8());
    // Multiline text is divided into lines for the box width; otherwise line breaks become spaces
    // and the text stays on one line.
    QStringList lines =
        l.Multiline() ? m.Lines(text, box.width(), false) : QStringList{QString(text).replace('\n', ' ').replace('\r', ' ')};
    const double lineH = m.LineHeight();
    const double total = lineH * static_cast<double>(lines.size());
    double top = box.top();
    // If the text is taller than its box, the offset is negative: 60 pixels of text in a box of 40
    // start 10 above it, and the clip cuts both ends equally.
    if (l.VerticalAlignment() == ReportVAlign::Center) top += (box.height() - total) / 2;
    else if (l.VerticalAlignment() == ReportVAlign::Bottom) top += box.height() - total;
    PageScript::Text op{box, font, detail::ToQColor(l.TextColor()), {}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
      double w = m.Width(lines[i]);
      // A line wider than its box is narrowed to fit (down to kMinNarrowing,
      // then clipped) rather than cut off.
      double sx = 1;
      // In a box of 100, a line of 125 gets the factor 0.8 and fits. One of 400 would need 0.25,
      // gets 0.4 and is still 160 wide, so the clip cuts it. The width is scaled along because the
      // alignment below depends on it.
      if (l.ShrinkToFit() && w > box.width()) {
        sx = std::max(kMinNarrowing, box.width() / w);
        w *= sx;
      }
      double lx = box.left();
      if (l.Alignment() == ReportAlign::Right) lx = box.right() - w;
      else if (l.Alignment() == ReportAlign::Center) lx = box.left() + (box.width() - w) / 2;
      // Text is drawn from its baseline, so the ascent is added to the top of each line.
      const double baseline = top + static_cast<double>(i) * lineH + m.Ascent();
      op.lines.push_back(PageScript::TextLine{QPointF(lx, baseline), sx, lines[i]});
    }
    page_->ops.emplace_back(std::move(op));
  }

  Report& report_;
  ReportDataSource& source_;
  double dpi_ = 72, pxPerMm_ = 72 / kMmPerInch;
  // All in millimetres, measured from the paper's top left corner, as is y_.
  double paperW_ = 0, paperH_ = 0, originX_ = 0, originY_ = 0, bottom_ = 0;
  int pxW_ = 0, pxH_ = 0;
  std::vector<String> columns_;
  Ref<ReportDocument> doc_;
  Date dateNow_;
  std::shared_ptr<PageScript> page_;
  std::vector<ReportPageText> texts_;
  double y_ = 0;
  bool bodyOnPage_ = false;
  Record lastPrinted_;
};

}  // namespace

// Drops the previous document and error first, so after a failure there is no document and error_
// gives the reason.
bool Report::Run(const Ref<ReportDataSource>& data, const PrinterSetup& setup) {
  document_ = nullptr;
  error_ = String();
  if (!data) {
    error_ = "No data source.";
    return false;
  }
  // Elements know their report (for handlers shared between reports).
  if (Ref<Report> self = SharedFromThis().As<Report>()) {
    // Handlers run during the layout, so the elements must be given their report before the Runner
    // starts.
    std::vector<Ref<ReportSection>> sections = {pageHeader_, pageFooter_, reportHeader_, reportFooter_,
                                                detail_};
    for (const auto& g : groups_) {
      sections.push_back(g->Header());
      sections.push_back(g->Footer());
    }
    // Sections that were not set are null and are skipped by the loop condition.
    for (const auto& s : sections)
      for (int i = 0; s && i < s->Count(); ++i) s->Item(i)->SetReport(self);
  }
  // Exceptions from the data source or from a field's handler end the run here; they become error_
  // and a false result, and no partial document is kept.
  try {
    Runner runner(*this, *data, setup);
    if (!runner.Usable()) {
      error_ = "The page has no printable area.";
      return false;
    }
    document_ = runner.Run();
    return true;
  } catch (const RuntimeException& e) {
    error_ = String("The report failed: ") + e.Message();
  } catch (const std::exception& e) {
    error_ = String("The report failed: ") + String(e.what());
  }
  document_ = nullptr;
  return false;
}

}  // namespace fw
