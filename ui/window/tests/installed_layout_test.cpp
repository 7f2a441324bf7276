#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/app/game_folders.h"
#include "ui/app/window_folders.h"
#include "ui/dialogs/records_dialog.h"
#include "ui/window/tests/window_fixture.h"

namespace shtormal::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game window of an installed game, run with a fresh home: the folders
// chosen at start-up are handed to it, and what it writes goes to the
// player's data folder.
class InstalledLayoutTest : public GameWindowTest {
protected:
    fs::path bin = fs::path(folder.path().toStdString()) / "prefix/bin";
    fs::path home = fs::path(folder.path().toStdString()) / "home";
    GameFolders folders;

    void SetUp() override { fs::create_directories(bin); }
    void handOver(const StartPlaces& places) {
        folders = chooseGameFolders(places);
        ASSERT_EQ(folders.layout, GameLayout::Installed);
        ASSERT_TRUE(makeUserDataFolder(folders));
        handFoldersTo(*dlg, folders);
    }
};

TEST_F(InstalledLayoutTest, NameListAndRecordsTableGoToThePlayersDataFolder) {
    handOver({bin, {}, home, {}});
    show();
    pressStart("Иван");
    // "Имя1=Иван" in code page 1251
    EXPECT_NE(ReadBytes(*folders.userDataFolder / "Names.ini")
                  .find("\xC8\xEC\xFF"
                        "1=\xC8\xE2\xE0\xED"),
              std::string::npos);
    whenModal([](QDialog* d) { d->accept(); });
    dlg->recordsAction()->trigger();
    EXPECT_EQ(ReadBytes(*folders.userDataFolder / "Rec.qrx").size(), 216u);
    EXPECT_FALSE(QFile::exists("Names.ini") || QFile::exists("Rec.qrx")) << "nothing in the current folder";
}

TEST_F(InstalledLayoutTest, PlayersOwnSoundReplacesTheInstalledOne) {
    handOver({bin, {}, home, {}});
    ASSERT_TRUE(fs::copy_file("Aplodism.wav", *folders.userDataFolder / "Sha.wav"));
    audio.played.clear();
    dlg->sounds().playFile("Sha.wav");
    EXPECT_EQ(audio.played, std::vector<QString>{"sync Aplodism.wav"});
}

// With neither XDG_DATA_HOME nor HOME there is no data folder: a whole run,
// its first Start, a won game and the records view, keeps no file and tells
// the player of none; the win counts for the run, and the view has no rows.
TEST_F(InstalledLayoutTest, WithoutAHomeARunKeepsNoFileAndTellsOfNone) {
    handOver({bin, {}, {}, {}});
    ASSERT_FALSE(folders.keepsFiles());
    show();
    pressStart("Иван");
    EXPECT_EQ(dlg->titleLine()->text(), "Иван          против          Компьютера");
    boxes.queueAnswer(false);
    {
        DialogsAccepted dialogs;
        for (int cell : FleetCells(game(), Side::Computer, true)) clickCell(cell / 10, cell % 10);
        EXPECT_EQ(PlayerWins(game()), 1);
        EXPECT_TRUE(dialogs.captions.empty()) << "no records dialog";
    }
    int rows = -1;
    whenModal([&](QDialog* d) {
        if (auto* view = qobject_cast<ui::RecordsDialog*>(d)) rows = view->recordsList()->rowCount();
        d->accept();
    });
    dlg->recordsAction()->trigger();
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(boxes.texts(), std::vector<QString>{"Хотите продолжить?"}) << "the question alone";
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path().toStdString()))
        files.push_back(fs::relative(entry.path(), folder.path().toStdString()).string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Aplodism.wav", "NICHYA.wav", "POBEDA.wav", "Sha.wav", "prefix",
                                               "prefix/bin"}));
}

}  // namespace
}  // namespace shtormal::testing
