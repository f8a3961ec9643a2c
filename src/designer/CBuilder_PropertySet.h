// The members of a property panel's control sets (its row labels, group
// titles and alignment buttons) are of the panel's own classes, made from
// PanelSetMember over the control's class, the panel and the set (a type
// naming the set's model row of the panel's table, `Model()`, and the
// panel's handler table, `Handlers()`; PanelSet reads both off the panel's
// form, `Panel::Form()`):
// - made with an index: the panel's table makes every member so and gives
//   it its settings and events;
// - made without arguments: a new member outside the table. It takes the
//   settings of the set's model member (text, place, size, anchors, tab
//   index and the row's properties), the set's name and index 0, so a panel
//   it is put in (fw::Window::AddControl) finds it under that name; when it
//   opens inside a panel of its class, the events that the panel's table
//   binds for the set are bound to that panel before its own Open is
//   raised.
#pragma once

#include <span>
#include <utility>

#include "designer/CBuilder_PropertyForm.h"
#include "fw/FormBuilder.h"
#include "fw/RectControl.h"

template <class Control, class Panel, class Set>
class PanelSetMember : public Control {
 public:
  explicit PanelSetMember(int index) { this->SetIndex(index); }
  PanelSetMember() : joins_(true) {
    const fw::ControlSpec& row = Set::Model();
    this->SetName(row.name);
    this->SetBounds(row.left, row.top, row.width, row.height);
    this->SetLocks(row.locks ? row.locks : "");
    this->SetTabIndex(row.tabIndex);
    if (row.text) this->SetDesignText(row.text);
    for (const fw::Prop& p : row.props) this->SetProperty(p.name, p.value);
    this->SetIndex(0);
  }

  void Event_Open() override {
    if (std::exchange(joins_, false)) {
      for (fw::RectControl* p = this->Parent(); p; p = p->Parent()) {
        auto* panel = dynamic_cast<Panel*>(p);
        if (!panel) continue;
        for (const fw::HandlerSpec& h : Set::Handlers())
          if (h.control && this->Name() == fw::String(h.control)) h.bind(*panel, *this);
        break;
      }
    }
    Control::Event_Open();
  }

 private:
  bool joins_ = false;
};

// The set `name` of `Panel` whose model is its member `model`.
template <class Panel, const char* name, int model>
struct PanelSet {
  static const fw::ControlSpec& Model() { return Panel::Form().Row(name, model); }
  static std::span<const fw::HandlerSpec> Handlers() { return Panel::Form().Handlers(); }
};
// The names of the panels' sets.
inline constexpr char kRowLabels[] = "lblBez";
inline constexpr char kGroupTitles[] = "lblGroup";
inline constexpr char kAlignButtons[] = "btnTextAlign";

// Registers the kind `name` making a member of `Member` with index -1 (the
// form builder sets the row's index), once.
template <class Member>
void RegisterSetKind(const char* name) {
  if (!fw::IsKindRegistered(name))
    fw::RegisterKind(name, [] { return fw::Ref<fw::RectControl>(fw::New<Member>(-1)); });
}
