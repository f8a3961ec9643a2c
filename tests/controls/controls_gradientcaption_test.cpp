// The gradient caption strip: its rows of colour, both directions, the
// caption and the events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/cnvVerlauf.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"
#include "fw/SystemColors.h"
#include "fw/Window.h"
#include "fw/testing.h"

namespace {

using fw::Color;

// The window is already shown when a test adds its strip, so Open is raised during Add and stands
// in the log from then on.
class GradientCaptionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { fw::testing::Enable(); }
  void SetUp() override {
    w = fw::New<fw::Window>();
    w->SetBounds(100, 100, 400, 200);
    w->Show();
    fw::testing::ProcessEvents();
  }
  void TearDown() override { w->Close(); }
  cnvVerlauf& Add(int width, int height) {
    auto c = fw::New<cnvVerlauf>();
    c->SetBounds(0, 0, width, height);
    c->PaintColor = Color::RGB(1, 2, 3);  // from the layout: replaced on open
    // The handlers have to be set before AddControl, or Open would pass unseen. The colour is
    // copied inside the handler to show what it finds there, not what is set afterwards.
    c->Open = [this](cnvVerlauf& me) {
      log.push_back("Open");
      openColour = me.PaintColor;
    };
    c->Paint = [this](cnvVerlauf&, fw::Graphics&) { log.push_back("Paint"); };
    w->AddControl(c);
    return *c;
  }
  // Calls the paint event directly on an off-screen picture, so pixels can be read back. The
  // picture is at least one row high even for a strip without height.
  static fw::Ref<fw::Picture> Paint(cnvVerlauf& c) {
    auto pic = fw::New<fw::Picture>(c.Width(), std::max(1, c.Height()), 32);
    c.Event_Paint(*pic->Graphics());
    return pic;
  }

  fw::Ref<fw::Window> w;
  std::vector<std::string> log;
  Color openColour;
};

// The step per row is (255 - brightest channel) / height, kept as a fraction, and the sum is cut
// to a whole number. For 200, 100, 50 at height 2 it is 27.5, so row 1 gives 227, 127, 77. A full
// channel would make the step 0, hence 255 / height there: 19 * 12.75 = 242 (0xF2), with red held
// at 0xFF.
TEST(GradientRows, StepUpToWhite) {
  struct Case {
    Color base;
    int height, row;
    Color expected;
  } cases[] = {
      {Color::RGB(0, 0, 0), 51, 0, Color::RGB(0, 0, 0)},
      {Color::RGB(0, 0, 0), 51, 50, Color::RGB(0xFA, 0xFA, 0xFA)},
      {Color::RGB(0xFF, 0, 0), 20, 19, Color::RGB(0xFF, 0xF2, 0xF2)},  // step 255/H when a channel is full
      {Color::RGB(0x33, 0x66, 0x99), 10, 9, Color::RGB(0x8E, 0xC1, 0xF4)},
      {Color::RGB(200, 100, 50), 2, 1, Color::RGB(227, 127, 77)},
      {Color::RGB(10, 20, 30), 0, 0, Color::RGB(10, 20, 30)},  // no height: no division by 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    EXPECT_EQ(cnvVerlauf::RowColor(c.base, c.row, c.height), c.expected);
  }
}

// The colour set in Add is gone by the time Open is raised, so a handler can still choose its own.
TEST_F(GradientCaptionTest, OpenTakesTheDesktopTingeThenRaisesOpen) {
  cnvVerlauf& c = Add(100, 20);
  EXPECT_EQ(openColour, fw::DarkTingeColor());
  EXPECT_EQ(c.PaintColor, fw::DarkTingeColor());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "Open");
}

TEST_F(GradientCaptionTest, DirectionOfTheGradient) {
  cnvVerlauf& c = Add(60, 51);
  // Black at height 51 makes the step exactly 5, so the far row is 50 * 5 = 250 (0xFA) and row 10
  // is 50.
  c.PaintColor = Color::RGB(0, 0, 0);
  auto down = Paint(c);
  EXPECT_EQ(down->Pixel(30, 50), Color::RGB(0, 0, 0));  // base colour at the bottom
  EXPECT_EQ(down->Pixel(30, 0), Color::RGB(0xFA, 0xFA, 0xFA));
  EXPECT_EQ(down->Pixel(59, 0), Color::RGB(0xFA, 0xFA, 0xFA));  // whole width
  c.LightToDark = false;
  auto up = Paint(c);
  EXPECT_EQ(up->Pixel(30, 0), Color::RGB(0, 0, 0));
  EXPECT_EQ(up->Pixel(30, 50), Color::RGB(0xFA, 0xFA, 0xFA));
  EXPECT_EQ(up->Pixel(30, 10), Color::RGB(50, 50, 50));
}

TEST_F(GradientCaptionTest, CaptionStartsAtTextspaceWhateverTheAlignment) {
  cnvVerlauf& c = Add(200, 24);
  c.PaintColor = Color::RGB(0xFF, 0xFF, 0xFF);  // plain white strip
  // Drops the entries logged while the strip was added, leaving just those of the paint below.
  log.clear();
  auto blank = Paint(c);
  EXPECT_EQ(log, std::vector<std::string>{"Paint"});  // also without a caption
  c.Text = "Auswahl";
  c.Textcolor = Color::RGB(0, 0, 0);
  c.Bold = true;
  // Finds the first and last column with a dark pixel, or -1 for both when there is none. This
  // needs the white strip, since a darker gradient would count as ink.
  auto inkColumns = [](const fw::Ref<fw::Picture>& p) {
    int first = -1, last = -1;
    for (int x = 0; x < p->Width(); ++x)
      for (int y = 0; y < p->Height(); ++y)
        if (p->Pixel(x, y).Red() < 128) {
          if (first < 0) first = x;
          last = x;
        }
    return std::make_pair(first, last);
  };
  EXPECT_EQ(inkColumns(blank).first, -1);
  // All three alignments must start in the same narrow range; only Textspace moves the caption.
  for (int alignment : {0, 1, 2}) {
    SCOPED_TRACE(alignment);
    c.Textalignment = alignment;
    auto [first, last] = inkColumns(Paint(c));
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 13);
    EXPECT_GT(last, first + 20);
  }
  c.Textspace = 40;
  EXPECT_GE(inkColumns(Paint(c)).first, 40);
  // Vertically centred: ink in the middle rows, none on the top and bottom rows.
  auto pic = Paint(c);
  bool edge = false;
  for (int x = 0; x < 200; ++x) edge = edge || pic->Pixel(x, 0).Red() < 128 || pic->Pixel(x, 23).Red() < 128;
  EXPECT_FALSE(edge);
}

TEST_F(GradientCaptionTest, NoHeightDrawsNothing) {
  cnvVerlauf& c = Add(50, 0);
  c.Text = "x";
  auto pic = fw::New<fw::Picture>(50, 5, 32);
  // Fills the picture with a known colour, so any row drawn by the strip would show. The Paint
  // event is still raised at height 0.
  pic->Graphics()->SetForeColor(Color::RGB(1, 2, 3));
  pic->Graphics()->FillRect(0, 0, 50, 5);
  log.clear();
  c.Event_Paint(*pic->Graphics());
  EXPECT_EQ(pic->Pixel(25, 4), Color::RGB(1, 2, 3));
  EXPECT_EQ(log, std::vector<std::string>{"Paint"});
}

}  // namespace
