/*
 * Russian needs no translation file, so it is the fallback throughout: for a list that names
 * neither language and, as the source text itself, whenever no translator has been installed.
 */
#include "ui/language/interface_language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace shtormal::ui {

InterfaceLanguage chooseInterfaceLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // QLocale gives these names a language that is neither Russian nor English, so without
        // this line the loop would read on and {"C", "en"} would end in English.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX")) return InterfaceLanguage::Russian;
        const QLocale::Language language = QLocale(name).language();
        if (language == QLocale::Russian) return InterfaceLanguage::Russian;
        if (language == QLocale::English) return InterfaceLanguage::English;
    }
    return InterfaceLanguage::Russian;
}

InterfaceLanguage interfaceLanguageOfThisRun() { return chooseInterfaceLanguage(QLocale::system().uiLanguages()); }

bool installInterfaceLanguage(QCoreApplication& app, InterfaceLanguage language) {
    if (language == InterfaceLanguage::Russian) return true;
    // The translation is built into the program: it lives as long as the
    // application.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/translations/shtormal_en.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace shtormal::ui
