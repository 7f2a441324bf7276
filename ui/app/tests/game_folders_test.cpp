/*
 * Tests the choice of the game's folders on real files under a temporary root. The fixture builds
 * an installed tree that has the sounds but no audio module and no home folder, and Choose() hands
 * that tree's paths to chooseGameFolders(), so the tester's own environment and home do not enter
 * the answer. Each test then adds or removes what it is about and checks the chosen paths, the
 * data folder that is made, or the report and status of checkFolders().
 */
#include "ui/app/game_folders.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "ui/app/folder_check.h"
#include "ui/sound/sound_files.h"

namespace shtormal {
namespace {

// Written out instead of taken from gameSoundFileNames(), so the tests do not silently follow a
// change made there.
const QStringList SOUND_NAMES{"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"};

// A failed ASSERT leaves only this helper, not the test that called it. QFile::copy() does not
// overwrite, so the folder must not hold the name yet.
void copySound(const QString& name, const QString& folder) {
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QString(GAME_SOUNDS_DIR) + "/" + name, folder + "/" + name)) << name.toStdString();
}

// An installed tree under a prefix of its own, laid out as the install rules
// lay it out.
class InstalledTree : public ::testing::Test {
protected:
    // The members below are built from one another in the order of declaration: prefix needs root,
    // and the install folders need prefix. Moving one up would make it read an unbuilt string.
    QTemporaryDir root;
    QString prefix = root.path() + "/prefix";
    QString bin = prefix + "/" INSTALL_BINDIR;
    QString sounds = prefix + "/" INSTALL_SOUNDDIR;
    QString modules = prefix + "/" INSTALL_MODULEDIR;
    // Only the path is set; the folder is not created, and the data folder tests rely on that.
    QString home = root.path() + "/home";

    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir().mkpath(bin));
        for (const QString& name : SOUND_NAMES) copySound(name, sounds);
    }
    // The three values fill StartPlaces by position. All are strings, so the compiler would not
    // notice if two were swapped.
    GameFolders Choose(const QString& xdgDataHome = QString()) const {
        return chooseGameFolders({bin, xdgDataHome, home});
    }
};

TEST_F(InstalledTree, SoundsBesideTheExecutableMakeTheGamePortable) {
    struct Case {
        const char* name;
        QStringList besideExecutable;
        GameLayout layout;
    };
    // One sound of the four is already enough to make the game portable.
    for (const Case& c : {Case{"none", {}, GameLayout::Installed}, Case{"one", {"Sha.wav"}, GameLayout::Portable},
                          Case{"all four", SOUND_NAMES, GameLayout::Portable}}) {
        SCOPED_TRACE(c.name);
        // The cases share one tree, so the sounds of the case before must go; otherwise they would
        // decide the layout of this one.
        QDir(bin).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bin));
        for (const QString& name : c.besideExecutable) copySound(name, bin);
        EXPECT_EQ(Choose().layout, c.layout);
    }
}

// A broken sound file beside the executable still makes the game portable,
// so the player's tables stay where they were; playing it tells what is
// wrong with it.
TEST_F(InstalledTree, ABrokenSoundFileBesideTheExecutableKeepsTheGamePortable) {
    struct Case {
        const char* name;
        std::function<bool(const QString&)> make;
    };
    // Each entry puts something other than a regular sound file under the same name. The dangling
    // link is the sharpest case: a test that follows links would say that nothing is there and
    // choose the installed layout.
    const Case cases[] = {
        {"a FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
        {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
        {"a link to a device", [](const QString& p) { return QFile::link("/dev/zero", p); }},
        {"a dangling link", [](const QString& p) { return QFile::link("/nonexistent/Sha.wav", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(bin).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(bin));
        ASSERT_TRUE(c.make(bin + "/Sha.wav"));
        const GameFolders folders = Choose();
        EXPECT_EQ(folders.layout, GameLayout::Portable);
        EXPECT_EQ(folders.namesFolder, bin);
    }
}

TEST_F(InstalledTree, PortableGameKeepsNamesBesideItAndTheRestInTheCurrentFolder) {
    copySound("Sha.wav", bin);
    // A usable data home is passed on purpose, to show that the portable layout ignores it.
    const GameFolders folders = Choose("/somewhere/data");
    EXPECT_EQ(folders.namesFolder, bin);
    EXPECT_EQ(folders.recordsFolder, QString());
    // One empty entry, not an empty list: the search has a single place, the current folder.
    EXPECT_EQ(folders.soundFolders, QStringList{QString()});
    EXPECT_EQ(folders.userDataFolder, QString()) << "no data folder is made";
    EXPECT_EQ(folders.audioModule, bin + "/shtormal-audio");
}

TEST_F(InstalledTree, InstalledGameKeepsItsFilesInThePlayersDataFolder) {
    struct Case {
        const char* name;
        QString xdgDataHome;
        QString dataFolder;
    };
    // The trailing slash must not end up doubled in front of shtormal, and a relative path gives
    // the same folder as an unset one.
    for (const Case& c : {Case{"set", "/data/of/player", "/data/of/player/shtormal"},
                          Case{"trailing slash", "/data/of/player/", "/data/of/player/shtormal"},
                          Case{"unset", QString(), home + "/.local/share/shtormal"},
                          Case{"relative, so ignored", "relative/data", home + "/.local/share/shtormal"}}) {
        SCOPED_TRACE(c.name);
        const GameFolders folders = Choose(c.xdgDataHome);
        EXPECT_EQ(folders.layout, GameLayout::Installed);
        EXPECT_EQ(folders.userDataFolder, c.dataFolder);
        EXPECT_EQ(folders.namesFolder, c.dataFolder);
        EXPECT_EQ(folders.recordsFolder, c.dataFolder);
    }
}

TEST_F(InstalledTree, InstalledGameFindsItsSoundsAndModuleUnderItsPrefix) {
    const GameFolders folders = Choose();
    // The chosen paths lead from the executable's folder to the others and are cleaned afterwards,
    // so the expected ones are cleaned before comparing.
    EXPECT_EQ(folders.audioModule, QDir::cleanPath(modules + "/shtormal-audio"));
    for (const QString& name : SOUND_NAMES)
        EXPECT_EQ(findSoundFile(folders.soundFolders, name), QDir::cleanPath(sounds + "/" + name));
}

TEST_F(InstalledTree, SoundInThePlayersFolderReplacesTheInstalledOne) {
    const GameFolders folders = Choose();
    // Copying after the choice is enough: folders holds only paths, and the files are looked for
    // when findSoundFile() is called.
    copySound("Sha.wav", folders.userDataFolder);
    EXPECT_EQ(findSoundFile(folders.soundFolders, "Sha.wav"), folders.userDataFolder + "/Sha.wav");
    // The replacement works file by file; a sound the player's folder lacks still comes from the
    // installed one.
    EXPECT_EQ(findSoundFile(folders.soundFolders, "POBEDA.wav"), QDir::cleanPath(sounds + "/POBEDA.wav"));
}

TEST_F(InstalledTree, DataFolderIsMadeForThePlayerAlone) {
    const GameFolders folders = Choose();
    // Makes sure that the folder seen below was really made by the call under test.
    ASSERT_FALSE(QFileInfo::exists(folders.userDataFolder));
    EXPECT_TRUE(makeUserDataFolder(folders));
    const QFileInfo made(folders.userDataFolder);
    EXPECT_TRUE(made.isDir());
    // Masks out the owner's rights; not one bit for the group or for others may be left.
    EXPECT_EQ(made.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(makeUserDataFolder(folders)) << "a second start finds it there";
}

TEST_F(InstalledTree, DataFolderThatCannotBeMadeIsReported) {
    // A file where the folder's parent should be: not even root can make it.
    QFile blocker(home);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(makeUserDataFolder(Choose()));
}

TEST_F(InstalledTree, CheckReportsEveryPartAndWhatIsMissing) {
    const GameFolders folders = Choose();
    QString report;
    QTextStream out(&report);
    // The check does more than look: this call also makes the data folder and the records table
    // that are tested further down.
    EXPECT_EQ(checkFolders(folders, out), 1) << "no audio module is installed yet";
    out.flush();
    EXPECT_TRUE(report.startsWith("layout installed\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("audio-module " + folders.audioModule + " missing\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("sound Sha.wav " + QDir::cleanPath(sounds + "/Sha.wav") + "\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("records " + folders.userDataFolder + "/Rec.qrx\n")) << report.toStdString();
    EXPECT_EQ(QFileInfo(folders.userDataFolder + "/Rec.qrx").size(), 216) << "the default table is made";

    ASSERT_TRUE(QDir().mkpath(modules));
    // The module is copied under its built name, suffix included, while folders.audioModule has
    // none, so the check must find the file from the bare name.
    ASSERT_TRUE(QFile::copy(AUDIO_MODULE_FILE, modules + "/" + QFileInfo(AUDIO_MODULE_FILE).fileName()));
    report.clear();
    // The module was the only part missing, so adding it turns the status from 1 to 0.
    EXPECT_EQ(checkFolders(folders, out), 0) << report.toStdString();

    // With the sound in neither folder, the report is expected to name the installed path, not the
    // one in the player's folder.
    ASSERT_TRUE(QFile::remove(sounds + "/NICHYA.wav"));
    report.clear();
    EXPECT_EQ(checkFolders(folders, out), 1);
    out.flush();
    EXPECT_TRUE(report.contains("sound NICHYA.wav " + QDir::cleanPath(sounds + "/NICHYA.wav") + " missing\n"))
        << report.toStdString();
}

}  // namespace
}  // namespace shtormal
