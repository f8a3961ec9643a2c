/*
 * Builds, prints and exports reports whose pages hold print elements, charts and groups, which may
 * nest. Execute runs Build and records a failure as text; the PDF, text and print calls refuse a
 * failed build. Output walks from report to page to group, collecting a Group2D drawing for print
 * or handing elements to an export filter. Element_Add turns a group member's position into page
 * coordinates. Paper, margins and resolution live in modPrintingGlobals, so these long operations
 * take ReportEngineLock and put the report's own values in force first.
 */
#include "reports/ReportObjects.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "common/TextConversions.h"
#include "common/TextUtilities.h"
#include "fw/Application.h"
#include "fw/Graphics.h"
#include "fw/Log.h"
#include "fw/Picture.h"
#include "fw/PrinterSetup.h"
#include "fw/Text.h"
#include "fw/Thread.h"
#include "reports/CQVRPDF_ExportFilter.h"
#include "reports/LayoutWriter.h"
#include "reports/modPrintingGlobals.h"
#include "runtime/infMessageReceiver.h"

namespace pg = modPrintingGlobals;

namespace {

// Lets the preview's main thread run during long loops of a build.
void EngineYield() {
  // On the main thread this does nothing; only a worker gives up its time slice.
  if (fw::Thread::OnWorker()) std::this_thread::yield();
}

// Bars and lines are the chart kinds a page accepts and a group draws or exports; another
// CQVRChart subclass has to be added here first.
bool IsChart(const fw::Object* o) {
  return dynamic_cast<const CQVRChart_Bars*>(o) || dynamic_cast<const CQVRChart_Lines*>(o);
}

bool IsRotatedText(const fw::Ref<fw::Object>& o) {
  auto t = o.As<CQVRText>();
  return t && t->RotateAngel() != 0;
}

}  // namespace

// Recursive because locked calls nest on one thread: PdfSave holds it while it calls ExportTo,
// which locks again. A plain mutex would block there for good.
std::recursive_mutex& ReportEngineLock() {
  static std::recursive_mutex m;
  return m;
}

void ReportEngineLog(const fw::String& line) { fw::Log(line, 0); }

// ---- group -----------------------------------------------------------------

CQVRGroup::CQVRGroup() = default;

// No members exist yet, so the setters only store the position and derive the one that includes
// the margins.
CQVRGroup::CQVRGroup(double left_mm, double top_mm) {
  SetLeft_Pixel(pg::MMToPixel(left_mm));
  SetTop_Pixel(pg::MMToPixel(top_mm));
}

CQVRGroup::~CQVRGroup() {
  // Removes from the last index down, so the indexes still to come stay valid while the drawing
  // shrinks.
  if (eoGroup)
    for (int i = eoGroup->Count() - 1; i >= 0; --i) eoGroup->Remove(i);
  members_.clear();
}

// k counts from 1: with three members, 1 to 3 give a member and 0 or 4 give nil.
fw::Ref<fw::Object> CQVRGroup::Element(int k) const {
  if (k < 1 || k > Element_Count()) return nullptr;
  return members_[static_cast<std::size_t>(k - 1)];
}

fw::String CQVRGroup::Element_Type(int k) const { return pg::ElementTypeName(Element(k).get()); }

// Stores the member as it is. Unlike Element_Add it neither shifts the member by the group's
// position nor counts it in the group's height and width.
void CQVRGroup::AddElement(const fw::Ref<fw::Object>& member) {
  if (member) members_.push_back(member);
}

// edLeft_Pixel and edTop_Pixel count from the margins, edLeft and edTop from the paper edge.
// Drawing and export use the latter, so both setters call this after each change.
void CQVRGroup::Translate_Property_To_PropertyPX() {
  edLeft = edLeft_Pixel + pg::BorderLeft_Pixel();
  edTop = edTop_Pixel + pg::BorderTop_Pixel();
}

// Members hold page coordinates, so those already added must move by the same distance: going from
// 10 to 25 shifts them by 15.
void CQVRGroup::SetLeft_Pixel(double v) {
  const double old = edLeft_Pixel;
  edLeft_Pixel = v;
  Translate_Property_To_PropertyPX();
  MoveMembers(v - old, 0);
}

void CQVRGroup::SetTop_Pixel(double v) {
  const double old = edTop_Pixel;
  edTop_Pixel = v;
  Translate_Property_To_PropertyPX();
  MoveMembers(0, v - old);
}

double CQVRGroup::Left_MM() const { return pg::PixelToMM(edLeft_Pixel); }
void CQVRGroup::SetLeft_MM(double v) { SetLeft_Pixel(pg::MMToPixel(v)); }
double CQVRGroup::Top_MM() const { return pg::PixelToMM(edTop_Pixel); }
void CQVRGroup::SetTop_MM(double v) { SetTop_Pixel(pg::MMToPixel(v)); }

// Shifts by a distance, not to a position. A nested group moves through its own setters, which
// call back into this method for its members, so any depth is covered.
void CQVRGroup::MoveMembers(double dx, double dy) {
  for (const auto& m : members_) {
    if (auto g = m.As<CQVRGroup>()) {
      if (dx != 0) g->SetLeft_Pixel(g->Left_Pixel() + dx);
      if (dy != 0) g->SetTop_Pixel(g->Top_Pixel() + dy);
    } else if (auto e = m.As<CQVRPrintElement>()) {
      e->Left_Pixel += dx;
      e->Top_Pixel += dy;
      // A free line (drawn to its end point) moves as a whole.
      if (auto l = m.As<CQVRLine>()) {
        const fw::String& k = l->Straight;
        if (!(k == "horizontal" || k == "vertical" || k == "diagonal left-right" || k == "diagonal right-left")) {
          l->LeftEnd_Pixel += dx;
          l->TopEnd_Pixel += dy;
        }
      }
    } else if (auto c = m.As<CQVRChart>()) {
      c->Left_Pixel += dx;
      c->Top_Pixel += dy;
    }
    EngineYield();
  }
}

// Takes a member whose position is relative to the group and makes it a page position. A kind that
// ElementTypeName does not know has an empty name and is dropped silently. Adding the same object
// twice would shift it twice.
void CQVRGroup::Element_Add(const fw::Ref<fw::Object>& member) {
  if (!member) return;
  if (!ebPropertyTranslated) {
    Translate_Property_To_PropertyPX();
    ebPropertyTranslated = true;
  }
  const fw::String kind = pg::ElementTypeName(member.get());
  if (kind == "Group")
    AddGroup(member.As<CQVRGroup>());
  else if (!kind.IsEmpty())
    AddPlaced(member, kind);
}

// Measures the member in the group's coordinates first and shifts it afterwards. For a group at
// 100, a rectangle at 10 with width 50 gives a right edge of 60 for the group's width, and its own
// left becomes 110.
void CQVRGroup::AddPlaced(const fw::Ref<fw::Object>& member, const fw::String& kind) {
  double L = 0, T = 0, bottom = 0, right = 0;
  if (auto c = member.As<CQVRChart>()) {
    L = c->Left_Pixel;
    T = c->Top_Pixel;
    bottom = T + c->Height_Pixel;
    right = L + c->Width_Pixel;
  } else {
    // The kind text alone decides the unchecked casts below, so a name returned by ElementTypeName
    // must go with the class it is cast to here.
    auto* e = static_cast<CQVRPrintElement*>(member.As<CQVRPrintElement>().get());
    L = e->Left_Pixel;
    T = e->Top_Pixel;
    if (kind == "Checkbox" || kind == "Rectangle") {
      auto* r = static_cast<CQVRRectangle*>(e);
      bottom = T + r->Height_Pixel;
      right = L + r->Width_Pixel;
    } else if (kind == "Triangle") {
      auto* t = static_cast<CQVRTriangle*>(e);
      bottom = T + pg::MMToPixel(t->Height_MM());
      // The wider of the two widths counts, so the group's box covers the triangle by either
      // measure.
      right = std::max(L + pg::MMToPixel(t->Width_MM()), L + t->Width_Pixel);
    } else if (kind == "Oval") {
      auto* o = static_cast<CQVROval*>(e);
      bottom = T + o->Height_Pixel;
      right = L + o->Width_Pixel;
    } else if (kind == "Image") {
      auto* i = static_cast<CQVRImage*>(e);
      // An image without a picture counts with the box it was given.
      if (i->Picture) {
        // Turns picture rows into 72 dpi units: 300 rows at 150 dpi make 144. A resolution of zero
        // or less counts as 72, which keeps the row count and avoids dividing by zero.
        const double r = i->Picture->VerticalResolution();
        bottom = T + i->Picture->Height() * 72.0 / (r > 0 ? r : 72);
      } else {
        bottom = T + std::max(0.0, i->Height_Pixel_Scaled());
      }
      right = L + i->Width_Pixel_Scaled();
    } else if (kind == "Line") {
      auto* l = static_cast<CQVRLine*>(e);
      if (l->Straight == "horizontal") {
        bottom = T + l->Thickness_Pixel;
        right = L + l->Length_Pixel;
      } else if (l->Straight == "vertical") {
        bottom = T + l->Length_Pixel;
        right = L + l->Thickness_Pixel;
      } else if (l->Straight == "diagonal left-right" || l->Straight == "diagonal right-left") {
        // A diagonal fills a square whose side is its length, so both directions give the same
        // box.
        bottom = T + l->Length_Pixel;
        right = L + l->Length_Pixel;
      } else {
        // A free line reaches to the farther of its two points.
        bottom = std::max(T, l->TopEnd_Pixel) + l->Thickness_Pixel;
        right = std::max(L, l->LeftEnd_Pixel) + l->Thickness_Pixel;
      }
      // The end point is relative to the group like the start, so it needs the same shift. This
      // has to follow the measuring above, which compares it with the unshifted L and T.
      l->LeftEnd_Pixel += edLeft_Pixel;
      l->TopEnd_Pixel += edTop_Pixel;
    } else if (kind == "Text") {
      auto* t = static_cast<CQVRText*>(e);
      bottom = T + pg::MMToPixel(t->TextHeight_MM());
      right = L + t->TextWidth_Pixel();
    } else if (kind == "Rtf") {
      auto* r = static_cast<CQVRRtf*>(e);
      bottom = T + r->Height_Pixel();
      right = L + r->Text_WidthPixel();
    }
    e->Left_Pixel = L + edLeft_Pixel;
    e->Top_Pixel = T + edTop_Pixel;
  }
  if (auto c = member.As<CQVRChart>()) {
    c->Left_Pixel = L + edLeft_Pixel;
    c->Top_Pixel = T + edTop_Pixel;
  }
  // The extent runs from the group's origin to the farthest edge seen and only grows; members do
  // not add up. Right edges of 60 and 40 leave it at 60.
  edSummaryHeight = std::max(edSummaryHeight, bottom - 0);
  edSummaryWidth = std::max(edSummaryWidth, right - 0);
  members_.push_back(member);
}

// Puts the nested group's members into a new group at the summed position. With this group at 100
// and the nested one at 20, a member stored at 25 goes back to 5, and the copy at 120 then places
// it at 125. The member objects are shared, not cloned, so the group passed in holds members that
// have moved.
void CQVRGroup::AddGroup(const fw::Ref<CQVRGroup>& nested) {
  if (!nested) return;
  auto copy = fw::New<CQVRGroup>(0.0, 0.0);
  copy->SetLeft_Pixel(edLeft_Pixel + nested->Left_Pixel());
  copy->SetTop_Pixel(edTop_Pixel + nested->Top_Pixel());
  const double dx = nested->Left_Pixel(), dy = nested->Top_Pixel();
  for (const auto& m : nested->members_) {
    if (auto g = m.As<CQVRGroup>()) {
      // The setter takes the inner group's own members along, so they stay in step when
      // Element_Add below unpacks that group in turn.
      g->SetLeft_Pixel(g->Left_Pixel() - dx);
      g->SetTop_Pixel(g->Top_Pixel() - dy);
    } else if (auto e = m.As<CQVRPrintElement>()) {
      e->Left_Pixel -= dx;
      e->Top_Pixel -= dy;
      if (auto l = m.As<CQVRLine>()) {
        // The end point travels with the start; the copy places both.
        l->LeftEnd_Pixel -= dx;
        l->TopEnd_Pixel -= dy;
      }
    } else if (auto c = m.As<CQVRChart>()) {
      c->Left_Pixel -= dx;
      c->Top_Pixel -= dy;
    }
    copy->Element_Add(m);
    EngineYield();
  }
  // The copy measures from its own origin, so its offset is added: 20 down with a height of 60
  // reaches 80 in this group.
  edSummaryHeight = std::max(edSummaryHeight, dy + copy->edSummaryHeight);
  edSummaryWidth = std::max(edSummaryWidth, dx + copy->edSummaryWidth);
  members_.push_back(copy);
}

// Searches depth first in the order of adding and returns the first match, so a duplicate name
// further back is not reached. Charts are passed over, and an empty name finds nothing, even if
// elements have no name.
fw::Ref<CQVRPrintElement> CQVRGroup::Element_Find(const fw::String& name) const {
  if (name.IsEmpty()) return nullptr;
  for (const auto& m : members_) {
    if (auto e = m.As<CQVRPrintElement>()) {
      if (e->Name == name) return e;
    } else if (auto g = m.As<CQVRGroup>()) {
      if (auto found = g->Element_Find(name)) return found;
    }
    EngineYield();
  }
  return nullptr;
}

// 2.8346456692913 is 72 / 25.4, the 72 dpi pixels in a millimetre. The result is rounded to
// hundredths: 100 pixels give 35.28 mm.
double CQVRGroup::Height_MM() const { return std::round(edSummaryHeight / 2.8346456692913 * 100) / 100; }
double CQVRGroup::Width_MM() const { return std::round(edSummaryWidth / 2.8346456692913 * 100) / 100; }
// Scale is a percentage: at 50, a height of 35.28 mm becomes 17.64.
double CQVRGroup::Height_MM_Scaled() const { return Height_MM() * (Scale / 100); }
double CQVRGroup::Width_MM_Scaled() const { return Width_MM() * (Scale / 100); }

// Refreshes direct print elements only; a nested group does this for its own members when its
// GetDrawGroupObject runs.
void CQVRGroup::Group_ScaleAll(bool forPreview) {
  for (const auto& m : members_) {
    if (auto e = m.As<CQVRPrintElement>()) e->Refresh(forPreview);
    EngineYield();
  }
}

// Serves two modes through ebExporting. Normally it appends the members to a new Group2D; during
// ExportElementsTo it sends them to eoCurFilter and the group stays empty. Visibility for printing
// is checked only in the export mode.
fw::Ref<fw::Group2D> CQVRGroup::GetDrawGroupObject(bool forPreview) {
  eoGroup = fw::New<fw::Group2D>();
  // Positions are kept at 72 dpi and scaled to the current resolution: at 300 dpi, 72 becomes 300.
  const double k = pg::Resolution_DPI() / 72.0;
  eoGroup->SetX(edLeft * k);
  eoGroup->SetY(edTop * k);
  // An export hands each member to the filter through its own export pass
  // and then redraws the group for the preview (ExportElementsTo): a drawing
  // for printing made now, or the member's own preview redraw after its
  // pass, would be thrown away unseen.
  if (!ebExporting) Group_ScaleAll(forPreview);
  // Rotated texts go ahead of all other members, in the drawing as in the export; the second loop
  // skips them so that none appears twice.
  for (const auto& m : members_) {
    if (!IsRotatedText(m)) continue;
    auto t = m.As<CQVRText>();
    if (!ebExporting)
      eoGroup->Append(t);
    else if (t->VisibleByPrinting())
      t->ExportPass(eoCurFilter);
  }
  for (const auto& m : members_) {
    if (auto g = m.As<CQVRGroup>()) {
      if (!ebExporting)
        eoGroup->Append(g->GetDrawGroupObject(forPreview));
      else
        g->ExportTo(eoCurFilter);
    } else if (auto c = m.As<CQVRChart>()) {
      if (!IsChart(c.get())) continue;
      if (!ebExporting) {
        // A chart may give no drawing, and then nothing is appended for it.
        if (auto d = c->getDrawChartObjekt(forPreview)) eoGroup->Append(d);
      } else {
        c->ExportTo(eoCurFilter);
      }
    } else if (auto e = m.As<CQVRPrintElement>()) {
      if (IsRotatedText(m)) continue;
      if (!ebExporting)
        eoGroup->Append(e);
      else if (e->VisibleByPrinting())
        e->ExportPass(eoCurFilter);
    }
  }
  eoGroup->SetScale(Scale / 100);
  return eoGroup;
}

// Gives the filter the group as one item, with its position from the paper edge; the members are
// walked by ExportElementsTo.
void CQVRGroup::ExportTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  filter->onData(this, edLeft, edTop);
}

// Runs the drawing code once in export mode and once more for the preview. The inner block has to
// end before the second run, or that run would export again, and at 72 dpi.
void CQVRGroup::ExportElementsTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  {
    // Clears the export state when the block is left, also by an exception; otherwise the next
    // drawing of this group would go to a filter that may be gone.
    struct Restore {
      CQVRGroup& g;
      ~Restore() {
        g.ebExporting = false;
        g.eoCurFilter = nullptr;
      }
    } restore{*this};
    eoCurFilter = filter;
    ebExporting = true;
    // At 72 dpi the scale factor in GetDrawGroupObject is 1, so stored positions are used
    // unchanged.
    pg::ResolutionScope at72(72);
    GetDrawGroupObject(false);
  }
  GetDrawGroupObject(true);
}

// Reaches the members present now. Element_Add of the group sets no brightness, so a member added
// later keeps its own until the next call.
void CQVRGroup::SetBrightNess(std::int32_t percent) {
  for (const auto& m : members_) {
    if (auto g = m.As<CQVRGroup>())
      g->SetBrightNess(percent);
    else if (auto c = m.As<CQVRChart>())
      c->BrightNess = percent;
    else if (auto e = m.As<CQVRPrintElement>())
      e->BrightNess = percent;
  }
}

// Stops at the first real picture, looking into nested groups too.
bool CQVRGroup::HasRealPicture() const {
  for (int k = 1; k <= Element_Count(); ++k) {
    fw::Ref<fw::Object> m = Element(k);
    if (auto i = m.As<CQVRImage>()) {
      if (i->IsRealPicture()) return true;
    } else if (auto g = m.As<CQVRGroup>()) {
      if (g->HasRealPicture()) return true;
    }
  }
  return false;
}

// ---- page ------------------------------------------------------------------

bool CQVRPage::Visible() const { return TextToBoolean(VisibleAsString); }
// The state is kept as text, and Visible() reads that text back, so both must use the matching
// pair of conversions.
void CQVRPage::SetVisible(bool v) { VisibleAsString = BooleanToText(v); }

// Accepts print elements, groups and bar or line charts and silently drops the rest. Positions
// stay as given, since they already count from the page's margins. The page's brightness replaces
// the element's own.
void CQVRPage::Element_Add(const fw::Ref<fw::Object>& element) {
  if (!element) return;
  const bool printElement = static_cast<bool>(element.As<CQVRPrintElement>());
  const bool group = static_cast<bool>(element.As<CQVRGroup>());
  if (!printElement && !group && !IsChart(element.get())) return;
  // The returned height is not used; the call matters only for what it does inside the text.
  if (auto t = element.As<CQVRText>()) t->TextHeight_MM();
  if (auto g = element.As<CQVRGroup>())
    g->SetBrightNess(eiBrightNess);
  else if (auto c = element.As<CQVRChart>())
    c->BrightNess = eiBrightNess;
  else if (auto e = element.As<CQVRPrintElement>())
    e->BrightNess = eiBrightNess;
  elements_.push_back(element);
}

fw::Ref<fw::Object> CQVRPage::Element(int j) const {
  if (j < 1 || j > Element_Count()) return nullptr;
  return elements_[static_cast<std::size_t>(j - 1)];
}

fw::String CQVRPage::Element_Type(int j) const { return pg::ElementTypeName(Element(j).get()); }

fw::Ref<CQVRPrintElement> CQVRPage::Element_Find(const fw::String& name) const {
  if (name.IsEmpty()) return nullptr;
  for (const auto& o : elements_) {
    if (auto e = o.As<CQVRPrintElement>()) {
      if (e->Name == name) return e;
    } else if (auto g = o.As<CQVRGroup>()) {
      if (auto found = g->Element_Find(name)) return found;
    }
    EngineYield();
  }
  return nullptr;
}

fw::Ref<CQVRPrintElement> CQVRPage::Element_Find_Pos(double, double) const { return nullptr; }

// Compares by identity, not by name, and only among the page's direct elements. The others keep
// their order.
bool CQVRPage::Element_Delete(const fw::Ref<fw::Object>& element) {
  if (!element) return false;
  std::vector<fw::Ref<fw::Object>> kept;
  for (const auto& o : elements_)
    if (o.get() != element.get()) kept.push_back(o);
  elements_ = std::move(kept);
  return true;
}

bool CQVRPage::Element_DeleteByName(const fw::String& name) {
  if (name.IsEmpty()) return false;
  fw::Ref<CQVRPrintElement> e = Element_Find(name);
  return Element_Delete(e);
}

// Each listed name takes the first element of that name not yet placed; unlisted ones follow in
// their old order. With A, B, C, B and the names B and A, the result is first B, A, C, second B.
// Unknown names are ignored, and charts and groups never match, so they stay among the rest.
void CQVRPage::Elements_Reorder(const fw::String& names, const fw::String& separator) {
  if (names.IsEmpty()) return;
  const fw::String list = StripSuffix(fw::RTrim(names), separator, false);
  std::vector<bool> placed(elements_.size(), false);
  std::vector<fw::Ref<fw::Object>> order;
  // Without a separator the whole text is one name.
  const int n = separator.IsEmpty() ? 1 : fw::CountFields(list, separator);
  for (int i = 1; i <= n; ++i) {
    const fw::String name = separator.IsEmpty() ? list : fw::NthField(list, separator, i);
    if (name.IsEmpty()) continue;
    for (std::size_t j = 0; j < elements_.size(); ++j) {
      if (placed[j]) continue;
      auto e = elements_[j].As<CQVRPrintElement>();
      if (e && e->Name == name) {
        placed[j] = true;
        order.push_back(elements_[j]);
        break;
      }
    }
    EngineYield();
  }
  for (std::size_t j = 0; j < elements_.size(); ++j)
    if (!placed[j]) order.push_back(elements_[j]);
  elements_ = std::move(order);
}

// Matches by identity, so groups and charts can be ordered too. Nil and foreign references are
// ignored and missing elements are put at the end, so no element is lost or doubled.
void CQVRPage::Elements_Reorder(const std::vector<fw::Ref<fw::Object>>& order) {
  std::vector<bool> placed(elements_.size(), false);
  std::vector<fw::Ref<fw::Object>> result;
  result.reserve(elements_.size());
  for (const auto& wanted : order) {
    if (!wanted) continue;
    for (std::size_t j = 0; j < elements_.size(); ++j) {
      if (placed[j] || elements_[j].get() != wanted.get()) continue;
      placed[j] = true;
      result.push_back(elements_[j]);
      break;
    }
  }
  for (std::size_t j = 0; j < elements_.size(); ++j)
    if (!placed[j]) result.push_back(elements_[j]);
  elements_ = std::move(result);
}

// Refreshes the print elements for the wanted mode before any is appended. Groups and charts get
// the mode through their own drawing calls. As in a group, rotated texts come first.
fw::Ref<fw::Group2D> CQVRPage::GetDrawPageObject(bool forPreview) {
  drawing_ = fw::New<fw::Group2D>();
  for (const auto& o : elements_)
    if (auto e = o.As<CQVRPrintElement>()) e->Refresh(forPreview);
  for (const auto& o : elements_)
    if (IsRotatedText(o)) drawing_->Append(o.As<CQVRText>());
  for (const auto& o : elements_) {
    if (auto g = o.As<CQVRGroup>()) {
      drawing_->Append(g->GetDrawGroupObject(forPreview));
    } else if (auto c = o.As<CQVRChart>()) {
      if (auto d = c->getDrawChartObjekt(forPreview)) drawing_->Append(d);
    } else if (auto e = o.As<CQVRPrintElement>()) {
      if (!IsRotatedText(o)) drawing_->Append(e);
    }
    EngineYield();
  }
  return drawing_;
}

// Follows the element order without putting rotated texts first. The visibility check covers
// direct print elements here; groups check their members themselves.
void CQVRPage::ExportTo(CQVRExport_Filter* filter) {
  if (!filter) return;
  for (const auto& o : elements_) {
    if (auto g = o.As<CQVRGroup>())
      g->ExportTo(filter);
    else if (auto c = o.As<CQVRChart>())
      c->ExportTo(filter);
    else if (auto e = o.As<CQVRPrintElement>()) {
      if (e->VisibleByPrinting()) e->ExportTo(filter);
    }
    EngineYield();
  }
}

// The value is also kept for elements added later, which Element_Add sets to it.
void CQVRPage::SetBrightNess(std::int32_t percent) {
  eiBrightNess = percent;
  for (const auto& o : elements_) {
    if (auto g = o.As<CQVRGroup>())
      g->SetBrightNess(percent);
    else if (auto c = o.As<CQVRChart>())
      c->BrightNess = percent;
    else if (auto e = o.As<CQVRPrintElement>())
      e->BrightNess = percent;
  }
}

bool CQVRPage::HasRealPicture() const {
  for (const auto& o : elements_) {
    if (auto i = o.As<CQVRImage>()) {
      if (i->IsRealPicture()) return true;
    } else if (auto g = o.As<CQVRGroup>()) {
      if (g->HasRealPicture()) return true;
    }
  }
  return false;
}

// ---- report ----------------------------------------------------------------

CQVRReport::CQVRReport() : CQVRReport(nullptr) {}

// Sets the defaults: upright 595 by 842 and 15 mm margins, which also go into the global print
// values. The preview host is a plain pointer and may be null.
CQVRReport::CQVRReport(CQVRReportHost* preview) : eoPrintpreview(preview) {
  Page_Setup(2, 4);
  Set_BorderWidth_MM(15, 15, 15, 15);
  Expirydate = fw::New<fw::Date>();
  Mod_Timestamp = fw::New<fw::Date>();
  Datasource = "none";
  PictureFolder_Extension = "Bilder";
}

// Releases the pages but only forgets the preview and the message receiver; the report does not
// own them.
CQVRReport::~CQVRReport() {
  page_last_ = nullptr;
  pages_.clear();
  eoPrintpreview = nullptr;
  MessageReceiver = nullptr;
}

// The page enters the list before preview and receiver are told, so the count they get includes it
// and is its 1-based number.
void CQVRReport::Page_AddNew() {
  auto p = fw::New<CQVRPage>();
  p->SetBrightNess(eiBrightNess);
  page_last_ = p;
  pages_.push_back(p);
  eiLastPage = Page_Count();
  if (eoPrintpreview) eoPrintpreview->ReportCreate_addPage(Page_Count());
  if (MessageReceiver) MessageReceiver->Progress_Position(Page_Count());
}

fw::Ref<CQVRPage> CQVRReport::Page_Add() {
  Page_AddNew();
  return page_last_;
}

fw::Ref<CQVRPage> CQVRReport::Page_Get(std::int32_t n) const {
  if (n < 1 || n > Page_Count()) return nullptr;
  return pages_[static_cast<std::size_t>(n - 1)];
}

// -1 stands for the last page: with three pages it removes the third and leaves two. Other numbers
// out of range change nothing. Later pages move up by one number.
void CQVRReport::Page_Delete(std::int32_t n) {
  if (Page_Count() == 0) return;
  if (n == -1) n = eiLastPage;
  if (n < 1 || n > Page_Count()) return;
  pages_.erase(pages_.begin() + (n - 1));
  eiLastPage = Page_Count();
  page_last_ = pages_.empty() ? nullptr : pages_.back();
}

// Lets go of the page being filled, while the pages stay in the report. Execute may call this
// twice after a failure.
void CQVRReport::EndCreate() {
  page_last_ = nullptr;
  if (MessageReceiver) MessageReceiver->Progress_End();
}

// An unknown paper format becomes 4. Sizes are given upright and swapped for orientation 1, so
// format 10 gives 792 by 612 then.
void CQVRReport::Page_Setup(std::int32_t orientation, std::int32_t paperFormat) {
  eiPageOrientation = orientation;
  if (paperFormat != 4 && paperFormat != 5 && paperFormat != 10) paperFormat = 4;
  eiPaperFormat = paperFormat;
  int w = 595, h = 842;
  if (paperFormat == 5) {
    w = 420;
    h = 595;
  } else if (paperFormat == 10) {
    w = 612;
    h = 792;
  }
  if (orientation == 1) std::swap(w, h);
  page_width_ = w;
  page_height_ = h;
  // The globals serve the calls that measure right away; the report's own copy lets PageContext
  // restore these values after another report has set its own.
  pg::SetPageWidth_Pixel(w);
  pg::SetPageHeight_Pixel(h);
}

void CQVRReport::Set_BorderWidth_MM(double left, double right, double top, double bottom) {
  Set_BorderWidth_Pixel(pg::MMToPixel(left), pg::MMToPixel(right), pg::MMToPixel(top), pg::MMToPixel(bottom));
}

// The other margin setters end here, so the report's copy and the globals change together. The
// order is left, right, top, bottom, the same as in PageContext.
void CQVRReport::Set_BorderWidth_Pixel(double left, double right, double top, double bottom) {
  border_[0] = left;
  border_[1] = right;
  border_[2] = top;
  border_[3] = bottom;
  pg::SetBorderLeft_Pixel(left);
  pg::SetBorderRight_Pixel(right);
  pg::SetBorderTop_Pixel(top);
  pg::SetBorderBottom_Pixel(bottom);
}

// The values hold while the returned scope lives, so callers must keep it in a local variable; a
// dropped result would end it at once.
std::unique_ptr<pg::PageScope> CQVRReport::PageContext() const {
  return std::make_unique<pg::PageScope>(page_width_, page_height_, border_[0], border_[1], border_[2], border_[3]);
}

void CQVRReport::Set_BorderWidth_Inch(double left, double right, double top, double bottom) {
  Set_BorderWidth_Pixel(pg::InchToPixel(left), pg::InchToPixel(right), pg::InchToPixel(top), pg::InchToPixel(bottom));
}

// Searches the pages in order, so the first page with the name wins.
fw::Ref<CQVRPrintElement> CQVRReport::Element_Find(const fw::String& name) const {
  if (name.IsEmpty()) return nullptr;
  for (const auto& p : pages_) {
    if (auto e = p->Element_Find(name)) return e;
    EngineYield();
  }
  return nullptr;
}

fw::Ref<CQVRPrintElement> CQVRReport::Element_Find_Pos(double x, double y, std::int32_t page) const {
  fw::Ref<CQVRPage> p = Page_Get(page);
  return p ? p->Element_Find_Pos(x, y) : nullptr;
}

// Changes the existing pages and keeps the value for those Page_AddNew creates later.
void CQVRReport::SetBrightNess(std::int32_t percent) {
  eiBrightNess = percent;
  for (const auto& p : pages_) {
    p->SetBrightNess(percent);
    EngineYield();
  }
}

bool CQVRReport::Page_HasRealPicture(std::int32_t n) const {
  fw::Ref<CQVRPage> p = Page_Get(n);
  return p && p->HasRealPicture();
}

bool CQVRReport::Report_HasRealPicture() const {
  for (std::int32_t n = 1; n <= Page_Count(); ++n) {
    if (Page_HasRealPicture(n)) return true;
    EngineYield();
  }
  return false;
}

// A token of this report takes precedence; the global flag counts only when there is none.
bool CQVRReport::Cancelled() const { return cancel_token_ ? cancel_token_->load() : pg::BuildCancelled(); }

// Lets no exception from the build out: callers learn of a failure through build_failed_, which
// the output calls check. Both fields are reset first, so an earlier failure does not stick to a
// new run.
void CQVRReport::Execute() {
  std::lock_guard<std::recursive_mutex> engine(ReportEngineLock());
  build_failed_ = false;
  build_failure_ = fw::String();
  // The build measures at its own resolution with the report's paper and
  // margins; whatever it sets stays with it.
  pg::ResolutionScope buildResolution(pg::Resolution_DPI());
  const auto page = PageContext();
  try {
    if (MessageReceiver) MessageReceiver->Progress_Start("Report erstellen", -1);
    try {
      Build();
    } catch (...) {
      // Ends the progress display before the exception goes on to the outer handlers, which record
      // its text.
      EndCreate();
      throw;
    }
    EndCreate();
  } catch (const std::exception& e) {
    build_failed_ = true;
    build_failure_ = e.what();
  } catch (...) {
    build_failed_ = true;
    build_failure_ = "unbekannter Fehler";
  }
  if (build_failed_) {
    try {
      // After a failed Build this is the second EndCreate, so the receiver must bear a repeated
      // Progress_End. If it throws, that is swallowed and the failure is still logged.
      EndCreate();
    } catch (...) {
    }
    ReportEngineLog("Exception in CQVRReport.Execute: " + build_failure_);
  }
}

// Drives the filter in a fixed order: onBeginDoc, then per page onBeginPage, the elements and
// onEndPage, and last onEndDoc. An exception is logged and returned as false, and onEndDoc is then
// not called. A null filter counts as success.
bool CQVRReport::ExportTo(CQVRExport_Filter* filter) {
  if (!filter) return true;
  std::lock_guard<std::recursive_mutex> engine(ReportEngineLock());
  const auto page = PageContext();
  // The wait cursor while the export runs on the main thread; the old
  // cursor comes back on every way out.
  struct WaitCursor {
    // Members are initialised in the order of declaration, so this one must stay ahead of old,
    // which reads it.
    bool set = fw::IsMainThread();
    fw::MouseCursor old = set ? fw::App().Cursor() : fw::MouseCursor::Nil;
    WaitCursor() {
      if (set) fw::App().SetMouseCursor(fw::MouseCursor::Wait);
    }
    ~WaitCursor() {
      if (set) fw::App().SetMouseCursor(old);
    }
  } waitCursor;
  try {
    filter->onBeginDoc();
    for (std::int32_t i = 1; i <= Page_Count(); ++i) {
      fw::Ref<CQVRPage> p = Page_Get(i);
      // A filter can decline a page by returning false; it then gets neither the page's elements
      // nor onEndPage.
      if (filter->onBeginPage(p.get())) {
        p->ExportTo(filter);
        filter->onEndPage();
      }
      EngineYield();
    }
    filter->onEndDoc();
    return true;
  } catch (const std::exception& e) {
    ReportEngineLog(fw::String("Fehler in CQVRReport.ExportTo: ") + e.what());
  } catch (...) {
    ReportEngineLog("Fehler in CQVRReport.ExportTo");
  }
  return false;
}

// Common path of the three PDF calls, which differ only in arguments. The name in what serves the
// error texts, maximum is the progress range, and onlyPage is 0 when no single page is meant.
ReportOutput CQVRReport::PdfSave(const char* what, const fw::Ref<fw::FolderItem>& file, bool compress, bool launch,
                                 std::int32_t onlyPage, bool byName, bool includeFonts, std::int32_t maximum) {
  std::lock_guard<std::recursive_mutex> engine(ReportEngineLock());
  ReportOutput out;
  if (build_failed_) {
    out.error = "Der Bericht wurde nicht vollständig erstellt: " + build_failure_;
    return out;
  }
  // Sends Progress_End on every way out from here on, including exceptions. Being declared after
  // the lock, it runs while the lock is still held.
  struct EndProgress {
    infMessageReceiver* r;
    ~EndProgress() {
      if (r) r->Progress_End();
    }
  } endProgress{MessageReceiver};
  try {
    auto filter = fw::New<CQVRPDF_ExportFilter>(file);
    filter->PDF_OnlyCurrentPage = onlyPage;
    filter->PDF_UsePageNameAsFileName = byName;
    // The dialog comes up only when no file is given for a single document; by page name, file is
    // the target folder.
    filter->PDF_ShowSaveDialog = !byName && !file;
    filter->PDF_LaunchFileAfterSaving = byName ? false : launch;
    filter->PDF_Compress = compress;
    filter->PDF_IncludeFontFile = includeFonts;
    filter->PDF_Title = Title;
    filter->MessageReceiver = MessageReceiver;
    if (MessageReceiver) MessageReceiver->Progress_Start("PDF erstellen...", maximum);
    const bool walked = ExportTo(filter.get());
    // The files written before a failure are told too.
    out.files = filter->SavedFiles();
    // ExportTo has already logged the exception, so only the result text is set here. Errors the
    // filter kept without throwing come through LastError below and are logged there.
    if (!walked) {
      out.error = fw::String("Fehler in CQVRReport.") + what;
      return out;
    }
    out.error = filter->LastError();
    out.ok = out.error.IsEmpty();
    if (!out.ok) ReportEngineLog(fw::String("Fehler in CQVRReport.") + what + ": " + out.error);
  } catch (const std::exception& e) {
    out.error = fw::String("Fehler in CQVRReport.") + what + ": " + e.what();
    ReportEngineLog(out.error);
  } catch (...) {
    out.error = fw::String("Fehler in CQVRReport.") + what;
    ReportEngineLog(out.error);
  }
  return out;
}

ReportOutput CQVRReport::PDF_Save_Page(const fw::Ref<fw::FolderItem>& file, bool compress, bool launch,
                                       std::int32_t page, bool includeFonts) {
  return PdfSave("PDF_Save_Page", file, compress, launch, page, false, includeFonts, 1);
}

ReportOutput CQVRReport::PDF_Save_AllPages(const fw::Ref<fw::FolderItem>& file, bool compress, bool launch,
                                           bool includeFonts) {
  return PdfSave("PDF_Save_AllPages", file, compress, launch, 0, false, includeFonts, Page_Count());
}

ReportOutput CQVRReport::PDF_Save_ByPageFileName(const fw::Ref<fw::FolderItem>& folder, bool compress,
                                                 bool includeFonts) {
  // A folder is required here, because PdfSave shows no dialog when saving by page name.
  if (!folder) {
    ReportOutput out;
    out.error = "Kein Ordner für die PDF-Dateien angegeben.";
    return out;
  }
  return PdfSave("PDF_Save_ByPageFileName", folder, compress, false, 0, true, includeFonts, Page_Count());
}

// The file path is reported only on success; otherwise SaveReportAsText has the error text to
// fill.
ReportOutput CQVRReport::saveAsText(const fw::Ref<fw::FolderItem>& file, std::int32_t page, bool complete) {
  ReportOutput out;
  if (!file) {
    out.error = "Keine Datei angegeben.";
    return out;
  }
  if (build_failed_) {
    out.error = "Der Bericht wurde nicht vollständig erstellt: " + build_failure_;
    return out;
  }
  std::lock_guard<std::recursive_mutex> engine(ReportEngineLock());
  const auto context = PageContext();
  out.ok = SaveReportAsText(file, this, page, complete, &out.error);
  if (out.ok) out.files.push_back(file->PosixPath());
  return out;
}

// ---- printing --------------------------------------------------------------

std::shared_ptr<fw::PrinterSetup> CQVRReport::Printersetup_Get() {
  try {
    fw::PrinterSetup defaults;
    defaults.SetMaxHorizontalResolution(-1);
    defaults.SetMaxVerticalResolution(-1);
    // Read from a fresh default setup before the real one is fetched; the paper checks below use
    // these numbers.
    const int w = defaults.PageWidth(), h = defaults.PageHeight();
    std::shared_ptr<fw::PrinterSetup> setup = pg::f_getRealPrinterSetup(PrinterSetup_Auto, eiPaperFormat);
    if (!setup) return nullptr;
    setup->SetLandscape(eiPageOrientation == 1);
    bool fits = true, ask = false;
    if (eiPaperFormat == 4) {
      // One matching side is enough, so 595 by 842 and 842 by 595 both pass.
      fits = w == 842 || h == 842;
      ask = !PrinterSetup_Auto;
    } else if (eiPaperFormat == 5) {
      fits = w == 420 || h == 420;
      ask = !PrinterSetup_Auto;
    } else if (eiPaperFormat == 10) {
      fits = w == 792 || h == 792;
      // For this format the dialog may open even with the automatic setup; for the other two only
      // without it.
      ask = true;
    }
    if (!fits && ask) setup->PageSetupDialog();
    return setup;
  } catch (const std::exception& e) {
    ReportEngineLog(fw::String("Fehler in CQVRReport.Printersetup_Get: ") + e.what());
  } catch (...) {
    ReportEngineLog("Fehler in CQVRReport.Printersetup_Get");
  }
  return nullptr;
}

const char* const kNoPrinterText =
    "Es ist kein Drucker eingerichtet. Mit \"PDF\" sichern Sie das Dokument als PDF-Datei.";

// first and last count from 0, while Page_Get counts from 1, hence the i + 1 below. wholeRange
// lets the dialog's page range replace both and turns on progress per page.
ReportOutput CQVRReport::Print(const char* what, std::int32_t first, std::int32_t last, bool wholeRange,
                               bool showDialog) {
  ReportOutput out;
  if (!Print_Check()) {
    out.error = "Der Bericht darf nicht gedruckt werden.";
    return out;
  }
  if (build_failed_) {
    out.error = "Der Bericht wurde nicht vollständig erstellt: " + build_failure_;
    return out;
  }
  std::lock_guard<std::recursive_mutex> engine(ReportEngineLock());
  const auto page = PageContext();
  // Set only after Progress_Start, so an early return or an error before that point sends no
  // Progress_End.
  bool started = false;
  try {
    std::shared_ptr<fw::PrinterSetup> setup = Printersetup_Get();
    if (!setup) throw std::runtime_error("keine Druckereinstellung");
    // Without a printer the dialog offers printing to a file; where it
    // cannot be shown either, the user is told so (not a cancel).
    bool noPrinter = false;
    fw::Ref<fw::Graphics> g = fw::OpenPrintJob(*setup, showDialog, noPrinter);
    if (noPrinter) {
      out.error = kNoPrinterText;
      return out;
    }
    if (!g) {
      out.error = "Der Druck wurde abgebrochen.";
      out.cancelled = true;
      return out;
    }
    if (MessageReceiver) MessageReceiver->Progress_Start("Drucken...", wholeRange ? Page_Count() : -1);
    started = true;
    // The page drawings are made at the printer's resolution: at 600 dpi a position of 72 becomes
    // 600. A resolution of zero or less falls back to 72.
    const int dpi = setup->HorizontalResolution() > 0 ? setup->HorizontalResolution() : 72;
    pg::ResolutionScope printing(dpi);
    ReportEngineLog("Print DPI: " + fw::Str(dpi));
    g->SetUseOldRenderer(true);
    if (wholeRange && showDialog) {
      // The dialog counts pages from 1 and may name more than there are: 2 to 9 in a report of
      // five gives indexes 1 to 4, the pages 2 to 5.
      first = std::min(std::max(0, g->FirstPage() - 1), Page_Count() - 1);
      last = std::min(Page_Count() - 1, g->LastPage() - 1);
    }
    // All drawings are made before the first is printed, so an error while making one leaves no
    // page drawn on the job.
    std::vector<fw::Ref<fw::Group2D>> drawings;
    for (std::int32_t i = first; i <= last; ++i) {
      if (MessageReceiver && wholeRange) MessageReceiver->Progress_Position(i + 1);
      drawings.push_back(Page_Get(i + 1)->GetDrawPageObject(false));
      EngineYield();
    }
    for (std::size_t i = 0; i < drawings.size(); ++i) {
      // Moves on between pages only, so three drawings take two calls and no empty page follows
      // the last.
      if (i > 0) g->NextPage();
      g->DrawObject(drawings[i], setup->PageLeft(), setup->PageTop());
      EngineYield();
    }
    out.ok = true;
  } catch (const std::exception& e) {
    out.error = fw::String("Fehler in CQVRReport.") + what + ": " + e.what();
    ReportEngineLog(out.error);
  } catch (...) {
    out.error = fw::String("Fehler in CQVRReport.") + what;
    ReportEngineLog(out.error);
  }
  if (started && MessageReceiver) MessageReceiver->Progress_End();
  return out;
}

ReportOutput CQVRReport::Print_AllPages(bool showDialog) {
  return Print("Print_AllPages", 0, Page_Count() - 1, true, showDialog);
}

ReportOutput CQVRReport::Print_Page(std::int32_t page, bool showDialog) {
  // Print uses the page without a nil check, so a number out of range has to be caught here.
  if (!Page_Get(page)) {
    ReportOutput out;
    out.error = "Die Seite " + fw::Str(page) + " gibt es nicht.";
    return out;
  }
  return Print("printPage", page - 1, page - 1, false, showDialog);
}
