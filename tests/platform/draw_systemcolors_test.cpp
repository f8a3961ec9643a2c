// System colours follow the application palette and are opaque.
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "fw/SystemColors.h"

TEST(SystemColors, FollowThePaletteAndAreOpaque) {
  // Before the application exists: fixed colours, still opaque.
  EXPECT_EQ(fw::HighlightColor().Alpha(), 0);
  EXPECT_NE(fw::DarkTingeColor(), fw::Color::RGB(255, 255, 255));
  int argc = 1;
  char name[] = "t";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  QPalette p = QGuiApplication::palette();
  p.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30, 100));
  p.setColor(QPalette::Active, QPalette::Mid, QColor(140, 150, 160));
  QGuiApplication::setPalette(p);
  EXPECT_EQ(fw::HighlightColor(), fw::Color::RGB(10, 20, 30));
  EXPECT_EQ(fw::DarkTingeColor(), fw::Color::RGB(140, 150, 160));
}
