#include <QAction>
#include <QDir>
#include <QFile>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/app/game_folders.h"
#include "ui/app/window_folders.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

std::string ReadBytes(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game window of an installed game, run with a fresh home: the folders
// chosen at start-up are handed to it, and what it writes goes to the
// player's data folder.
class InstalledLayoutTest : public GameWindowTest {
protected:
    QString bin = folder.filePath("prefix/bin");
    QString home = folder.filePath("home");
    GameFolders folders;

    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(bin));
        folders = chooseGameFolders({bin, QString(), home});
        ASSERT_EQ(folders.layout, GameLayout::Installed);
        ASSERT_TRUE(makeUserDataFolder(folders));
        handFoldersTo(*dlg, folders);
    }
};

TEST_F(InstalledLayoutTest, NameListAndRecordsTableGoToThePlayersDataFolder) {
    show();
    pressStart("Иван");
    // "Имя1=Иван" in code page 1251
    EXPECT_NE(ReadBytes(folders.userDataFolder + "/Names.ini")
                  .find("\xC8\xEC\xFF"
                        "1=\xC8\xE2\xE0\xED"),
              std::string::npos);
    whenModal([](QDialog* d) { d->accept(); });
    dlg->recordsAction()->trigger();
    EXPECT_EQ(ReadBytes(folders.userDataFolder + "/Rec.qrx").size(), 216u);
    EXPECT_FALSE(QFile::exists("Names.ini") || QFile::exists("Rec.qrx")) << "nothing in the current folder";
}

TEST_F(InstalledLayoutTest, PlayersOwnSoundReplacesTheInstalledOne) {
    ASSERT_TRUE(QFile::copy("Aplodism.wav", folders.userDataFolder + "/Sha.wav"));
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync Aplodism.wav"});
}

}  // namespace
}  // namespace shtormal::testing
