/*
 * Decides from the arguments alone what this run should do. Qt's parser does the splitting, with
 * the program's own options and the listed Qt options registered, so that only the rest counts as
 * unknown. Refusals are settled first, then the informational options in a fixed order, and a
 * command line with none of these means play. Texts are looked up for translation at the moment
 * they are needed.
 */
#include "ui/app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

namespace shtormal::ui {
namespace {

// Each text is marked where it is written, in the context it is looked up in.
QString translated(const char* text) { return QCoreApplication::translate("CommandLine", text); }

// The options of QGuiApplication and QApplication that a player may pass;
// the application object takes them off the command line itself.
const char* const QT_VALUE_OPTIONS[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                        "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "display",
                                        "style",           "stylesheet",         "session",       "qmljsdebugger"};
// Kept apart from the options above because these take no value: registered as value options they
// would swallow the argument that follows.
const char* const QT_FLAG_OPTIONS[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The description is the untranslated source text, which serves as the lookup key when the help is
// built.
struct OptionHelp {
    const char* names;
    const char* description;
};

// The program's own options, as the help lists them.
const OptionHelp OPTION_HELP[] = {
    {"-h, --help", QT_TRANSLATE_NOOP("CommandLine", "показать эту справку и выйти")},
    {"-v, --version", QT_TRANSLATE_NOOP("CommandLine", "показать версию и выйти")},
    {"--check-folders",
     QT_TRANSLATE_NOOP("CommandLine", "показать, где игра хранит свои файлы и берёт звуки, и выйти")},
};

QString helpText() {
    QString text = translated(QT_TRANSLATE_NOOP("CommandLine", "Использование: shtormal [параметр]")) + u'\n' +
                   translated(QT_TRANSLATE_NOOP("CommandLine", "Штормаль — морской бой против компьютера.")) +
                   QStringLiteral("\n\n") + translated(QT_TRANSLATE_NOOP("CommandLine", "Параметры:")) + u'\n';
    // The negative width pads on the right: "-h, --help" has 10 characters and gets 8 spaces, so
    // the descriptions start in one column.
    for (const OptionHelp& option : OPTION_HELP)
        text +=
            QStringLiteral("  %1%2\n").arg(QString::fromLatin1(option.names), -18).arg(translated(option.description));
    return text;
}

// The argument as the player typed it: "-x", "--bogus" or "--bogus=1".
QString typedOption(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments.mid(1)) {
        // The parser reports an unknown name without dashes or value, so the argument is cut down
        // the same way before comparing: "--bogus=1" becomes "bogus=1", then "bogus".
        QString bare = argument;
        while (bare.startsWith(u'-')) bare.remove(0, 1);
        if (bare.section(u'=', 0, 0) == name) return argument;
    }
    // With no match the bare name still gives the complaint something to show.
    return name;
}

}  // namespace

// The pieces are joined at compile time, so SHTORMAL_VERSION has to be defined as a string
// literal.
QString versionText() { return QStringLiteral("shtormal " SHTORMAL_VERSION "\n"); }

Command readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform xcb" as Qt writes its own options; -h and -v stay short.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption checkFolders(QStringLiteral("check-folders"));
    parser.addOptions({help, version, checkFolders});
    // Without these entries "-platform xcb" would be refused as unknown. The value name tells the
    // parser that the next argument belongs to the option, so "xcb" is not taken for a stray
    // argument.
    for (const char* name : QT_VALUE_OPTIONS) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : QT_FLAG_OPTIONS) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString hint = translated(QT_TRANSLATE_NOOP("CommandLine", "список параметров: shtormal --help"));
    // parse() only reports failure, whereas process() would print a message and end the program
    // itself, and needs an application object.
    if (!parser.parse(arguments)) {
        // The list is empty when a known option is misused, for instance "-platform" as the last
        // argument with no value; Qt's own error text is used then.
        const QStringList unknown = parser.unknownOptionNames();
        const QString what = unknown.isEmpty()
                                 ? parser.errorText()
                                 : translated(QT_TRANSLATE_NOOP("CommandLine", "неизвестный параметр «%1»"))
                                       .arg(typedOption(arguments, unknown.first()));
        // Both texts go in with one arg call, so a "%2" typed by the player is not replaced by the
        // hint.
        return {CommandAction::Refuse, QStringLiteral("shtormal: %1; %2\n").arg(what, hint)};
    }
    // Tested before the options, so "--help extra" is refused instead of showing the help.
    if (!parser.positionalArguments().isEmpty())
        return {CommandAction::Refuse, QStringLiteral("shtormal: %1; %2\n")
                                           .arg(translated(QT_TRANSLATE_NOOP("CommandLine", "лишний аргумент «%1»"))
                                                    .arg(parser.positionalArguments().first()),
                                                hint)};
    // The order of these tests decides between options given together: "--version --help" shows
    // the help.
    if (parser.isSet(help)) return {CommandAction::ShowHelp, helpText()};
    if (parser.isSet(version)) return {CommandAction::ShowVersion, versionText()};
    if (parser.isSet(checkFolders)) return {CommandAction::CheckFolders, QString()};
    // The default command is Play with no text.
    return {};
}

}  // namespace shtormal::ui
