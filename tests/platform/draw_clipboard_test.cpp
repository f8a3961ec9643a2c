// Clipboard text and pictures (in-process under the offscreen platform).
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "fw/Clipboard.h"
#include "fw/Graphics.h"
#include "fw/Picture.h"

namespace {

// Needs a process without a QGuiApplication at this point; the next test keeps its own as a local,
// so it is gone when that test ends.
TEST(Clipboard, WithoutApplicationItIsEmptyAndQuiet) {
  fw::Clipboard c;
  EXPECT_FALSE(c.TextAvailable());
  EXPECT_EQ(c.Text(), "");
  c.SetText("dropped");
  EXPECT_FALSE(c.PictureAvailable());
  EXPECT_FALSE(c.Picture());
}

TEST(Clipboard, TextAndPictureRoundTrip) {
  int argc = 1;
  char name[] = "draw_clipboard_test";
  char* argv[] = {name, nullptr};
  // Qt keeps referring to argc and argv, so they are declared first and outlive the application.
  QGuiApplication app(argc, argv);
  fw::Clipboard c;
  c.SetText("Zeile 1\rZeile 2 äöü");
  EXPECT_TRUE(c.TextAvailable());
  EXPECT_TRUE(c.Text().Exact("Zeile 1\rZeile 2 äöü"));  // CR kept as given
  c.SetText("");
  EXPECT_EQ(c.Text(), "");

  auto pic = fw::New<fw::Picture>(6, 4, 32);
  pic->Graphics()->SetForeColor(fw::Color::RGB(0, 128, 255));
  // Fills columns 0 to 2 only, so (1, 1) must come back coloured and (4, 1) as white paper.
  pic->Graphics()->FillRect(0, 0, 3, 4);
  c.SetPicture(pic);
  ASSERT_TRUE(c.PictureAvailable());
  auto back = c.Picture();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 6);
  EXPECT_EQ(back->Pixel(1, 1), fw::Color::RGB(0, 128, 255));
  EXPECT_EQ(back->Pixel(4, 1), fw::Color::RGB(255, 255, 255));
}

}  // namespace
