// Painting shapes (Object2D and its kinds) onto a QPainter.
#pragma once

#include <QPainter>

#include "fw/Shapes.h"

namespace fw::detail {

// Paints `shape` moved by (dx, dy). Shape anti-aliasing follows the
// painter's current Antialiasing hint.
void PaintObject(QPainter& p, const Object2D& shape, double dx, double dy);

}  // namespace fw::detail
