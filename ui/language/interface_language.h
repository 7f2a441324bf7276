#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace shtormal::ui {

// The languages the game speaks.  Russian is the one its texts are written
// in; English comes from a translation.
enum class InterfaceLanguage { Russian, English };

// The language for the user's interface languages, most preferred first (as
// QLocale::uiLanguages gives them, from $LANGUAGE or the locale): the first
// Russian or English entry decides.  The C and POSIX locales mean Russian, and
// so does a list with neither language in it.
InterfaceLanguage chooseInterfaceLanguage(const QStringList& uiLanguages);

// The language of this run, from the system's interface languages.
InterfaceLanguage interfaceLanguageOfThisRun();

// Puts the translation of the language into the application (none for
// Russian).  False when the translation cannot be loaded: the game then
// speaks Russian.
bool installInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language);

}  // namespace shtormal::ui
