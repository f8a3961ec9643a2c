// The printing globals' brightness adjustment of colours.
#include <gtest/gtest.h>

#include "common/ControlRoutines.h"
#include "reports/modPrintingGlobals.h"

using fw::Color;
using modPrintingGlobals::AdjustBrightness;

// Above 100 each channel is divided by percent / 100 and the fraction dropped, so 101 at 200 gives
// 50. Below 100 the saturation is scaled and the value kept: 255, 199, 60 at 50 halves each
// channel's distance to 255 and gives 255, 227, 158. Zero gives black, except that opaque white
// stays white.
TEST(PrintingGlobals, AdjustBrightness) {
  struct Case {
    const char* name;
    Color in;
    int percent;
    Color out;
  } cases[] = {
      {"black stays", Color::RGB(0, 0, 0), 50, Color::RGB(0, 0, 0)},
      {"white stays", Color::RGB(255, 255, 255), 50, Color::RGB(255, 255, 255)},
      {"white stays even at 0", Color::RGB(255, 255, 255), 0, Color::RGB(255, 255, 255)},
      {"100 percent unchanged", Color::RGB(12, 34, 56), 100, Color::RGB(12, 34, 56)},
      {"0 percent black", Color::RGB(12, 34, 56), 0, Color::RGB(0, 0, 0)},
      {"negative percent paler, not black: the grey of its value", Color::RGB(12, 34, 56), -20,
       Color::RGB(56, 56, 56)},
      {"darkening halves at 200", Color::RGB(0x80, 0x40, 0x20), 200, Color::RGB(0x40, 0x20, 0x10)},
      {"black with alpha is not black: opaque result", Color::RGB(0, 0, 0, 0x40), 50, Color::RGB(0, 0, 0)},
      {"white with alpha is not white", Color::RGB(255, 255, 255, 0x40), 200, Color::RGB(127, 127, 127)},
      {"alpha dropped at 0", Color::RGB(12, 34, 56, 0x80), 0, Color::RGB(0, 0, 0)},
      {"200 halves, fraction dropped", Color::RGB(255, 101, 3), 200, Color::RGB(127, 50, 1)},
      {"150 divides by 1.5", Color::RGB(150, 100, 50), 150, Color::RGB(100, 66, 33)},
      {"toggle orange at 50: paler, same hue and value", Color::RGB(255, 199, 60), 50,
       Color::RGB(255, 227, 158)},
      {"grey has no saturation to lose", Color::RGB(128, 128, 128), 30, Color::RGB(128, 128, 128)},
      {"pure red at 50", Color::RGB(255, 0, 0), 50, Color::RGB(255, 128, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Color got = AdjustBrightness(c.in, c.percent, true);
    EXPECT_EQ(got.Red(), c.out.Red());
    EXPECT_EQ(got.Green(), c.out.Green());
    EXPECT_EQ(got.Blue(), c.out.Blue());
    // Alpha 0 means opaque. This holds for the 100 percent row too, because its input is already
    // opaque.
    EXPECT_EQ(got.Alpha(), 0);
    // The flag has no effect.
    EXPECT_EQ(AdjustBrightness(c.in, c.percent, false), got);
  }
}

// At 100 percent the colour comes back as it went in, so alpha 0x40 survives here, while the
// table's rows at 0, 50 and 200 drop it.
TEST(PrintingGlobals, AtHundredPercentEvenAlphaStays) {
  EXPECT_EQ(AdjustBrightness(Color::RGB(1, 2, 3, 0x40), 100), Color::RGB(1, 2, 3, 0x40));
  EXPECT_EQ(AdjustBrightness(Color::RGB(255, 255, 255), 0), Color::RGB(255, 255, 255));
}

// Has the same result as the table's row for 255, 199, 60, but goes through ColorToggleOn, so a
// change to that colour breaks this test and not the row.
TEST(PrintingGlobals, ToggleFaceIsThePaleOrange) {
  EXPECT_EQ(AdjustBrightness(ColorToggleOn(), 50, false), Color::RGB(255, 227, 158));
}
