/*
 * Turns the font names a program asks for into families the system has, and builds the QFont that
 * text is drawn with. A name goes through ResolveQ, which tries the application font, the
 * substitution table, the installed families and at last Qt's own matching; MakeFont then adds
 * size and style. The family lists are filled once, at the first call to Db, and stay as they are
 * afterwards, so they are empty for the whole run if that call comes before the QGuiApplication
 * exists.
 */
#include "fw/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "draw/Fonts_p.h"

namespace fw {
namespace {

QString Q(const String& s) { return QString::fromStdString(s.Utf8()); }
String S(const QString& s) { return String(s.toStdString()); }

bool HaveGui() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

struct Alias {
  const char* name;
  const char* substitutes;  // '|'-separated, first installed wins
};
// Substitutes are tried before the name itself: "Arial" gives Liberation Sans where that is
// installed, even if Arial is too.
const Alias kAliases[] = {
    {"Helvetica", "Nimbus Sans|Nimbus Sans L|Liberation Sans|Arimo|DejaVu Sans"},
    {"Helvetica Neue", "Nimbus Sans|Liberation Sans|DejaVu Sans"},
    {"Arial", "Liberation Sans|Arimo|Nimbus Sans|DejaVu Sans"},
    {"Times", "Liberation Serif|Tinos|Nimbus Roman|DejaVu Serif"},
    {"Times New Roman", "Liberation Serif|Tinos|Nimbus Roman|DejaVu Serif"},
    {"Courier", "Liberation Mono|Cousine|Nimbus Mono PS|DejaVu Sans Mono"},
    {"Courier New", "Liberation Mono|Cousine|Nimbus Mono PS|DejaVu Sans Mono"},
    {"Verdana", "DejaVu Sans"},
    {"Trebuchet MS", "DejaVu Sans"},
    {"Gill Sans", "DejaVu Sans"},
    {"Century Gothic", "DejaVu Sans"},
    {"Geneva", "DejaVu Sans"},
    {"Lucida Grande", "DejaVu Sans"},
    {"Tahoma", "DejaVu Sans"},
};
// Listed even when not installed; ResolveQ has substitutes for these names.
const char* const kVirtual[] = {"Helvetica", "Arial", "Times", "Courier"};

struct Families {
  std::once_flag once;
  QStringList installed;  // as the font database lists them
  QStringList listed;     // Fonts::Item order
};
Families& Db() {
  static Families f;
  std::call_once(f.once, [&] {
    if (!HaveGui()) return;
    f.installed = QFontDatabase::families();
    QStringList all = f.installed;
    for (const char* v : kVirtual)
      if (!all.contains(QLatin1String(v), Qt::CaseInsensitive)) all << QLatin1String(v);
    all.removeDuplicates();
    // Names equal but for case are ordered by exact comparison, which keeps the order well
    // defined.
    std::sort(all.begin(), all.end(), [](const QString& a, const QString& b) {
      int c = a.compare(b, Qt::CaseInsensitive);
      return c != 0 ? c < 0 : a < b;
    });
    f.listed = all;
  });
  return f;
}

// Returns the database's own spelling, or an empty string when the family is not installed.
QString Installed(const QString& name) {
  for (const QString& fam : Db().installed)
    if (fam.compare(name, Qt::CaseInsensitive) == 0) return fam;
  return {};
}

QString AppFamily() { return HaveGui() ? QGuiApplication::font().family() : QString(); }

QString ResolveQ(const String& name) {
  QString n = Q(name).trimmed();
  if (n.isEmpty() || n.compare("System", Qt::CaseInsensitive) == 0 ||
      n.compare("SmallSystem", Qt::CaseInsensitive) == 0)
    return AppFamily();
  if (!HaveGui()) return n;
  for (const Alias& a : kAliases) {
    if (n.compare(QLatin1String(a.name), Qt::CaseInsensitive) != 0) continue;
    for (const QString& sub : QString::fromLatin1(a.substitutes).split('|')) {
      QString got = Installed(sub);
      if (!got.isEmpty()) return got;
    }
  }
  QString got = Installed(n);
  if (!got.isEmpty()) return got;
  // Nothing matched by name, so QFontInfo tells which family Qt would really use.
  QFont f(n);
  return QFontInfo(f).family();
}

}  // namespace

int Fonts::Count() { return static_cast<int>(Db().listed.size()); }

String Fonts::Item(int i) {
  const QStringList& l = Db().listed;
  if (i < 0 || i >= l.size()) return {};
  return S(l[i]);
}

String Fonts::Resolve(const String& name) { return S(ResolveQ(name)); }

namespace detail {

int DefaultFontPixelSize() {
  if (!HaveGui()) return 12;
  QFont f = QGuiApplication::font();
  // pixelSize() is -1 for a font set in points; the point size then counts, so 10.5 gives 11.
  if (f.pixelSize() > 0) return f.pixelSize();
  // Point size at 72 dpi: one point is one pixel in this framework.
  return std::max(1, static_cast<int>(std::lround(f.pointSizeF())));
}

QFont MakeFont(const String& family, double size, int unit, bool bold, bool italic,
               bool underline) {
  // Starting from the application font keeps its other attributes.
  QFont f = HaveGui() ? QGuiApplication::font() : QFont();
  f.setFamily(ResolveQ(family));
  double px = size;
  // Half an inch gives 36 pixels; 10 mm gives 28.35, rounded to 28 below.
  if (unit == 3) px = size * 72.0;
  else if (unit == 4) px = size * 72.0 / 25.4;
  if (px <= 0) {
    px = DefaultFontPixelSize();
    if (Q(family).trimmed().compare("SmallSystem", Qt::CaseInsensitive) == 0) px -= 2;
  }
  // Qt refuses a pixel size of 0 or less, hence the minimum of 1.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
  f.setBold(bold);
  f.setItalic(italic);
  f.setUnderline(underline);
  f.setKerning(true);
  return f;
}

}  // namespace detail
}  // namespace fw
