// System colours follow the application palette and are opaque.
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include "fw/SystemColors.h"

namespace {
struct Role {
  const char* name;
  fw::Color (*read)();
  QPalette::ColorRole role;
  QColor set;  // given to the palette (alpha ignored by the reader)
};
}  // namespace

TEST(SystemColors, FollowThePaletteAndAreOpaque) {
  const Role roles[] = {
      {"highlight", fw::HighlightColor, QPalette::Highlight, QColor(10, 20, 30, 100)},
      {"dark tinge", fw::DarkTingeColor, QPalette::Mid, QColor(140, 150, 160)},
      {"fill", fw::SystemFillColor, QPalette::Window, QColor(201, 202, 203, 40)},
      {"text", fw::SystemTextColor, QPalette::WindowText, QColor(11, 12, 13)},
      {"dark bevel", fw::DarkBevelColor, QPalette::Dark, QColor(91, 92, 93, 0)},
  };
  // Before the application exists: fixed colours, still opaque; text stands
  // out from the fill, and the bevel is darker than the fill.
  for (const Role& r : roles) EXPECT_EQ(r.read().Alpha(), 0) << r.name;
  EXPECT_NE(fw::DarkTingeColor(), fw::Color::RGB(255, 255, 255));
  EXPECT_NE(fw::SystemTextColor(), fw::SystemFillColor());
  EXPECT_LT(fw::DarkBevelColor().Red(), fw::SystemFillColor().Red());

  int argc = 1;
  char name[] = "t";
  char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  QPalette p = QGuiApplication::palette();
  for (const Role& r : roles) p.setColor(QPalette::Active, r.role, r.set);
  QGuiApplication::setPalette(p);
  for (const Role& r : roles)
    EXPECT_EQ(r.read(), fw::Color::RGB(r.set.red(), r.set.green(), r.set.blue())) << r.name;
}
