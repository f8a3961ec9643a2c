/*
 * Answers each system colour from the matching role of Qt's application palette, read anew on
 * every call, or from a fixed colour when no GUI application object exists.
 */
#include "fw/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace fw {

namespace {
Color FromPalette(QPalette::ColorRole role, Color fallback) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return fallback;
  // Asks for the Active group whatever window has the focus; the palette colour's alpha is not
  // carried over.
  const QColor c = QGuiApplication::palette().color(QPalette::Active, role);
  return Color::RGB(c.red(), c.green(), c.blue());
}
}  // namespace

Color HighlightColor() { return FromPalette(QPalette::Highlight, Color::RGB(48, 140, 198)); }
Color DarkTingeColor() { return FromPalette(QPalette::Mid, Color::RGB(184, 184, 184)); }
Color SystemFillColor() { return FromPalette(QPalette::Window, Color::RGB(239, 239, 239)); }
Color SystemTextColor() { return FromPalette(QPalette::WindowText, Color::RGB(0, 0, 0)); }
Color DarkBevelColor() { return FromPalette(QPalette::Dark, Color::RGB(160, 160, 160)); }

}  // namespace fw
