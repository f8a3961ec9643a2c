// The mouse cursor kinds of the application, windows and controls.
// Nil = no cursor of one's own: a control shows its kind's default (an I-beam
// over text, an arrow elsewhere), App's Nil lets windows and controls decide.
#pragma once

namespace fw {

enum class MouseCursor {
  Nil, StandardPointer, Wait, FingerPointer, IBeam, HandOpen, HandClosed,
  ArrowNorthSouth, ArrowEastWest, ArrowAllDirections, Cross, Forbidden
};

}  // namespace fw
