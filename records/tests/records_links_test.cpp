// The table and the name list reached through symbolic links, and the
// player's own files beside them.
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "records/cp1251.h"
#include "records/files/file_faults.h"
#include "records/files/folder_lock.h"
#include "records/name_list.h"
#include "records/new_record.h"
#include "records/records_file.h"
#include "records/records_messages.h"
#include "records/records_view.h"
#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using namespace std::chrono_literals;
using test::Cp;
using test::ReadBytes;
using test::RecordingFrontEnd;
using test::WriteBytes;

const std::string OLD_TABLE = test::TableBeforeIvanWins();

void Win(const std::string& name, int gameResult, RecordingFrontEnd& ui,
         const std::filesystem::path& folder = CURRENT_FOLDER) {
    std::int32_t stored[RECORD_COUNT] = {};
    NewRecordTable table;
    CheckNewRecord(gameResult, stored, name, table, ui, folder);
}

std::vector<std::string> ViewBoxes(const std::filesystem::path& folder = CURRENT_FOLDER) {
    RecordsView view;
    view.recordsFolder = folder;
    RecordingFrontEnd ui;
    view.Load(ui);
    return ui.Boxes();
}

class RecordsLinks : public test::InTempDir {};

// While one game is between its qualification and its rewrite, a second
// game that reaches the same table by another way finds it in use.
class SecondGameElsewhere : public RecordingFrontEnd {
public:
    explicit SecondGameElsewhere(std::filesystem::path folder) : folder_(std::move(folder)) {}
    NewRecordTable RunNewRecordDialog(PendingRecord record) override {
        otherStatus = test::RunInChild([this] {
            RecordingFrontEnd ui;
            Win("Пётр", 21, ui, folder_);
            return ui.Boxes() == std::vector<std::string>{records_text::OPEN_FAILED_SHORT} ? 0 : 1;
        });
        return RecordingFrontEnd::RunNewRecordDialog(std::move(record));
    }
    int otherStatus = -1;

private:
    std::filesystem::path folder_;
};

TEST_F(RecordsLinks, EveryWayToOneTableIsHeldByTheGameThatWrites) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
    };
    for (const Case& c : {Case{"two links", "a", "b"}, Case{"a link, then its folder", "a", "real"},
                          Case{"the folder, then a link", "real", "b"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir / "real");
        std::filesystem::remove_all(dir / "a");
        std::filesystem::remove_all(dir / "b");
        for (const char* folder : {"real", "a", "b"}) std::filesystem::create_directory(folder);
        WriteBytes("real/Rec.qrx", OLD_TABLE);
        std::filesystem::create_symlink("../real/Rec.qrx", "a/Rec.qrx");
        std::filesystem::create_symlink(dir / "real" / "Rec.qrx", "b/Rec.qrx");
        SecondGameElsewhere ui(c.second);
        Win("Иван", 25, ui, c.first);
        EXPECT_EQ(ui.otherStatus, 0) << "the second game did not find the table in use";
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(ReadBytes("real/Rec.qrx"), test::TableAfterIvanWinsWith25());
        EXPECT_TRUE(std::filesystem::is_symlink("a/Rec.qrx") && std::filesystem::is_symlink("b/Rec.qrx"));
    }
}

std::string TableOf(const std::vector<std::pair<std::string, int>>& top) {
    std::vector<std::pair<std::string, int>> rows = top;
    for (const int result : {30, 30, 40, 99, 99, 99, 99, 99, 99}) rows.emplace_back("Безымянный", result);
    rows.resize(RECORD_COUNT);
    return test::TableFile(rows);
}

// The first game stopped at each of its file calls in turn, as a slow disk
// would hold it up, while a second game wins through another link to the
// same table: whichever goes first, a game that showed its new record
// keeps it.
TEST_F(RecordsLinks, AGameHeldAtAnyFileCallLosesNoRecordToAnotherLink) {
    for (const char* folder : {"real", "a", "b"}) std::filesystem::create_directory(folder);
    std::filesystem::create_symlink("../real/Rec.qrx", "a/Rec.qrx");
    std::filesystem::create_symlink(dir / "real" / "Rec.qrx", "b/Rec.qrx");
    const std::string ivan = TableOf({{"Безымянный", 20}, {"Иван", 25}});
    const std::string petr = TableOf({{"Безымянный", 20}, {"Пётр", 21}});
    const std::string both = TableOf({{"Безымянный", 20}, {"Пётр", 21}, {"Иван", 25}});
    ASSERT_EQ(ivan, test::TableAfterIvanWinsWith25());
    bool sawHeldOut = false;
    for (std::int64_t n = 1;; ++n) {
        WriteBytes("real/Rec.qrx", OLD_TABLE);
        const pid_t first = ::fork();
        if (first == 0) {
            file_faults::Plan plan;
            plan.failAt = n;
            plan.pause = true;
            file_faults::Set(plan);
            RecordingFrontEnd ui;
            Win("Иван", 25, ui, "a");
            ::_exit(ui.Boxes().empty() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(first, &status, WUNTRACED), first);
        if (!WIFSTOPPED(status)) {
            // It made fewer than n calls: the last round is done.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(ReadBytes("real/Rec.qrx"), ivan);
            break;
        }
        const int second = test::RunInChild([] {
            RecordingFrontEnd ui;
            Win("Пётр", 21, ui, "b");
            return ui.Boxes().empty() ? 0 : 1;
        });
        ASSERT_EQ(::kill(first, SIGCONT), 0);
        ASSERT_EQ(::waitpid(first, &status, 0), first);
        ASSERT_TRUE(WIFEXITED(status));
        const bool firstKept = WEXITSTATUS(status) == 0;
        const bool secondKept = second == 0;
        const std::string& expected = firstKept && secondKept ? both : firstKept ? ivan : secondKept ? petr : OLD_TABLE;
        ASSERT_EQ(ReadBytes("real/Rec.qrx"), expected)
            << "held at call " << n << ", first game " << (firstKept ? "kept" : "told") << ", second game "
            << (secondKept ? "kept" : "told");
        EXPECT_TRUE(firstKept) << "held at call " << n;
        sawHeldOut = sawHeldOut || !secondKept;
    }
    EXPECT_TRUE(sawHeldOut) << "the second game always got in";
    EXPECT_TRUE(std::filesystem::is_symlink("a/Rec.qrx") && std::filesystem::is_symlink("b/Rec.qrx"));
}

// The name list through two links: a second game's write waits for the
// first one and adds its name to what the first one wrote.
TEST_F(RecordsLinks, TwoLinksToOneNameListLoseNoName) {
    for (const char* folder : {"real", "a", "b"}) std::filesystem::create_directory(folder);
    std::filesystem::create_symlink("../real/Names.ini", "a/Names.ini");
    std::filesystem::create_symlink("../real/Names.ini", "b/Names.ini");
    FolderLock first;
    ASSERT_TRUE(first.Acquire("a/Names.ini", LockKind::Exclusive, 0ms));
    const pid_t second = ::fork();
    if (second == 0) {
        first = FolderLock();
        ::_exit(SettleAndStorePlayerName("Вера", "b/Names.ini").storage == NameStorage::Stored ? 0 : 1);
    }
    std::this_thread::sleep_for(300ms);
    // What the first game writes while it holds the lock.
    WriteBytes("real/Names.ini", Cp("[Имена]\r\nКол=1\r\nИмя1=Борис\r\n"));
    first.Release();
    int status = 0;
    ASSERT_EQ(::waitpid(second, &status, 0), second);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes("real/Names.ini")),
              "[Имена]\r\nКол=2\r\nИмя1=Борис\r\nИмя2=Вера\r\nПосл=Вера\r\n");
}

// A damaged table behind a link: the target is reset, the link stays.
TEST_F(RecordsLinks, ADamagedTargetIsResetAndTheLinkKept) {
    std::filesystem::create_directory("real");
    WriteBytes("real/table", OLD_TABLE.substr(0, 215));
    std::filesystem::create_symlink("real/table", RECORDS_FILE_NAME);
    EXPECT_EQ(ViewBoxes(), std::vector<std::string>{records_text::DAMAGED});
    EXPECT_TRUE(std::filesystem::is_symlink(RECORDS_FILE_NAME));
    EXPECT_EQ(ReadBytes("real/table"), test::DefaultFile());
    EXPECT_EQ(test::FolderEntries("real"), std::vector<std::string>{"table"});
}

// A dangling link whose folder exists: the target is made, as a write
// through the link would make it, and the link stays.
TEST_F(RecordsLinks, ADanglingLinkGetsItsTargetMade) {
    std::filesystem::create_directory("real");
    std::filesystem::create_symlink("real/table", RECORDS_FILE_NAME);
    EXPECT_TRUE(ViewBoxes().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(RECORDS_FILE_NAME));
    EXPECT_EQ(ReadBytes("real/table"), test::DefaultFile());
    RecordingFrontEnd ui;
    Win("Иван", 25, ui);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_NE(ReadBytes("real/table"), test::DefaultFile());
    EXPECT_TRUE(std::filesystem::is_symlink(RECORDS_FILE_NAME));
    // The name list the same way.
    std::filesystem::create_symlink("real/names", "Names.ini");
    EXPECT_EQ(SettleAndStorePlayerName("Вера", "Names.ini").storage, NameStorage::Stored);
    EXPECT_TRUE(std::filesystem::is_symlink("Names.ini"));
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes("real/names")), "[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n");
}

// A folder whose full path is longer than the system takes: the win goes
// through the link into its target, and the link stays a link.
TEST_F(RecordsLinks, AFolderDeeperThanThePathLimitKeepsItsLink) {
    test::EnterDeeperThanThePathLimit();
    WriteBytes("real.qrx", OLD_TABLE);
    std::filesystem::create_symlink("real.qrx", RECORDS_FILE_NAME);
    RecordingFrontEnd ui;
    Win("Иван", 25, ui);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(std::filesystem::is_symlink(RECORDS_FILE_NAME));
    EXPECT_EQ(ReadBytes("real.qrx"), test::TableAfterIvanWinsWith25());
    EXPECT_EQ(test::FolderEntries("."), (std::vector<std::string>{RECORDS_FILE_NAME, "real.qrx"}));
    // The name list the same way.
    std::filesystem::create_symlink("real.ini", "Names.ini");
    EXPECT_EQ(SettleAndStorePlayerName("Вера", "Names.ini").storage, NameStorage::Stored);
    EXPECT_TRUE(std::filesystem::is_symlink("Names.ini"));
    EXPECT_EQ(Cp1251ToUtf8(ReadBytes("real.ini")), "[Имена]\r\nКол=1\r\nИмя1=Вера\r\nПосл=Вера\r\n");
    EXPECT_EQ(test::FolderEntries("."),
              (std::vector<std::string>{"Names.ini", RECORDS_FILE_NAME, "real.ini", "real.qrx"}));
}

// The player's own files that look like the game's temporaries survive
// views, wins and name writes, beside the files and beside a link's target.
TEST_F(RecordsLinks, LookAlikeFilesSurvive) {
    const std::vector<std::string> players = {".Rec.qrx.backup",   ".Rec.qrx.saved1",   ".Rec.qrx.Ab12Cd",
                                              ".Names.ini.backup", ".Names.ini.saved1", ".Names.ini.Xy34Zw",
                                              ".table.backup"};
    std::filesystem::create_directory("real");
    for (const std::string& name : players) {
        WriteBytes(name, "the player's");
        WriteBytes("real/" + name, "the player's");
    }
    WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
    WriteBytes("real/table", OLD_TABLE);
    std::filesystem::create_directory("linked");
    std::filesystem::create_symlink("../real/table", "linked/Rec.qrx");
    std::filesystem::create_symlink("../real/names", "linked/Names.ini");
    for (const std::filesystem::path& folder : {std::filesystem::path("."), std::filesystem::path("linked")}) {
        SCOPED_TRACE(folder.string());
        EXPECT_TRUE(ViewBoxes(folder).empty());
        RecordingFrontEnd ui;
        Win("Иван", 25, ui, folder);
        EXPECT_TRUE(ui.Boxes().empty());
        EXPECT_EQ(SettleAndStorePlayerName("Вера", folder / "Names.ini").storage, NameStorage::Stored);
    }
    for (const std::string& name : players) {
        EXPECT_EQ(ReadBytes(name), "the player's") << name;
        EXPECT_EQ(ReadBytes("real/" + name), "the player's") << name;
    }
    EXPECT_EQ(ReadBytes("real/table"), test::TableAfterIvanWinsWith25());
}

class RecordsSmallerFaults : public test::InTempDir {};

// A damaged table in a folder that takes no change: the player hears that
// the table cannot be opened, not that it will be reset, in the records
// view and at the end of a won game alike.
TEST_F(RecordsSmallerFaults, ADamagedTableThatCannotBeResetIsNotSaidToBe) {
    const std::string tooShort = OLD_TABLE.substr(0, 215);
    // A result below 10, which only the end of a game tests.
    const std::string badResult = test::ResultsFile({20, 9, 30, 40, 99, 99, 99, 99, 99});
    struct Case {
        const char* name;
        std::vector<std::string> (*boxes)();
        const char* told;
        std::vector<std::string> damaged;
    };
    const Case cases[] = {
        {"the records view", [] { return ViewBoxes(); }, records_text::OPEN_FAILED, {tooShort}},
        {"a won game",
         [] {
             RecordingFrontEnd ui;
             Win("Иван", 25, ui);
             return ui.Boxes();
         },
         records_text::OPEN_FAILED_SHORT,
         {tooShort, badResult}},
    };
    test::OpenToEveryone(dir);
    std::filesystem::create_directory("ro");
    for (const Case& c : cases) {
        for (const std::string& damaged : c.damaged) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(damaged.size()) + " bytes");
            ::chmod("ro", 0755);
            WriteBytes("ro/Rec.qrx", damaged);
            ::chmod("ro/Rec.qrx", 0666);
            ::chmod("ro", 0555);
            const int status = test::RunUnprivileged([&c] {
                if (::chdir("ro") != 0) return 1;
                return c.boxes() == std::vector<std::string>{c.told} ? 0 : 2;
            });
            EXPECT_EQ(status, 0);
            EXPECT_EQ(ReadBytes("ro/Rec.qrx"), damaged);
            EXPECT_EQ(test::FolderEntries("ro"), std::vector<std::string>{RECORDS_FILE_NAME});
        }
    }
    ::chmod("ro", 0755);
}

// Another process reading the folder under a shared lock does not keep the
// records view out; a writer's lock does.
TEST_F(RecordsSmallerFaults, TheRecordsViewSharesTheLockWithReaders) {
    WriteBytes(RECORDS_FILE_NAME, OLD_TABLE);
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(::flock(folder, LOCK_SH), 0);
    EXPECT_EQ(test::RunInChild([] { return ViewBoxes().empty() ? 0 : 1; }), 0);
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    EXPECT_EQ(
        test::RunInChild([] { return ViewBoxes() == std::vector<std::string>{records_text::OPEN_FAILED} ? 0 : 1; }), 0);
    ::close(folder);
    // A view that has to make the table takes the lock alone for it.
    ::unlink(RECORDS_FILE_NAME);
    EXPECT_TRUE(ViewBoxes().empty());
    EXPECT_EQ(ReadBytes(RECORDS_FILE_NAME), test::DefaultFile());
}

}  // namespace
}  // namespace shtormal
