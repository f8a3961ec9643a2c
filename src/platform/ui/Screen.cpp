// Screens, pointer position and double-click time; screens injectable for tests.
#include "fw/Screen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <optional>
#include <vector>

#include "fw/testing.h"
#include "ui/Control_p.h"

namespace fw {

namespace {
// An empty optional means the real screens are used, while an optional holding an empty list means
// there are none: after Set({}), ScreenCount() is 0.
std::optional<std::vector<testing::Screens::Size>>& Fake() {
  static std::optional<std::vector<testing::Screens::Size>> f;
  return f;
}
}  // namespace

int ScreenCount() {
  if (Fake()) return int(Fake()->size());
  if (!detail::EnsureQtApp()) return 0;
  return int(QGuiApplication::screens().size());
}

DisplayScreen Screen(int i) {
  if (Fake()) {
    auto& v = *Fake();
    if (i < 0 || i >= int(v.size())) return {};
    int x = 0;
    // Fake screens stand side by side from x = 0: with widths 1920 and 1280, screen 1 starts at x
    // = 1920. Their available area equals the full one.
    for (int k = 0; k < i; ++k) x += v[size_t(k)].width;
    auto s = v[size_t(i)];
    return DisplayScreen(x, 0, s.width, s.height, x, 0, s.width, s.height);
  }
  if (!detail::EnsureQtApp()) return {};
  auto screens = QGuiApplication::screens();
  // Screen 0 is the primary one.
  if (QScreen* p = QGuiApplication::primaryScreen()) {
    // Moved to the front and not swapped, so the other screens keep their order.
    screens.removeAll(p);
    screens.prepend(p);
  }
  // An index out of range gives a default DisplayScreen, as in the fake case.
  if (i < 0 || i >= screens.size()) return {};
  QRect g = screens[i]->geometry(), a = screens[i]->availableGeometry();
  return DisplayScreen(g.x(), g.y(), g.width(), g.height(), a.x(), a.y(), a.width(), a.height());
}

int MouseX() { return QCursor::pos().x(); }
int MouseY() { return QCursor::pos().y(); }
int DoubleClickTime() {
  detail::EnsureQtApp();
  // Turns milliseconds into sixtieths of a second, rounding down: 400 ms gives 400 * 60 / 1000 =
  // 24.
  return QApplication::doubleClickInterval() * 60 / 1000;
}

namespace testing::Screens {
void Set(std::initializer_list<Size> screens) { Fake() = std::vector<Size>(screens); }
void Clear() { Fake().reset(); }
}  // namespace testing::Screens

}  // namespace fw
