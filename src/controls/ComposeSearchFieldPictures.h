// The three pictures every search field draws, built once per run and shared.
//
// ComposeSearchFieldPictures builds them from the project pictures (our own
// artwork, drawn in code by SearchFieldArtwork) and sets
// SearchPicturesComposed only after all three exist, so a composition that
// stopped part-way is done again, whole, by the next call. Later calls do
// nothing. Cell layouts (what the field's painting relies on):
//   ComposedSearchWell      30 x 93: state rows of 31 px at y 0 (disabled),
//                           31 (normal), 62 (focused); in each row a left cap
//                           14 px wide at x 0, a 1 px middle column at x 15
//                           that is stretched, a right cap 14 px at x 16.
//   ComposedSearchPulldown  19 x 42: cells 19 x 14 at y 0, 14, 28 (disabled,
//                           normal, focused).
//   ComposedStopIcon        39 x 13: cells 13 x 13 at x 0, 13, 26 (normal,
//                           hovered, pressed); black where its mask shows.
// Main thread (pictures themselves would work anywhere).
#pragma once

#include "fw/Picture.h"
#include "fw/Ref.h"
#include "fw/String.h"

extern bool SearchPicturesComposed;
extern fw::Ref<fw::Picture> ComposedSearchPulldown;
extern fw::Ref<fw::Picture> ComposedSearchWell;
extern fw::Ref<fw::Picture> ComposedStopIcon;

void ComposeSearchFieldPictures();

// The project pictures by name: "SearchWell", "SearchWellMask",
// "SearchPulldown", "SearchPulldownMask", "StopIconMask". Made on first use
// and kept; nil for another name.
fw::Ref<fw::Picture> SearchFieldArtwork(const fw::String& name);
