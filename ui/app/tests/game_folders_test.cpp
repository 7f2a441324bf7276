/*
 * Checks how a run's folders are chosen, against directory trees built on disk in a temporary
 * folder. The fixture lays out an installed prefix and hands chooseGameFolders explicit places, so
 * the environment of whoever runs the tests does not enter. The resulting GameFolders goes on to
 * makeUserDataFolder, findSoundFile and checkFolders, whose answers are compared with what is on
 * the disk and with the report's text. A sound file put beside the executable is what turns the
 * installed layout into the portable one.
 */
#include "ui/app/game_folders.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>

#include "ui/app/folder_check.h"
#include "ui/language/shown_path.h"
#include "ui/sound/sound_file.h"
#include "ui/sound/sound_files.h"

namespace shtormal {
namespace {

namespace fs = std::filesystem;

// The portable test takes these as the range SOUND_NAMES to SOUND_NAMES + 4, so a name added here
// needs that bound moved too.
const char* const SOUND_NAMES[] = {"Aplodism.wav", "Sha.wav", "POBEDA.wav", "NICHYA.wav"};

// A failed ASSERT_TRUE leaves only this function, and the calling test runs on. copy_file throws
// when the target exists, so a test must not copy the same sound twice into one folder.
void copySound(const char* name, const fs::path& folder) {
    fs::create_directories(folder);
    ASSERT_TRUE(fs::copy_file(fs::path(GAME_SOUNDS_DIR) / name, folder / name)) << name;
}

// "Игра", a folder name in code page 1251 bytes: no UTF-8.
const std::string CP1251_NAME = "\xC8\xE3\xF0\xE0";

// An installed tree under a prefix of its own, laid out as the install rules
// lay it out.
class InstalledTree : public ::testing::Test {
protected:
    // Declared first because the paths below are initialised from it in order of declaration; it
    // is also destroyed after them and takes the whole tree with it.
    QTemporaryDir temporary;
    fs::path root = temporary.path().toStdString();
    fs::path prefix = root / "prefix";
    // The INSTALL_ directories must be relative: "/" on paths drops the left side when the right
    // one is absolute, which would lead out of the temporary folder.
    fs::path bin = prefix / INSTALL_BINDIR;
    fs::path sounds = prefix / INSTALL_SOUNDDIR;
    fs::path modules = prefix / INSTALL_MODULEDIR;
    // Only a path: SetUp does not make it, and later tests count on its absence, one by counting
    // root's entries, another by putting a plain file there.
    fs::path home = root / "home";

    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        fs::create_directories(bin);
        // The modules folder is not made here, so the audio module counts as missing until a test
        // copies one in.
        for (const char* name : SOUND_NAMES) copySound(name, sounds);
    }
    // With no argument XDG_DATA_HOME counts as unset, and the data folder falls back to home /
    // ".local/share/shtormal".
    GameFolders Choose(const fs::path& xdgDataHome = {}) const {
        return chooseGameFolders({bin, xdgDataHome, home, {}});
    }
};

TEST_F(InstalledTree, SoundsBesideTheExecutableMakeTheGamePortable) {
    struct Case {
        const char* name;
        std::vector<const char*> besideExecutable;
        GameLayout layout;
    };
    for (const Case& c : {Case{"none", {}, GameLayout::Installed}, Case{"one", {"Sha.wav"}, GameLayout::Portable},
                          Case{"all four", {SOUND_NAMES, SOUND_NAMES + 4}, GameLayout::Portable}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, or the sound left by the case before would decide
        // the layout.
        fs::remove_all(bin);
        fs::create_directories(bin);
        for (const char* name : c.besideExecutable) copySound(name, bin);
        EXPECT_EQ(Choose().layout, c.layout);
    }
}

// A broken sound file beside the executable still makes the game portable,
// so the player's tables stay where they were; playing it tells what is
// wrong with it.
TEST_F(InstalledTree, ABrokenSoundFileBesideTheExecutableKeepsTheGamePortable) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each maker gets the path where Sha.wav would stand. The dangling link is the strictest case:
    // fs::exists follows links and would answer false, yet the entry must still count as a sound
    // beside the executable.
    const Case cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("/nonexistent/Sha.wav", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(bin);
        fs::create_directories(bin);
        c.make(bin / "Sha.wav");
        const GameFolders folders = Choose();
        EXPECT_EQ(folders.layout, GameLayout::Portable);
        EXPECT_EQ(folders.namesFolder, bin);
    }
}

TEST_F(InstalledTree, PortableGameKeepsNamesBesideItAndTheRestInTheCurrentFolder) {
    copySound("Sha.wav", bin);
    // The data folder given here must have no effect, since a portable game does not use one.
    const GameFolders folders = Choose("/somewhere/data");
    EXPECT_EQ(folders.namesFolder, bin);
    EXPECT_EQ(folders.recordsFolder, fs::path("."));
    // One empty path, not an empty list: an empty path joined with "Sha.wav" is just "Sha.wav",
    // which the system looks up in the current folder.
    EXPECT_EQ(folders.soundFolders, std::vector<fs::path>{fs::path()});
    EXPECT_EQ(folders.userDataFolder, std::nullopt) << "no data folder is made";
    EXPECT_EQ(folders.audioModule, bin / "shtormal-audio");
    EXPECT_TRUE(folders.keepsFiles());
}

// The data folder as the XDG rule gives it: XDG_DATA_HOME when it is an
// absolute path, else under HOME when that is one; with neither, none, and
// the run keeps no file (never one under "/").
TEST_F(InstalledTree, InstalledGameKeepsItsFilesInThePlayersDataFolder) {
    struct Case {
        const char* name;
        fs::path xdgDataHome;
        fs::path home;
        std::optional<fs::path> dataFolder;
    };
    // The trailing slash must not double: "/data/of/player/" joined with "shtormal" gives
    // "/data/of/player/shtormal".
    const Case cases[] = {
        {"set", "/data/of/player", home, fs::path("/data/of/player/shtormal")},
        {"trailing slash", "/data/of/player/", home, fs::path("/data/of/player/shtormal")},
        {"unset", {}, home, home / ".local/share/shtormal"},
        {"relative, so ignored", "relative/data", home, home / ".local/share/shtormal"},
        {"set, HOME unset", "/data/of/player", {}, fs::path("/data/of/player/shtormal")},
        {"unset, HOME unset", {}, {}, std::nullopt},
        {"unset, HOME relative", {}, "home/of/player", std::nullopt},
        {"relative, HOME unset", "relative/data", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameFolders folders = chooseGameFolders({bin, c.xdgDataHome, c.home, {}});
        EXPECT_EQ(folders.layout, GameLayout::Installed);
        EXPECT_EQ(folders.userDataFolder, c.dataFolder);
        // Both sides are optional, so where no data folder is expected this demands that the names
        // folder be empty as well.
        EXPECT_EQ(folders.namesFolder, c.dataFolder);
        EXPECT_EQ(folders.recordsFolder, c.dataFolder);
        EXPECT_EQ(folders.keepsFiles(), c.dataFolder.has_value());
        // The installed sounds come last, behind the player's own folder when there is one. Paths
        // compare element by element, so the expected one is normalised too.
        EXPECT_EQ(folders.soundFolders.back(), sounds.lexically_normal()) << "the installed sounds play all the same";
    }
}

TEST_F(InstalledTree, WithoutADataFolderNothingIsMadeAndTheCheckSaysSo) {
    const GameFolders folders = chooseGameFolders({bin, {}, {}, {}});
    EXPECT_TRUE(makeUserDataFolder(folders)) << "nothing to make";
    QString report;
    QTextStream out(&report);
    EXPECT_EQ(checkFolders(folders, out), 1);
    out.flush();
    // The sound lines follow the data-folder line at once, so no names or records line may stand
    // between them.
    EXPECT_TRUE(report.startsWith("layout installed\ndata-folder none: no file is kept\nsound "))
        << report.toStdString();
    EXPECT_FALSE(report.contains("records")) << report.toStdString();
}

// Folder names as the system gives them, byte for byte, also where they are
// no UTF-8: a data folder named so is made under its own name, and a
// portable folder named in code page 1251 stays portable, its sounds found.
TEST_F(InstalledTree, FolderNamesThatAreNoUtf8AreKeptByteForByte) {
    // The byte 0xFF occurs nowhere in UTF-8, so a path that went through a QString on its way
    // would come back changed.
    const fs::path odd = root / "x\xFF";
    const GameFolders installed = Choose(odd);
    ASSERT_EQ(installed.userDataFolder, odd / "shtormal");
    EXPECT_EQ(installed.userDataFolder->native(), root.native() + "/x\xFF/shtormal");
    ASSERT_TRUE(makeUserDataFolder(installed));
    EXPECT_TRUE(fs::is_directory(odd / "shtormal"));
    // These three bytes are U+FFFD in UTF-8, the name such a detour would have made.
    EXPECT_FALSE(fs::exists(root / "x\xEF\xBF\xBD")) << "no folder named after the text the bytes show as";
    // Home is not among them, as XDG_DATA_HOME was used instead. The count must come before the
    // portable folder below is added to root.
    EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2) << "prefix and the odd one";

    const fs::path portable = root / CP1251_NAME;
    copySound("Sha.wav", portable);
    const GameFolders folders = chooseGameFolders({portable, {}, home, {}});
    EXPECT_EQ(folders.layout, GameLayout::Portable);
    EXPECT_EQ(folders.namesFolder, portable);
    const std::vector<fs::path> there{portable};
    // Finding and reading both have to keep the bytes of the name: the size matches only if the
    // file was opened under its real path.
    EXPECT_EQ(readSoundFile(findSoundFile(there, "Sha.wav")).bytes.size(), fs::file_size(portable / "Sha.wav"));
    EXPECT_EQ(shownPath(portable / "Sha.wav"),
              QString::fromStdString(root.string()) + "/\uFFFD\uFFFD\uFFFD\uFFFD/Sha.wav")
        << "shown with the stand-in for what is no UTF-8";
}

TEST_F(InstalledTree, InstalledGameFindsItsSoundsAndModuleUnderItsPrefix) {
    const GameFolders folders = Choose();
    EXPECT_EQ(folders.audioModule, (modules / "shtormal-audio").lexically_normal());
    for (const char* name : SOUND_NAMES)
        EXPECT_EQ(findSoundFile(folders.soundFolders, name), (sounds / name).lexically_normal());
}

// The search goes file by file: one sound in the player's folder hides its installed namesake and
// leaves the others alone.
TEST_F(InstalledTree, SoundInThePlayersFolderReplacesTheInstalledOne) {
    const GameFolders folders = Choose();
    copySound("Sha.wav", *folders.userDataFolder);
    EXPECT_EQ(findSoundFile(folders.soundFolders, "Sha.wav"), *folders.userDataFolder / "Sha.wav");
    EXPECT_EQ(findSoundFile(folders.soundFolders, "POBEDA.wav"), (sounds / "POBEDA.wav").lexically_normal());
}

TEST_F(InstalledTree, DataFolderIsMadeForThePlayerAlone) {
    const GameFolders folders = Choose();
    // Choosing the folders only works out paths; making the data folder is a separate step.
    ASSERT_FALSE(fs::exists(*folders.userDataFolder));
    EXPECT_TRUE(makeUserDataFolder(folders));
    EXPECT_TRUE(fs::is_directory(*folders.userDataFolder));
    // The mask keeps the group's and others' bits: mode 0700 leaves none, while 0750 would leave
    // 0050 and fail.
    EXPECT_EQ(fs::status(*folders.userDataFolder).permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    EXPECT_TRUE(makeUserDataFolder(folders)) << "a second start finds it there";
}

TEST_F(InstalledTree, DataFolderThatCannotBeMadeIsReported) {
    // A file where the folder's parent should be: not even root can make it.
    std::ofstream(home).put('x');
    // The data folder's path leads through that file, and the failure has to come back as false,
    // not as an exception.
    EXPECT_FALSE(makeUserDataFolder(Choose()));
}

TEST_F(InstalledTree, CheckReportsEveryPartAndWhatIsMissing) {
    const GameFolders folders = Choose();
    const QString data = shownPath(*folders.userDataFolder);
    QString report;
    QTextStream out(&report);
    EXPECT_EQ(checkFolders(folders, out), 1) << "no audio module is installed yet";
    out.flush();
    EXPECT_TRUE(report.startsWith("layout installed\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("audio-module " + shownPath(folders.audioModule) + " missing\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("sound Sha.wav " + shownPath((sounds / "Sha.wav").lexically_normal()) + "\n"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("records " + data + "/Rec.qrx\n")) << report.toStdString();
    // The check itself creates the table, so it is not a read-only run; file_size would throw if
    // the file were absent.
    EXPECT_EQ(fs::file_size(*folders.userDataFolder / "Rec.qrx"), 216u) << "the default table is made";

    fs::create_directories(modules);
    const fs::path module = AUDIO_MODULE_FILE;
    // The module keeps its own file name, which must be the "shtormal-audio" that the chosen path
    // ends in.
    fs::copy_file(module, modules / module.filename());
    // The stream goes on writing to the same string, so clearing it leaves only the next report to
    // look at.
    report.clear();
    EXPECT_EQ(checkFolders(folders, out), 0) << report.toStdString();

    // One missing sound is enough to turn the status back to 1, and the report names the installed
    // place, not the player's folder.
    fs::remove(sounds / "NICHYA.wav");
    report.clear();
    EXPECT_EQ(checkFolders(folders, out), 1);
    out.flush();
    EXPECT_TRUE(
        report.contains("sound NICHYA.wav " + shownPath((sounds / "NICHYA.wav").lexically_normal()) + " missing\n"))
        << report.toStdString();
}

}  // namespace
}  // namespace shtormal
