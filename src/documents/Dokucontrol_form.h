// The form of the central view `Dokucontrol`: its controls as tables for the
// form builder, in creation steps 0 to 12, and the names of the view's
// handlers for their events.
//
// Positions are in the view's own coordinates at its design size (1162 x
// 710), whatever the control's parent; the builder subtracts the parent's
// position. Each step's rows stand in creation order, every parent before its
// children; a step may name a parent made by an earlier step. Tab indexes
// rank the controls that share a parent and a page of `ViewPanel`. Settings
// that the kinds' own defaults do not already give (headings, transparency of
// the drawn controls, ...) are written into the rows.
//
#pragma once

#include <span>

namespace fw {
class ContainerControl;
class RectControl;
struct ControlSpec;
}  // namespace fw

inline constexpr int kDokucontrolDesignWidth = 1162;
inline constexpr int kDokucontrolDesignHeight = 710;
inline constexpr int kDokucontrolSteps = 13;

// One event of a control and the view's method that handles it, named after
// the control and the event joined by "_". `declared` tells whether a control
// is of the class that declares that event (false when the class lacks it).
struct DokucontrolHandlerName {
  const char* control;
  const char* event;
  const char* handler;
  bool (*declared)(const fw::RectControl& control);
};

// The rows of creation step `step` (0 to 12); empty outside that range.
std::span<const fw::ControlSpec> DokucontrolFormStep(int step);
// Every handled event of the form, per control in the order of its hookups.
std::span<const DokucontrolHandlerName> DokucontrolHandlers();

// The view's own settings: design size, anchors LTRB, white background of its
// own, transparent, takes no focus, accepts Tab, visible and enabled. A Qt
// container never erases its background, so there is nothing to switch off.
void ApplyDokucontrolLayout(fw::ContainerControl& view);

// Applies the view's own settings and builds the steps
// 0 to 12 in order into `view` (handlers are not bound: the view binds its
// own). A table error throws fw::FormBuildError.
void BuildDokucontrolForm(fw::ContainerControl& view);
