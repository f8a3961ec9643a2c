#include "ui/StdControls_p.h"

#include "draw/Picture_p.h"

namespace fw::detail {

int CodePointsToUnits(const QString& s, int codePoints) {
  int units = 0;
  for (int cp = 0; cp < codePoints && units < s.size(); ++cp)
    units += (s.at(units).isHighSurrogate() && units + 1 < s.size()) ? 2 : 1;
  return units;
}

int UnitsToCodePoints(const QString& s, int units) {
  units = qBound(0, units, int(s.size()));
  int cps = 0;
  for (int i = 0; i < units; ++i)
    if (!s.at(i).isLowSurrogate() || i == 0 || !s.at(i - 1).isHighSurrogate()) ++cps;
  return cps;
}

QImage ShownImage(const Ref<Picture>& p) {
  if (!p) return {};
  return ComposedImage(*p);
}

void ReleaseWidget(QWidget* w) {
  // Only the connections made with the widget as context (the controls'
  // own); the layer's bookkeeping stays connected.
  if (w) QObject::disconnect(w, nullptr, w, nullptr);
}

Qt::Alignment HAlign(int alignment) {
  switch (alignment) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;
  }
}

}  // namespace fw::detail
