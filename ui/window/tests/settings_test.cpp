/*
 * Checks where the game looks for its settings file, how a kept window place is fitted onto the
 * screens, and what reading and writing the file does to it, down to its exact bytes. The place
 * rules are tested as plain functions over tables of cases. The rest works on real files in a
 * temporary folder, mostly by starting the settings, changing something and comparing the file
 * afterwards. Warnings are caught through Qt's message handler, so the catcher has to be made
 * before the settings whose warnings it should see. A later start is played by building new
 * settings on the same path.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "records/files/file_faults.h"
#include "records/tests/child_process.h"
#include "ui/app/game_settings.h"
#include "ui/app/window_placement.h"
#include "ui/app/window_settings.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

QByteArray readWhole(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty, just like an empty one. Comparing two reads of
    // a file that is missing both times therefore succeeds.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A fatal assertion leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The warnings of the settings, as the log gets them.
class SettingsWarnings {
public:
    // The list is shared by all objects of the class, so each new one empties it and a test counts
    // from zero. Objects must not overlap: a second would clear the first one's texts, and the
    // handlers would be restored in the wrong order.
    SettingsWarnings() {
        std::lock_guard lock(mutex());
        seen().clear();
        previous_ = qInstallMessageHandler(&SettingsWarnings::handle);
    }
    ~SettingsWarnings() { qInstallMessageHandler(previous_); }
    // Gives a copy taken under the lock, so the caller can look through it while other messages
    // arrive.
    QStringList texts() const {
        std::lock_guard lock(mutex());
        return seen();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Other categories and levels are dropped here, not handed on to the previous handler, so
        // they are absent from the output while an object of this class lives.
        if (type == QtWarningMsg && QByteArray(context.category) == "shtormal.files") {
            std::lock_guard lock(mutex());
            seen().append(text);
        }
    }
    // Qt takes a plain function as its handler, which has no object to work on. The lock and the
    // list are therefore static, and as function statics they are made at first use.
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static QStringList& seen() {
        static QStringList s;
        return s;
    }
    QtMessageHandler previous_;
};

TEST(SettingsFile, LivesBesideTheExecutableWhenPortableAndInTheConfigFolderWhenInstalled) {
    struct Case {
        GameLayout layout;
        const char* xdgConfigHome;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // Portable ignores both variables. Installed takes the first absolute folder: an empty or
    // relative xdgConfigHome is passed over for home with .config added, so "relative/cfg" with
    // "/home/p" gives /home/p/.config/shtormal/shtormal.ini. If home is empty or relative as well,
    // there is no file.
    const Case cases[] = {
        {GameLayout::Portable, "/cfg", "/home/p", "/opt/game/shtormal.ini"},
        {GameLayout::Installed, "/cfg", "/home/p", "/cfg/shtormal/shtormal.ini"},
        {GameLayout::Installed, "", "/home/p", "/home/p/.config/shtormal/shtormal.ini"},
        {GameLayout::Installed, "relative/cfg", "/home/p", "/home/p/.config/shtormal/shtormal.ini"},
        {GameLayout::Installed, "/cfg", "", "/cfg/shtormal/shtormal.ini"},
        // No home: no settings file, rather than one under "/".
        {GameLayout::Installed, "", "", std::nullopt},
        {GameLayout::Installed, "relative/cfg", "relative/home", std::nullopt},
        {GameLayout::Portable, "", "", "/opt/game/shtormal.ini"},
        // A folder name that is no UTF-8 stays the system's bytes.
        {GameLayout::Installed, "/x/\xFF", "/home/p", "/x/\xFF/shtormal/shtormal.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdgConfigHome) + " " + c.home);
        StartPlaces places;
        places.executableFolder = "/opt/game";
        places.home = c.home;
        places.xdgConfigHome = c.xdgConfigHome;
        EXPECT_EQ(settingsFileFor(c.layout, places), c.expected);
    }
}

// Without a settings file the run has the defaults, says so once, and keeps
// no change anywhere.
TEST(SettingsFile, WithoutOneTheRunHasTheDefaultsAndKeepsNoChange) {
    // Made before the settings, so a warning from their constructor counts too. The count is taken
    // after both setters, so a further warning for each change not kept would fail the test.
    SettingsWarnings warnings;
    GameSettings settings(std::nullopt);
    EXPECT_TRUE(settings.soundOn());
    EXPECT_EQ(settings.windowPosition(), std::nullopt);
    EXPECT_FALSE(settings.keepsChanges());
    settings.setSoundOn(false);
    settings.setWindowPosition(QPoint(1, 2));
    ASSERT_EQ(warnings.texts().size(), 1);
    EXPECT_TRUE(warnings.texts()[0].contains("keeps no settings")) << warnings.texts()[0].toStdString();
}

TEST(WindowPlacement, APlaceOffEveryScreenIsBroughtBackOntoTheNearestOne) {
    // The second screen stands right of the first, from x = 1920 up to 3200, and is 26 pixels
    // shorter, so the lowest place allowed depends on the screen chosen.
    const QList<QRect> screens{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1280, 1024)};
    const QSize window(650, 480);
    struct Case {
        const char* name;
        QPoint kept;
        QPoint expected;
    };
    // What decides is the window's top edge, not its whole area: at y = 900 the window reaches
    // down to 1380, past the screen's 1050, and still stays. At y = -20 the top edge is hidden, so
    // y becomes 0. From x = 5000 the second screen is nearest, and the window ends flush with its
    // right side at 3200 - 650 = 2550; the y of 300 fits and is kept.
    const Case cases[] = {
        {"on the first screen", {100, 80}, {100, 80}},
        {"on the second screen", {2000, 300}, {2000, 300}},
        {"across both", {1700, 200}, {1700, 200}},
        {"partly below, top edge shown", {100, 900}, {100, 900}},
        {"far right of every screen", {5000, 300}, {3200 - 650, 300}},
        {"above every screen", {300, -2000}, {300, 0}},
        {"top edge just above the screen", {300, -20}, {300, 0}},
        {"left of every screen", {-3000, 500}, {0, 500}},
        {"below the first screen", {500, 1400}, {500, 1050 - 480}},
        {"below the second screen", {2500, 3000}, {2500, 1024 - 480}},
    };
    for (const Case& c : cases) EXPECT_EQ(placeOnScreens(c.kept, window, screens), c.expected) << c.name;
    EXPECT_EQ(placeOnScreens({10, 10}, QSize(2000, 1200), {QRect(0, 0, 800, 600)}), QPoint(10, 10))
        << "a window larger than the screen with its top edge on it";
    // A window of 2000 by 1200 cannot fit on 800 by 600: lining up the right sides would give x =
    // 800 - 2000 = -1200. The top left corner of the screen wins instead.
    EXPECT_EQ(placeOnScreens({-5000, -5000}, QSize(2000, 1200), {QRect(0, 0, 800, 600)}), QPoint(0, 0));
}

// Two runs of the game window with one settings file, as two starts of the
// program.
class KeptSettingsTest : public ::testing::Test {
protected:
    // The order of these members matters: the file name is built from the folder, and the path
    // from the file name. Each test gets a new fixture and so an empty folder, which is deleted
    // with it.
    QTemporaryDir folder;
    QString file = folder.filePath("shtormal.ini");
    std::filesystem::path path = file.toStdString();
    RecordingMessageBoxes boxes;
    RecordingAudio audio;
    FixedClock clock;

    // One start of the program. The settings are read first because the window is made with their
    // sound value, and the link between the two comes last, so it is also the first to be
    // destroyed. Boxes, audio and clock belong to the fixture and are shared by successive runs.
    struct Run {
        GameSettings settings;
        ui::GameWindow window;
        WindowSettings keep;
        Run(const QString& file, KeptSettingsTest& t)
            : settings(std::filesystem::path(file.toStdString())),
              window(t.boxes, t.audio, t.clock, settings.sound()),
              keep(settings, window) {}
    };
};

TEST_F(KeptSettingsTest, TheSoundSwitchAndTheWindowsPlaceAreKeptForTheNextRun) {
    QPoint inside;
    {
        Run first(file, *this);
        EXPECT_TRUE(first.window.soundAction()->isChecked()) << "no file yet: the sound is on";
        first.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first.window));
        first.window.soundAction()->trigger();
        first.window.move(37, 21);
        // move() places the frame, while geometry() leaves the frame out. The two points differ by
        // the frame's width and title bar, and it is this inner one that the file must hold.
        inside = first.window.geometry().topLeft();
        first.window.reject();
    }
    // The place of the window's inside, without the frame.
    EXPECT_EQ(readWhole(file),
              QStringLiteral("[sound]\non=false\n\n[window]\nx=%1\ny=%2\n").arg(inside.x()).arg(inside.y()).toUtf8());

    // The recorder is shared with the first run, so it is emptied before the second window is
    // made; otherwise the first run's start-up sound would be taken for the second's.
    audio.played.clear();
    Run second(file, *this);
    EXPECT_FALSE(second.window.soundAction()->isChecked());
    EXPECT_TRUE(audio.played.empty()) << "no start-up sound with the sound off";
    second.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second.window));
    EXPECT_EQ(second.window.geometry().topLeft(), inside);
    EXPECT_EQ(second.window.pos(), QPoint(37, 21)) << "the frame, too, where it was left";
    // The second run is still alive when the file is read next, so the change cannot have waited
    // for the window to close.
    second.window.soundAction()->trigger();
    EXPECT_TRUE(readWhole(file).contains("on=true")) << "written at once";
}

TEST_F(KeptSettingsTest, AWindowKeptOffTheScreenComesBackOntoIt) {
    writeWhole(file, "[window]\nx=-4000\ny=9000\n");
    Run run(file, *this);
    run.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&run.window));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The frame's corner is tested, not the inner one, so that the title bar is on the screen as
    // well.
    EXPECT_TRUE(screen.contains(run.window.frameGeometry().topLeft()))
        << run.window.pos().x() << "," << run.window.pos().y();
}

// A settings file the game cannot trust gives the defaults and a warning,
// and is never written: what is there stays as it was.
TEST_F(KeptSettingsTest, AnUnfitSettingsFileGivesTheDefaultsAWarningAndIsLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        const char* warning;
    };
    const QString elsewhere = folder.filePath("elsewhere.ini");
    // Several cases hold a valid on=false beside their fault. As the sound is expected to be on,
    // they show that one bad line discards the whole file, not just itself.
    const Case cases[] = {
        {"binary",
         [](const QString& f) {
             // The length is given because the bytes include zeros, at which a plain string would
             // end. The literal is split after \x7f since the E that follows is a hex digit and
             // would be read as part of the escape.
             writeWhole(f, QByteArray("\x7f"
                                      "ELF\0\0\x01\xff\xfe",
                                      9));
         },
         "damaged"},
        {"not UTF-8", [](const QString& f) { writeWhole(f, "[sound]\non=\xff\xfe\n"); }, "damaged"},
        {"a line that is no setting", [](const QString& f) { writeWhole(f, "[sound]\nwhat is this\n"); }, "damaged"},
        {"a sound neither on nor off", [](const QString& f) { writeWhole(f, "[sound]\non=loud\n"); }, "damaged"},
        {"half a place", [](const QString& f) { writeWhole(f, "[sound]\non=false\n[window]\nx=10\n"); }, "damaged"},
        {"a place that is no number", [](const QString& f) { writeWhole(f, "[window]\nx=ten\ny=20\n"); }, "damaged"},
        {"too large", [](const QString& f) { writeWhole(f, "[sound]\non=false\n" + QByteArray(70000, '\n')); },
         "too large"},
        {"a folder", [](const QString& f) { ASSERT_TRUE(QDir().mkpath(f)); }, "not a regular file"},
        {"a FIFO", [](const QString& f) { ASSERT_EQ(::mkfifo(QFile::encodeName(f).constData(), 0600), 0); },
         "not a regular file"},
        {"a link to another file",
         [&elsewhere](const QString& f) {
             // The target is a valid file with the sound off, so following the link would show at
             // once in the switch. Its bytes are compared afterwards to prove that nothing was
             // written through the link.
             writeWhole(elsewhere, "[sound]\non=false\n");
             ASSERT_TRUE(QFile::link(elsewhere, f));
         },
         "not a regular file"},
        {"a dangling link", [](const QString& f) { ASSERT_TRUE(QFile::link("/nonexistent/settings.ini", f)); },
         "not a regular file"},
        {"unreadable",
         [](const QString& f) {
             writeWhole(f, "[sound]\non=false\n");
             ASSERT_EQ(::chmod(QFile::encodeName(f).constData(), 0), 0);
         },
         "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QString(c.name) == "unreadable" && ::geteuid() == 0) continue;  // root reads it all the same
        // Clears whatever the previous case made: remove() takes away files, links and the FIFO,
        // and the folder case needs removeRecursively().
        QFile::remove(file);
        QFile::remove(elsewhere);
        QDir(file).removeRecursively();
        c.make(file);
        const QFileInfo before(file);
        // Only a regular file is read here. Opening the FIFO would wait for a writer and hang the
        // test, and isFile() follows links, hence the separate question about them.
        const QByteArray bytes = before.isFile() && !before.isSymLink() ? readWhole(file) : QByteArray();
        const QByteArray elsewhereBytes = readWhole(elsewhere);
        SettingsWarnings warnings;
        {
            Run run(file, *this);
            EXPECT_TRUE(run.window.soundAction()->isChecked()) << "the default: on";
            EXPECT_FALSE(run.settings.windowPosition().has_value());
            EXPECT_FALSE(run.settings.keepsChanges());
            // Changes the sound and closes the window, the two occasions for a write. Neither may
            // touch the file or add a second warning.
            run.window.soundAction()->trigger();
            run.window.reject();
        }
        ASSERT_EQ(warnings.texts().size(), 1) << warnings.texts().join('\n').toStdString();
        EXPECT_TRUE(warnings.texts()[0].contains(c.warning)) << warnings.texts()[0].toStdString();
        EXPECT_TRUE(warnings.texts()[0].contains(file)) << warnings.texts()[0].toStdString();
        const QFileInfo after(file);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        if (before.isFile() && !before.isSymLink()) {
            EXPECT_EQ(readWhole(file), bytes);
        }
        EXPECT_EQ(readWhole(elsewhere), elsewhereBytes);
        EXPECT_FALSE(QFile::exists(file + ".lock"));
        ::chmod(QFile::encodeName(file).constData(), 0600);
    }
}

TEST_F(KeptSettingsTest, AFileWithCommentsAndOtherKeysIsReadAndItsOwnKeysKept) {
    writeWhole(file, "; kept by hand\n[sound]\non=false\n[other]\nkey=value\n");
    SettingsWarnings warnings;
    {
        Run run(file, *this);
        EXPECT_FALSE(run.window.soundAction()->isChecked());
        EXPECT_TRUE(run.settings.keepsChanges());
        run.window.soundAction()->trigger();
    }
    EXPECT_TRUE(warnings.texts().isEmpty());
    EXPECT_TRUE(readWhole(file).contains("[other]\nkey=value")) << readWhole(file).toStdString();
    EXPECT_TRUE(readWhole(file).contains("on=true"));
}

// Hidden entries are included because a write's temporary file starts with a dot. Sorting by name
// gives a fixed order to compare with.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A player's comments and keys of their own stay where they were, byte for
// byte; only the game's values change.
TEST_F(KeptSettingsTest, AWriteKeepsThePlayersCommentsAndLines) {
    // The value is replaced on its own line, below the comment that belongs to it. There is no
    // [window] section yet, so one is added at the end after an empty line.
    writeWhole(file, "; kept by hand\n[sound]\n# off at night\non=false\n\n[other]\nkey=value\n");
    {
        GameSettings settings(path);
        settings.setSoundOn(true);
        settings.setWindowPosition(QPoint(5, 6));
    }
    EXPECT_EQ(readWhole(file),
              "; kept by hand\n[sound]\n# off at night\non=true\n\n[other]\nkey=value\n\n[window]\nx=5\ny=6\n");
}

// A disk that takes no more than a few bytes: the write fails, the old file
// stays whole, the log says so, and nothing of the write is left beside it.
TEST_F(KeptSettingsTest, AWriteOnAFullDiskLeavesTheOldFileAndGoesToTheLog) {
    const QByteArray old = "[sound]\non=true\n\n[window]\nx=100\ny=200\n";
    writeWhole(file, old);
    // The warnings are judged inside the child, which can report only through a number: 0 for
    // exactly one warning of the failed write, 1 for anything else.
    const int status = test::RunInChild(
        [this] {
            SettingsWarnings warnings;
            GameSettings settings(path);
            settings.setSoundOn(false);
            return warnings.texts().size() == 1 && warnings.texts()[0].contains("cannot be written") ? 0 : 1;
        },
        std::chrono::seconds(10), 8);
    EXPECT_EQ(status, 0) << "no warning of the failed write";
    EXPECT_EQ(readWhole(file), old);
    GameSettings next(path);
    EXPECT_TRUE(next.soundOn());
    EXPECT_EQ(next.windowPosition(), QPoint(100, 200));
    EXPECT_EQ(entriesOf(folder.path()), QStringList{"shtormal.ini"});
}

// Every file call of a settings write failed in turn: a warning that the
// settings are not kept exactly when the file was left as it was, the new
// settings otherwise.
TEST_F(KeptSettingsTest, EachFailedCallOfAWriteLeavesTheOldFileAndAWarning) {
    const QByteArray old = "; mine\n[sound]\non=true\n";
    for (const int error : {EIO, ENOSPC, EACCES}) {
        SCOPED_TRACE(error);
        // Guards against an empty success: if the plan reached no call at all, the loop would end
        // after its first pass with every other check satisfied.
        bool sawFailure = false;
        // Fails call number n of the write and goes on until n is past the last call. For a write
        // of five calls, passes 1 to 5 each fail one, and pass 6 fails none, must give the new
        // settings, and ends the loop.
        for (std::int64_t n = 1;; ++n) {
            writeWhole(file, old);
            SettingsWarnings warnings;
            GameSettings settings(path);
            file_faults::Plan plan;
            plan.failAt = n;
            plan.error = error;
            // Set only after the settings are loaded, so that counting starts with the write, and
            // cleared before the next start reads the file.
            file_faults::Set(plan);
            settings.setSoundOn(false);
            const std::int64_t calls = file_faults::CallsCounted();
            file_faults::Clear();
            const QByteArray now = readWhole(file);
            const bool failed = !warnings.texts().isEmpty() && warnings.texts()[0].contains("cannot be written");
            // A new file in place whose folder could not be synced is the
            // log's too, and the new settings hold.
            if (failed) {
                ASSERT_EQ(now, old) << "call " << n;
                sawFailure = true;
            } else {
                ASSERT_EQ(now, "; mine\n[sound]\non=false\n") << "call " << n;
            }
            ASSERT_LE(warnings.texts().size(), 1) << warnings.texts().join('\n').toStdString();
            // The folder is listed after another start, and a start clears what a broken write
            // left. The check thus covers both together, not the failed write's own tidying alone.
            GameSettings next(path);
            ASSERT_EQ(entriesOf(folder.path()), QStringList{"shtormal.ini"}) << "call " << n;
            if (n > calls) break;
        }
        EXPECT_TRUE(sawFailure) << "no call of the write was failed";
    }
}

// Nobody may write the file, the administrator included: its settings are
// taken, it stays read-only and as it is, and the log says so once.
TEST_F(KeptSettingsTest, AReadOnlySettingsFileIsReadAndStaysAsItIs) {
    const QByteArray old = "[sound]\non=false\n";
    writeWhole(file, old);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    SettingsWarnings warnings;
    {
        Run run(file, *this);
        EXPECT_FALSE(run.window.soundAction()->isChecked());
        run.window.soundAction()->trigger();
        run.window.reject();
    }
    EXPECT_EQ(readWhole(file), old);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask drops the file type and keeps the permission bits. A new file put in place of the
    // old one would show here if its mode differed.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    ASSERT_EQ(warnings.texts().size(), 1) << warnings.texts().join('\n').toStdString();
    EXPECT_TRUE(warnings.texts()[0].contains("read-only"));
}

// What a killed write left of the game's own goes at the next start; a lock
// file an earlier version left behind neither holds up a write nor is
// touched.
TEST_F(KeptSettingsTest, TheNextStartRemovesWhatAKilledWriteLeft) {
    writeWhole(file, "[sound]\non=false\n");
    // A value cut off in the middle, as a write stopped halfway would leave it under its temporary
    // name. The settings file itself is still whole.
    writeWhole(folder.filePath(".shtormal-temporary-shtormal.ini-K1lled"), "[sound]\non=tr");
    writeWhole(file + ".lock", "");
    // Run in a child so that a write waiting for the old lock file would show as a bad status and
    // not hold up the tests.
    const int status = test::RunInChild([this] {
        GameSettings settings(path);
        settings.setSoundOn(true);
        return 0;
    });
    EXPECT_EQ(status, 0) << "the write did not end";
    EXPECT_EQ(readWhole(file), "[sound]\non=true\n");
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{"shtormal.ini", "shtormal.ini.lock"}));
}

}  // namespace
}  // namespace shtormal::testing
