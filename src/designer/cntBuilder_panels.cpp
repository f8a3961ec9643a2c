// The design surface's property area: one panel of each class, made once,
// embedded into cnvProperty_Embed and kept; the shown one gets the unit and
// the object, the others are hidden; a panel taller than the area scrolls
// in steps of 25 pixels.
#include <cmath>
#include <typeinfo>

#include "designer/CQVRElements_Builder.h"
#include "designer/cntBuilder.h"
#include "designer/cntBuilder_Properties.h"
#include "fw/Canvas.h"
#include "fw/Graphics.h"
#include "fw/ScrollBar.h"
#include "fw/SystemColors.h"
#include "reports/ReportObjects.h"
#include "reports/modPrintingGlobals.h"

namespace {

// A null pointer gives false, since dynamic_cast of null is null. A class derived from Panel
// passes the test as well.
template <class Panel>
bool IsPanel(const fw::Object* p) {
  return dynamic_cast<const Panel*>(p) != nullptr;
}

}  // namespace

// Searches only the panels already made and makes none itself. A null result means either an
// unknown class name or a known class whose panel has not been loaded yet. The pointer is
// borrowed: panels_ keeps the reference.
CBuilder_Property* cntBuilder::getEmbededControl(const fw::String& className) const {
  using Test = bool (*)(const fw::Object*);
  struct Entry {
    const char* name;
    Test test;
  };
  // Each row pairs a class name with the type test for that class, so the panels need not know
  // their own names. A panel class without a row here cannot be found by name.
  static const Entry kClasses[] = {
      {"cntBuilder_Property_Page", &IsPanel<cntBuilder_Property_Page>},
      {"cntBuilder_Property_Text", &IsPanel<cntBuilder_Property_Text>},
      {"cntBuilder_Property_Rectangle", &IsPanel<cntBuilder_Property_Rectangle>},
      {"cntBuilder_Property_Oval", &IsPanel<cntBuilder_Property_Oval>},
      {"cntBuilder_Property_Line", &IsPanel<cntBuilder_Property_Line>},
      {"cntBuilder_Property_Image", &IsPanel<cntBuilder_Property_Image>},
      {"cntBuilder_Property_CheckBox", &IsPanel<cntBuilder_Property_CheckBox>},
      {"cntBuilder_Property_Multi", &IsPanel<cntBuilder_Property_Multi>},
  };
  for (const Entry& c : kClasses) {
    if (!className.Exact(c.name)) continue;
    for (const auto& p : panels_)
      if (c.test(p.get())) return p.get();
    return nullptr;
  }
  return nullptr;
}

// Three cases: the current panel is already of this class, a kept panel of the class is taken up
// again, or a new one is made. In each the unit is set before the object, so Element_Set runs with
// the right unit in place.
template <class Panel>
void cntBuilder::Property_Load(const fw::Variant& object, bool showHidden) {
  property_object_ = object;
  // No change of panel, so nothing is hidden first. With showHidden false a hidden panel gets the
  // object but stays hidden; the other two cases end by showing their panel whatever showHidden
  // says.
  if (current_panel_ && IsPanel<Panel>(current_panel_.get())) {
    current_panel_->SetMeasuringUnit(unit_);
    current_panel_->Element_Set(object);
    if (showHidden) current_panel_->SetVisible(true);
    return;
  }
  // The panels are all embedded at the same spot, so the old one must go before another is shown
  // there.
  if (current_panel_) current_panel_->SetVisible(false);
  fw::Ref<CBuilder_Property> panel;
  for (const auto& p : panels_)
    if (IsPanel<Panel>(p.get())) panel = p;
  if (panel) {
    panel->SetMeasuringUnit(unit_);
    panel->Element_Set(object);
  } else {
    panel = fw::New<Panel>();
    panel->SetMeasuringUnit(unit_);
    panel->Element_Set(object);
    fw::Canvas& embed = cnvProperty_Embed();
    // The top of 5 is the unscrolled position; the scroll code below counts from the same 5, so
    // the two must be changed together.
    panel->EmbedWithin(*this, embed, 4, 5, embed.Width() - 6, -1);
    // Keeping the reference here is what lets the next load of this class find the panel instead
    // of making a second one.
    panels_.push_back(panel);
  }
  panel->SetVisible(true);
  current_panel_ = panel;
}

void cntBuilder::Property_Load_Page(const fw::Variant& page) { Property_Load<cntBuilder_Property_Page>(page, true); }
void cntBuilder::Property_Load_Text(const fw::Variant& e) { Property_Load<cntBuilder_Property_Text>(e, false); }
void cntBuilder::Property_Load_Rectangle(const fw::Variant& e) {
  Property_Load<cntBuilder_Property_Rectangle>(e, false);
}
void cntBuilder::Property_Load_Oval(const fw::Variant& e) { Property_Load<cntBuilder_Property_Oval>(e, false); }
void cntBuilder::Property_Load_Line(const fw::Variant& e) { Property_Load<cntBuilder_Property_Line>(e, false); }
void cntBuilder::Property_Load_Image(const fw::Variant& e) { Property_Load<cntBuilder_Property_Image>(e, false); }
void cntBuilder::Property_Load_Checkbox(const fw::Variant& e) { Property_Load<cntBuilder_Property_CheckBox>(e, false); }
// The argument is ignored: several elements have no single object, so property_object_ becomes
// empty while this panel is shown.
void cntBuilder::Property_Load_Multi(const fw::Variant&) {
  Property_Load<cntBuilder_Property_Multi>(fw::Variant(), true);
}

// The order of the tests decides: a page gets its panel even while elements are selected, and two
// or more selected elements get the common panel even for an empty variant. An object of no listed
// kind leaves the shown panel as it is.
void cntBuilder::Property_Load_Element(const fw::Variant& element) {
  fw::Ref<fw::Object> o = element.ObjectValue();
  if (o && dynamic_cast<CQVRPage*>(o.get())) {
    Property_Load_Page(element);
    return;
  }
  if (selection_.size() >= 2) {
    Property_Load_Multi(fw::Variant());
    return;
  }
  if (!o) return;
  if (dynamic_cast<CQVRCheckbox*>(o.get()))
    Property_Load_Checkbox(element);
  else if (dynamic_cast<CQVRText*>(o.get()))
    Property_Load_Text(element);
  else if (dynamic_cast<CQVRImage*>(o.get()))
    Property_Load_Image(element);
  else if (dynamic_cast<CQVRLine*>(o.get()))
    Property_Load_Line(element);
  else if (dynamic_cast<CQVROval*>(o.get()))
    Property_Load_Oval(element);
  else if (dynamic_cast<CQVRRectangle*>(o.get()))
    Property_Load_Rectangle(element);
}

// Loading each class once with an empty object makes all the panels, so later selections only take
// up kept ones. Each load hides the one before, which leaves the panel for several elements as the
// current one.
void cntBuilder::loadAllPropertyPanel() {
  ReportEngineLog("Load all property panel --> Start");
  Property_Load_Page(fw::Variant());
  Property_Load_Text(fw::Variant());
  Property_Load_Rectangle(fw::Variant());
  Property_Load_Oval(fw::Variant());
  Property_Load_Line(fw::Variant());
  Property_Load_Image(fw::Variant());
  Property_Load_Checkbox(fw::Variant());
  Property_Load_Multi(fw::Variant());
  property_object_ = fw::Variant();
  // Until a layout is open the property area shows no panel.
  if (!report_ && current_panel_) current_panel_->SetVisible(false);
  ReportEngineLog("Load all property panel --> Ende");
}

void cntBuilder::Scrollbar_Adjust_Property() {
  CBuilder_Property* p = current_panel_.get();
  fw::Canvas& e = cnvProperty_Embed();
  fw::ScrollBar& b = scbPropertyBar();
  fw::Canvas& a = cnvProperty();
  if (!p) {
    if (b.Visible()) {
      b.SetVisible(false);
      e.SetWidth(a.Width() - 4);
    }
    return;
  }
  // The panel's top inside the embed area.
  if (p->Height() <= e.Height()) {
    // The value goes back to the minimum before the bar is hidden, so a later tall panel does not
    // start half scrolled.
    if (b.Visible()) {
      b.SetValue(b.Minimum());
      b.SetVisible(false);
      e.SetWidth(a.Width() - 4);
    }
    if (p->Top() < 5) p->SetTop(5);
    return;
  }
  // Rounded up so the last step shows the panel's end. A panel of 400 in an area of 300 gives 105
  // / 25 = 4.2, so 5 steps; the last top is 5 - 125 = -120 and the panel ends at 280.
  b.SetMaximum(static_cast<int>(std::ceil((p->Height() - e.Height() + 5) / 25.0)));
  const int top = 5 - 25 * b.Value();
  if (p->Top() < top) {
    p->SetTop(top);
    e.Invalidate();
  }
  if (!b.Visible()) {
    e.SetWidth(167);
    b.SetVisible(true);
  }
}

// Same formula as in Scrollbar_Adjust_Property: value 0 puts the top at 5, value 3 at -70.
void cntBuilder::scbPropertyBar_ValueChanged(fw::ScrollBar& sender) {
  if (!current_panel_) return;
  current_panel_->SetTop(5 - 25 * sender.Value());
  cnvProperty_Embed().Invalidate();
}

void cntBuilder::cnvProperty_Paint(fw::Canvas&, fw::Graphics& g) {
  g.SetForeColor(fw::DarkTingeColor());
  g.DrawRect(0, 0, g.Width(), g.Height());
}
