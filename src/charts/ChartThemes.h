// The three looks of the charts page's chart: "default" (the built-in row
// colours, grey bands, legend on top), "Blue" (one blue row, gradient
// background, no legend) and "SouthWest" (fifty random row colours, no
// bands). Each builds a fresh theme document (a "rowdata" style with
// FillTransparent 100 holding the row styles) and sets the chart's fields;
// fields a look leaves alone keep the value they had.
//
// A nil chart: Default passes the NilObjectException on, Blue beeps,
// SouthWest returns silently; what was set before a failure stays set.
// SouthWest draws its colours from `random` (the process-wide generator
// when nil), so a test can seed them.
#pragma once

#include "charts/Chart123.h"
#include "fw/Ref.h"

namespace fw {
class Random;
}

void ApplyChartThemeDefault(const fw::Ref<Chart123>& chart);
void ApplyChartThemeBlue(const fw::Ref<Chart123>& chart);
void ApplyChartThemeSouthWest(const fw::Ref<Chart123>& chart, fw::Random* random = nullptr);
