// Qt's own texts (standard buttons, file and print dialogs) in the user's
// language (Translations.cpp).
#pragma once

class QLocale;

namespace fw::detail {

// Installs the translations Qt ships for that locale's language (Debian's
// qt6-translations-l10n) in place of any installed before; false, and Qt's
// own English, when there are none for it. The program's Application calls
// it with the system's locale once the QApplication is made.
bool LoadQtTranslations(const QLocale& locale);

}  // namespace fw::detail
