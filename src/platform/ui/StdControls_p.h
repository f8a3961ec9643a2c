// Helpers shared by the standard controls (text fields, popups, buttons,
// sliders, shapes): colours, code-point offsets, widget release.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include "fw/Color.h"
#include "fw/Picture.h"
#include "fw/Ref.h"

namespace fw::detail {

// fw::Color keeps alpha 0 as opaque; Qt the other way round.
inline QColor ToQColor(Color c) { return QColor(c.Red(), c.Green(), c.Blue(), 255 - c.Alpha()); }

// Offsets: the API counts code points, Qt counts UTF-16 units.
int CodePointsToUnits(const QString& s, int codePoints);
int UnitsToCodePoints(const QString& s, int units);

// The picture as it shows (mask applied); a null image for nil.
QImage ShownImage(const Ref<Picture>& p);

// Cuts the widget's signals when its control goes away first; the base
// class then hides and deletes the widget, which must not call back.
void ReleaseWidget(QWidget* w);

// Horizontal alignment of the framework's Alignment codes: 0 default (left),
// 1 left, 2 centre, 3 right.
Qt::Alignment HAlign(int alignment);

}  // namespace fw::detail
