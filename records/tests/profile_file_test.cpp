/*
 * Tests reading and writing single values in an INI file kept in code page 1251. The tables feed a
 * whole file, a section and a key through Get or Put and compare the value or the file's bytes
 * afterwards, so unrelated lines, garbage and line ends are seen to survive. The later tests cover
 * refused values, permissions, links and a write that fails part-way; where a write is refused or
 * fails, the old contents must remain.
 */
#include "records/profile_file.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include <gtest/gtest.h>

#include "records/tests/test_support.h"

namespace shtormal {
namespace {

using test::Cp;
using test::ReadBytes;
using test::WriteBytes;
using namespace std::string_literals;

class ProfileFile : public test::InTempDir {
protected:
    std::filesystem::path ini() const { return dir / "Names.ini"; }
    // The default is empty, so a missing key and an empty value look alike here. The result stays
    // in code page 1251, which is why expected values go through Cp as well.
    std::string Get(const std::string& section, const std::string& key) const {
        return test::ReadProfileValue(Cp(section), Cp(key), "", ini());
    }
    bool Put(const std::string& section, const std::string& key, const std::string& value) const {
        return test::WriteProfileValue(Cp(section), Cp(key), Cp(value), ini());
    }
};

TEST_F(ProfileFile, Reading) {
    struct Case {
        const char* what;
        std::string file;  // UTF-8, converted to code page 1251
        std::string section, key;
        std::string value;  // UTF-8
    };
    const std::string big(300, 'x');
    // Matching ignores case, Cyrillic included, and stops at the first section of the name: a key
    // that stands only in a second [имена] is not found. A value of 300 bytes is cut to 259.
    const Case cases[] = {
        {"plain", "[Имена]\r\nКол=3\r\n", "Имена", "Кол", "3"},
        {"LF alone", "[Имена]\nКол=3\nПосл=Иван\n", "Имена", "Посл", "Иван"},
        {"no line end at the end", "[Имена]\r\nПосл=Иван", "Имена", "Посл", "Иван"},
        {"case of Cyrillic names", "[иМЕНА]\r\nкол=7\r\n", "Имена", "КОЛ", "7"},
        {"blanks around", "  [ Имена ]  \r\n  Кол \t=  12  \r\n", "Имена", "Кол", "12"},
        {"quotes dropped", "[Имена]\r\nПосл=\" Иван \"\r\n", "Имена", "Посл", " Иван "},
        {"single quotes", "[Имена]\r\nПосл='Иван'\r\n", "Имена", "Посл", "Иван"},
        {"unpaired quote kept", "[Имена]\r\nПосл=\"Иван\r\n", "Имена", "Посл", "\"Иван"},
        {"first '=' splits", "[Имена]\r\nПосл=a=b\r\n", "Имена", "Посл", "a=b"},
        {"missing key", "[Имена]\r\nКол=3\r\n", "Имена", "Посл", ""},
        {"missing section", "[Другое]\r\nКол=3\r\n", "Имена", "Кол", ""},
        {"key of another section", "[Другое]\r\nКол=3\r\n[Имена]\r\nИмя1=А\r\n", "Имена", "Кол", ""},
        {"key before any section", "Кол=3\r\n[Имена]\r\n", "Имена", "Кол", ""},
        {"duplicate key: first", "[Имена]\r\nКол=1\r\nКол=2\r\n", "Имена", "Кол", "1"},
        {"duplicate section: first", "[Имена]\r\nКол=1\r\n[имена]\r\nКол=2\r\nПосл=Б\r\n", "Имена", "Кол", "1"},
        {"only the first section counts", "[Имена]\r\nКол=1\r\n[имена]\r\nПосл=Б\r\n", "Имена", "Посл", ""},
        {"garbage lines", "мусор\r\n[Имена]\r\n;комментарий\r\n???\r\nКол=5\r\n", "Имена", "Кол", "5"},
        {"259 bytes come back", "[Имена]\r\nПосл=" + big + "\r\n", "Имена", "Посл", big.substr(0, 259)},
        {"empty value", "[Имена]\r\nПосл=\r\n", "Имена", "Посл", ""},
    };
    for (const Case& c : cases) {
        WriteBytes(ini(), Cp(c.file));
        EXPECT_EQ(Get(c.section, c.key), Cp(c.value)) << c.what;
    }
    // The s suffix keeps the zero bytes in the string; a plain literal would end at the first one.
    // The value itself does end there, so ab comes back without cd.
    WriteBytes(ini(), "[x]\r\nk=ab\0cd\r\n\xFF\xFE\0\0garbage\x1A\r\n"s);
    EXPECT_EQ(test::ReadProfileValue("X", "K", "", ini()), "ab");
    std::filesystem::remove(ini());
    EXPECT_EQ(test::ReadProfileValue("x", "k", "dflt", ini()), "dflt");
}

TEST_F(ProfileFile, WritingKeepsEverythingElse) {
    struct Case {
        const char* what;
        std::string before;  // UTF-8; "-" for no file
        std::string section, key, value;
        std::string after;
    };
    // A new key goes after the last line of its section, before the blank line that follows it.
    // Added lines end in CR LF even in a file with LF alone, while a replaced line keeps the line
    // end it had.
    const Case cases[] = {
        {"creates the file", "-", "Имена", "Кол", "1", "[Имена]\r\nКол=1\r\n"},
        {"replaces in place", "; top\r\n[Имена]\r\nКол=1\r\nИмя1=А\r\n", "Имена", "кол", "2",
         "; top\r\n[Имена]\r\nКол=2\r\nИмя1=А\r\n"},
        {"replaces the first of duplicates", "[Имена]\nКол=1\nКол=9\n", "Имена", "Кол", "2", "[Имена]\nКол=2\nКол=9\n"},
        {"appends at the end of its section", "[Имена]\r\nКол=1\r\n\r\n[Другое]\r\nx=1\r\n", "ИМЕНА", "Имя1", "Иван",
         "[Имена]\r\nКол=1\r\nИмя1=Иван\r\n\r\n[Другое]\r\nx=1\r\n"},
        {"appends to the last section without a line end", "[Имена]\nКол=1", "Имена", "Посл", "Б",
         "[Имена]\nКол=1\r\nПосл=Б\r\n"},
        {"adds the section at the end", "[Другое]\nx=1\n", "Имена", "Кол", "1", "[Другое]\nx=1\n[Имена]\r\nКол=1\r\n"},
        {"keeps garbage", "\x01\x02\x7F\x1A мусор\n[Имена]\n???\nКол=1\n", "Имена", "Кол", "2",
         "\x01\x02\x7F\x1A мусор\n[Имена]\n???\nКол=2\n"},
        {"quotes outer blanks", "[Имена]\r\n", "Имена", "Посл", " Иван ", "[Имена]\r\nПосл=\" Иван \"\r\n"},
        {"value of the second duplicate section is left", "[Имена]\r\n[Имена]\r\nКол=5\r\n", "Имена", "Кол", "1",
         "[Имена]\r\nКол=1\r\n[Имена]\r\nКол=5\r\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(ini());
        if (c.before != "-") WriteBytes(ini(), Cp(c.before));
        EXPECT_TRUE(Put(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(ReadBytes(ini()), Cp(c.after)) << c.what;
        // Quotes added around outer blanks are dropped again on reading, so the value must come
        // back as it was given.
        EXPECT_EQ(Get(c.section, c.key), Cp(c.value)) << c.what;
    }
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(ProfileFile, ValuesReadBackExactly) {
    // Reading drops one pair of quotes, so a value that has its own pair, or blanks at its ends,
    // comes back whole only if the writer puts another pair around it.
    for (const std::string value : {"Иван", " Иван", "Иван ", "\"Иван\"", "'a'", "a=b", "[x]", ";x", ""}) {
        ASSERT_TRUE(Put("Имена", "Посл", value)) << value;
        EXPECT_EQ(Get("Имена", "Посл"), Cp(value)) << value;
    }
}

TEST_F(ProfileFile, RefusesWhatWouldBreakTheLines) {
    WriteBytes(ini(), "[a]\r\nk=1\r\n");
    // A line break in the value would start a second key, y=2. In the next two calls, an = in the
    // key would move the split, and a ] in the section would end the header early.
    EXPECT_FALSE(test::WriteProfileValue("a", "k", "x\r\ny=2", ini()));
    EXPECT_FALSE(test::WriteProfileValue("a", "k=", "1", ini()));
    EXPECT_FALSE(test::WriteProfileValue("a]", "k", "1", ini()));
    EXPECT_FALSE(test::WriteProfileValue("a", "", "1", ini()));
    EXPECT_EQ(ReadBytes(ini()), "[a]\r\nk=1\r\n");
}

TEST_F(ProfileFile, ReadOnlyFileIsNotWritten) {
    WriteBytes(ini(), "[a]\r\nk=1\r\n");
    // Read-only for everyone (on Windows: the read-only attribute).
    std::filesystem::permissions(ini(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    // On POSIX, putting a new file in place of the old one needs write permission on the folder
    // only, so the file's own read-only state has to be respected separately.
    EXPECT_FALSE(test::WriteProfileValue("a", "k", "2", ini()));
    EXPECT_EQ(ReadBytes(ini()), "[a]\r\nk=1\r\n");
    EXPECT_EQ(test::ReadProfileValue("a", "k", "", ini()), "1");
}

// Permission bits, links, other users and file size limits: POSIX only.
#ifndef _WIN32
TEST_F(ProfileFile, KeepsThePermissionsOfTheFile) {
    WriteBytes(ini(), "[a]\r\nk=1\r\n");
    ::chmod(ini().c_str(), 0640);
    // A replacement file would have the mode it was created with, so the old mode has to be
    // carried over.
    ASSERT_TRUE(test::WriteProfileValue("a", "k", "2", ini()));
    struct stat st {};
    ASSERT_EQ(::stat(ini().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(ProfileFile, WritesThroughALink) {
    WriteBytes(dir / "real.ini", "[a]\r\nk=1\r\n");
    std::filesystem::create_symlink("real.ini", ini());
    ASSERT_TRUE(test::WriteProfileValue("a", "k", "2", ini()));
    // Replacing the link itself would leave a regular file here and the old value in real.ini.
    EXPECT_TRUE(std::filesystem::is_symlink(ini()));
    EXPECT_EQ(ReadBytes(dir / "real.ini"), "[a]\r\nk=2\r\n");
}

TEST_F(ProfileFile, ReadOnlyFolderAndUnreadableFile) {
    test::OpenToEveryone(dir);
    std::filesystem::create_directory(dir / "ro");
    WriteBytes(dir / "ro/Names.ini", "[a]\r\nk=1\r\n");
    ::chmod((dir / "ro/Names.ini").c_str(), 0666);
    ::chmod((dir / "ro").c_str(), 0555);
    WriteBytes(dir / "secret.ini", "[a]\r\nk=1\r\n");
    ::chmod((dir / "secret.ini").c_str(), 0222);  // writable, not readable
    const std::filesystem::path roIni = dir / "ro/Names.ini", roNew = dir / "ro/New.ini", secret = dir / "secret.ini";
    // Runs without privileges because root passes over permission bits. Each check has its own
    // status, so a failure tells which step went wrong.
    const int status = test::RunUnprivileged([&] {
        if (test::WriteProfileValue("a", "k", "2", roIni)) return 1;  // no room for the new file
        if (test::WriteProfileValue("a", "k", "2", roNew)) return 2;
        if (test::ReadProfileValue("a", "k", "", roIni) != "1") return 3;
        if (test::ReadProfileValue("a", "k", "d", secret) != "d") return 4;  // reads as missing
        if (test::WriteProfileValue("a", "k", "2", secret)) return 5;        // never clobbered unread
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(roIni), "[a]\r\nk=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(roNew));
    ::chmod(secret.c_str(), 0666);
    EXPECT_EQ(ReadBytes(secret), "[a]\r\nk=1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "ro"), {}), 1);
}

TEST_F(ProfileFile, FailedWriteLeavesTheOldFile) {
    WriteBytes(ini(), "[a]\r\nk=1\r\n");
    test::OpenToEveryone(dir);
    test::OpenToEveryone(ini());
    const std::filesystem::path file = ini();
    // A child whose files may not grow past 32 bytes: writing the new list
    // fails half-way, as on a full disk.
    const int status = test::RunUnprivileged([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // The old file has 10 bytes and the new one would have 109, so the write stops at 32.
        // SIGXFSZ is ignored because its default action would end the child before the write could
        // report the failure.
        const rlimit limit{32, 32};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
        return test::WriteProfileValue("a", "k", std::string(100, 'x'), file) ? 2 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(ini()), "[a]\r\nk=1\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}
#endif

}  // namespace
}  // namespace shtormal
