/*
 * Asks the user for a colour through Qt's dialog, or takes the answer from a queue while testing
 * is enabled. Tests queue answers with Expect; SelectColor uses them up in order and logs each
 * request for Recorded to return. Queue and log share one static object, so they persist between
 * calls until cleared.
 */
#include "fw/ColorDialog.h"

#include <QColor>
#include <QColorDialog>
#include <QString>
#include <deque>
#include <optional>

#include "fw/testing_color.h"

namespace fw {
namespace testing {
namespace {

struct ColorSeam {
  std::deque<std::optional<fw::Color>> answers;  // nullopt = cancelled
  std::vector<RecordedColorDialog> recorded;
};

ColorSeam& CS() {
  static ColorSeam s;
  return s;
}

}  // namespace

namespace Expect {
void Color(fw::Color chosen) { CS().answers.push_back(chosen); }
void Color(std::nullptr_t) { CS().answers.push_back(std::nullopt); }
int PendingColors() { return static_cast<int>(CS().answers.size()); }
// Assigning a fresh object empties the recorded requests as well as the answers still waiting.
void ClearColors() { CS() = ColorSeam(); }
}  // namespace Expect

namespace Recorded {
const std::vector<RecordedColorDialog>& ColorDialogs() { return CS().recorded; }
}  // namespace Recorded

}  // namespace testing

bool SelectColor(Color& color, const String& prompt) {
  const Color opaque = Color::RGB(color.Red(), color.Green(), color.Blue());
  if (testing::IsEnabled()) {
    auto& q = testing::CS().answers;
    testing::RecordedColorDialog rec{opaque, prompt, false};
    if (q.empty()) {
      // Logged with accepted still false before the failure is raised, so the log also shows the
      // request nobody expected.
      testing::CS().recorded.push_back(rec);
      testing::detail::ThrowUnexpected(prompt, "colour picker");
    }
    std::optional<Color> answer = q.front();
    q.pop_front();
    rec.accepted = answer.has_value();
    testing::CS().recorded.push_back(rec);
    if (!answer) return false;
    color = Color::RGB(answer->Red(), answer->Green(), answer->Blue());
    return true;
  }
  const QColor chosen = QColorDialog::getColor(QColor(opaque.Red(), opaque.Green(), opaque.Blue()), nullptr,
                                               QString::fromStdString(prompt.Utf8()));
  // Qt returns an invalid colour on cancel; the caller's colour is then left as it was.
  if (!chosen.isValid()) return false;
  color = Color::RGB(chosen.red(), chosen.green(), chosen.blue());
  return true;
}

}  // namespace fw
