#include "ui/Translations_p.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace fw::detail {

bool LoadQtTranslations(const QLocale& locale) {
  static QTranslator* installed = nullptr;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  auto* next = new QTranslator(app);
  // "qt_<language>" names Qt's modules' catalogues (qtbase_<language> ...);
  // the locale's languages are tried in their order of preference.
  if (!next->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete next;
    return false;
  }
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
  }
  QCoreApplication::installTranslator(next);
  installed = next;
  return true;
}

}  // namespace fw::detail
