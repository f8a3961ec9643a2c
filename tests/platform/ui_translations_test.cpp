// Qt's own texts in the user's language: the program's application object
// installs Qt's translations for the system's locale at start, so standard
// buttons and dialogs read "Abbrechen" in a German session; another
// language's replace them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <cstdlib>
#include <memory>

#include "fw/Application.h"
#include "ui/Translations_p.h"

namespace {

QString Cancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(Translations, TheProgramStartsWithQtsTextsInTheSystemsLanguage) {
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  ::unsetenv("LANGUAGE");
  static int argc = 1;
  static char name[] = "ui_translations_test";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<fw::Application>(argc, argv);
  EXPECT_EQ(Cancel().toStdString(), "Abbrechen");
  QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text().remove(u'&').toStdString(), "Abbrechen");
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(u'&').toStdString(), "Speichern");

  EXPECT_TRUE(fw::detail::LoadQtTranslations(QLocale(QLocale::Italian, QLocale::Italy)));
  EXPECT_EQ(Cancel().toStdString(), "Annulla");
  EXPECT_TRUE(fw::detail::LoadQtTranslations(QLocale(QLocale::German, QLocale::Austria)));
  EXPECT_EQ(Cancel().toStdString(), "Abbrechen");
  // English ones put Qt's own texts back.
  fw::detail::LoadQtTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
  EXPECT_EQ(Cancel().toStdString(), "Cancel");
}

}  // namespace
