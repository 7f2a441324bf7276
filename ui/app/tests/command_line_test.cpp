/*
 * Tests the command line mostly from outside: runGame() starts the game as a child process in a
 * bare environment and returns its exit status and both output streams. The tests compare these
 * with what is expected of the help, the version, refused arguments, the folder check and a start
 * without a display, also in other interface languages. The last test alone stays in this process
 * and calls readCommandLine() directly, because there the chosen action itself is the result.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "ui/app/command_line.h"
#include "ui/app/display_start.h"

namespace shtormal::ui {
namespace {

struct GameRun {
    int status = -1;
    // Tells whether status can be relied on: a process ended by a signal has no exit code of its
    // own.
    bool crashed = false;
    QString out;
    QString err;
};

// The game as a player starts it from a terminal without a display: no
// DISPLAY, no WAYLAND_DISPLAY, a fresh home.
GameRun runGame(const QStringList& arguments, const QStringList& extraEnvironment = {}) {
    // Each run gets its own home, removed on return together with whatever the game wrote there,
    // so no run sees the files of an earlier one.
    QTemporaryDir home;
    QProcess game;
    QStringList environment{QStringLiteral("PATH=/usr/bin:/bin"), QStringLiteral("HOME=") + home.path(),
                            QStringLiteral("XDG_RUNTIME_DIR=") + home.path()};
    // This replaces the inherited environment instead of adding to it. The display, language and
    // Qt variables of the tester's session therefore cannot change a result; a case passes in the
    // ones it needs.
    game.setEnvironment(environment + extraEnvironment);
    game.setWorkingDirectory(home.path());
    game.start(QStringLiteral(GAME_FILE), arguments);
    // A game that hangs, for example because a window did open, is killed after 20 seconds. The
    // second wait lets the process end before its status is read, and the kill then shows up as a
    // crash.
    if (!game.waitForFinished(20000)) {
        game.kill();
        game.waitForFinished();
    }
    return {game.exitCode(), game.exitStatus() == QProcess::CrashExit, QString::fromUtf8(game.readAllStandardOutput()),
            QString::fromUtf8(game.readAllStandardError())};
}

TEST(CommandLine, HelpAndVersionPrintAndEndWithoutADisplay) {
    const GameRun help = runGame({QStringLiteral("--help")});
    EXPECT_FALSE(help.crashed);
    EXPECT_EQ(help.status, 0);
    // An empty error stream also shows that the missing display was not complained about.
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    // Every option the program knows, and only those, is listed.
    for (const char* option : {"-h, --help", "-v, --version", "--check-folders"})
        EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option << '\n' << help.out.toStdString();
    // Qt's own options work but are not advertised in the help.
    EXPECT_FALSE(help.out.contains(QLatin1String("-platform")));
    EXPECT_EQ(runGame({QStringLiteral("-h")}).out, help.out);

    const GameRun version = runGame({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    // The whole output is compared, so even an extra line before or after the version fails the
    // test.
    EXPECT_EQ(version.out, QStringLiteral("shtormal " SHTORMAL_VERSION "\n"));
    EXPECT_EQ(runGame({QStringLiteral("-v")}).out, version.out);
}

TEST(CommandLine, AWrongArgumentIsNamedInOneLineWithAHintAndNoWindowOpens) {
    struct Case {
        QStringList arguments;
        // Null where the test does not ask for the argument to be quoted in the message.
        const char* named;
    };
    // The case with -platform checks that this option and its value are passed over: the argument
    // to be named is --nope, although offscreen stands before it without a dash.
    const Case cases[] = {
        {{QStringLiteral("--bogus")}, "«--bogus»"},
        {{QStringLiteral("-x")}, "«-x»"},
        {{QStringLiteral("--help=yes")}, nullptr},
        {{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--nope")}, "«--nope»"},
        {{QStringLiteral("extra")}, "«extra»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // With a display it would open the window: the refusal comes first.
        const GameRun run = runGame(c.arguments, {QStringLiteral("QT_QPA_PLATFORM=offscreen")});
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.status, COMMAND_LINE_ERROR_STATUS);
        // A refusal goes to the error stream alone, so a pipe reading the output receives nothing.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QLatin1String("shtormal: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("shtormal --help"))) << run.err.toStdString();
        if (c.named) {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.named))) << run.err.toStdString();
        }
    }
}

TEST(CommandLine, FolderCheckNeedsNoDisplay) {
    const GameRun run = runGame({QStringLiteral("--check-folders")});
    EXPECT_FALSE(run.crashed);
    // The status depends on whether every part is found in the tree the game was started from,
    // which this test does not arrange, so both answers are accepted.
    EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status;
    EXPECT_TRUE(run.out.startsWith(QLatin1String("layout "))) << run.out.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

TEST(CommandLine, WithoutADisplayTheGameSaysSoInOneLineNamingThePlatform) {
    struct Case {
        QStringList environment;
        QStringList arguments;
        const char* named;
    };
    // Each case names the platforms the message must quote. For wayland;xcb both are expected, in
    // the order they were tried, while the -platform argument must be reported just like the
    // environment variable.
    const Case cases[] = {
        // no display for the default platform
        {{}, {}, "«xcb»"},
        {{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:4711")}, {}, "«xcb»"},
        {{QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=nowhere-4711")}, {}, "«wayland»"},
        // several tried in turn
        {{QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")}, {}, "«wayland», «xcb»"},
        // a platform that is not installed
        {{QStringLiteral("QT_QPA_PLATFORM=no-such-platform")}, {}, "«no-such-platform»"},
        {{}, {QStringLiteral("-platform"), QStringLiteral("no-such-platform")}, "«no-such-platform»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.environment + c.arguments).join(u' ').toStdString());
        const GameRun run = runGame(c.arguments, c.environment);
        // Qt aborts the process when no platform plugin can start. The game has to turn that into
        // a normal exit with its own status, so a crash here means that Qt's abort got through.
        EXPECT_FALSE(run.crashed) << run.err.toStdString();
        EXPECT_EQ(run.status, NO_DISPLAY_STATUS);
        EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QLatin1String("shtormal: "))) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.named))) << run.err.toStdString();
        // The word comes from Qt's own message about platform plugins, which must not reach the
        // player.
        EXPECT_FALSE(run.err.contains(QLatin1String("Reinstalling"))) << run.err.toStdString();
    }
}

// The help, a refusal and the no-display message speak the player's
// interface language; the version is the same bytes in each.
TEST(CommandLine, SpeaksTheInterfaceLanguage) {
    struct Case {
        QStringList environment;
        const char* usage;
        const char* refusal;
        const char* noDisplay;
    };
    // Both arrays hold the usage line, the refusal and the no-display text in the order of the
    // Case fields. The quotation marks around --bogus change with the language too.
    const char* const russian[] = {"Использование: shtormal [параметр]\n", "неизвестный параметр «--bogus»",
                                   "окну игры негде открыться"};
    const char* const english[] = {"Usage: shtormal [option]\n", "unknown option “--bogus”",
                                   "the game window has nowhere to open"};
    // LANGUAGE outranks LANG: en_GB together with LANGUAGE=ru gives Russian. With neither set, or
    // with a language such as de that the game does not offer, the texts are Russian as well.
    const Case cases[] = {
        {{}, russian[0], russian[1], russian[2]},
        {{QStringLiteral("LANGUAGE=en")}, english[0], english[1], english[2]},
        {{QStringLiteral("LANG=en_GB.UTF-8")}, english[0], english[1], english[2]},
        {{QStringLiteral("LANG=en_GB.UTF-8"), QStringLiteral("LANGUAGE=ru")}, russian[0], russian[1], russian[2]},
        {{QStringLiteral("LANGUAGE=de")}, russian[0], russian[1], russian[2]},
    };
    // Taken once with no language set, as the reference for the runs in the loop.
    const QString version = runGame({QStringLiteral("--version")}).out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.environment.join(u' ').toStdString());
        const GameRun help = runGame({QStringLiteral("--help")}, c.environment);
        EXPECT_TRUE(help.out.startsWith(QString::fromUtf8(c.usage))) << help.out.toStdString();
        // The option names themselves must stay the same in every language.
        for (const char* option : {"-h, --help", "-v, --version", "--check-folders"})
            EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option << '\n' << help.out.toStdString();
        const GameRun refusal = runGame({QStringLiteral("--bogus")}, c.environment);
        EXPECT_EQ(refusal.status, COMMAND_LINE_ERROR_STATUS);
        EXPECT_TRUE(refusal.err.contains(QString::fromUtf8(c.refusal))) << refusal.err.toStdString();
        const GameRun noDisplay = runGame({}, c.environment);
        EXPECT_EQ(noDisplay.status, NO_DISPLAY_STATUS);
        EXPECT_TRUE(noDisplay.err.contains(QString::fromUtf8(c.noDisplay))) << noDisplay.err.toStdString();
        EXPECT_EQ(runGame({QStringLiteral("--version")}, c.environment).out, version);
    }
}

TEST(CommandLine, QtWindowSystemOptionsAreLeftToTheApplication) {
    // The list of arguments starts with the program's name, as QCoreApplication::arguments() gives
    // it; without it the first real argument would stand in that place.
    const auto read = [](QStringList arguments) {
        arguments.prepend(QStringLiteral("shtormal"));
        return readCommandLine(arguments).action;
    };
    EXPECT_EQ(read({}), CommandAction::Play);
    EXPECT_EQ(read({QStringLiteral("-platform"), QStringLiteral("offscreen")}), CommandAction::Play);
    EXPECT_EQ(read({QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("-reverse")}),
              CommandAction::Play);
    EXPECT_EQ(read({QStringLiteral("--check-folders")}), CommandAction::CheckFolders);
    // An option of the game must still be found after a Qt option and its value.
    EXPECT_EQ(read({QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-v")}),
              CommandAction::ShowVersion);
}

}  // namespace
}  // namespace shtormal::ui
