// Measuring and line-breaking text; drawing and measuring both go through
// this, so they agree.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <cmath>

#include "draw/Fonts_p.h"

namespace fw::detail {

class TextMetrics {
 public:
  explicit TextMetrics(const QFont& f) : fm_(Ready(f)) {}

  int Ascent() const { return static_cast<int>(std::ceil(fm_.ascent())); }
  int Descent() const { return static_cast<int>(std::ceil(fm_.descent())); }
  int LineHeight() const { return Ascent() + Descent(); }
  double Width(const QString& s) const { return fm_.horizontalAdvance(s); }

  // The lines drawn for `text`: split at line ends (CR LF, CR, LF); with a
  // wrap width > 0 also at blanks so that each line fits (a word longer than
  // the width stands alone); with condense one line, elided to the width.
  QStringList Lines(const QString& text, double wrap, bool condense) const {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    if (condense && wrap > 0) {
      t.replace('\n', ' ');
      return {fm_.elidedText(t, Qt::ElideRight, wrap)};
    }
    QStringList paras = t.split('\n');
    if (wrap <= 0) return paras;
    QStringList out;
    for (const QString& para : paras) {
      QStringList words = para.split(' ');
      QString line;
      bool started = false;
      for (const QString& w : words) {
        QString candidate = started ? line + ' ' + w : w;
        if (started && !line.isEmpty() && Width(candidate) > wrap) {
          out << line;
          line = w;
        } else {
          line = candidate;
        }
        started = true;
      }
      out << line;
    }
    return out;
  }

 private:
  // The font configuration read ahead at start is complete first.
  static const QFont& Ready(const QFont& f) {
    AwaitFontConfig();
    return f;
  }
  QFontMetricsF fm_;
};

}  // namespace fw::detail
