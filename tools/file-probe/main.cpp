// Drives the game's file library and its name list from the command line,
// for checks that need a real process of the platform (the Windows build
// under Wine, compared with the Linux build):
//
//   shtormal-file-probe hold FOLDER MILLISECONDS
//       takes the lock of FOLDER/Rec.qrx, prints "held", keeps it that long,
//       prints "released";
//   shtormal-file-probe replace FOLDER COUNT
//       replaces FOLDER/probe.bin COUNT times under the lock with bytes that
//       hold every byte value (CR, LF and Ctrl-Z among them), reads it back,
//       checks that nothing else is left in FOLDER, prints the times and
//       removes probe.bin;
//   shtormal-file-probe clean FOLDER
//       takes the lock of FOLDER/Rec.qrx, removes the temporaries a killed
//       game left beside it and prints the names left in FOLDER, sorted;
//   shtormal-file-probe names FOLDER < NAME
//       the welcome dialog's steps on FOLDER/Names.ini: prints the list as
//       the dialog starts with it, settles and stores the name entered (the
//       first line of standard input, UTF-8), prints the list again.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "records/files/file.h"
#include "records/files/file_replace.h"
#include "records/files/folder_lock.h"
#include "records/name_list.h"

namespace {

using Clock = std::chrono::steady_clock;
using shtormal::FolderLock;
using shtormal::LockKind;

constexpr std::chrono::milliseconds PATIENCE{5000};

int Fail(const std::string& what) {
    std::cerr << "shtormal-file-probe: " << what << '\n';
    return 1;
}

int Hold(const std::filesystem::path& folder, long milliseconds) {
    FolderLock lock;
    if (!lock.Acquire(folder / "Rec.qrx", LockKind::Exclusive, PATIENCE)) return Fail("cannot take the lock");
    std::cout << "held" << std::endl;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    lock.Release();
    std::cout << "released" << std::endl;
    return 0;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int Replace(const std::filesystem::path& folder, long count) {
    const std::filesystem::path file = folder / "probe.bin";
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
    std::vector<double> times;
    for (long i = 0; i < count; ++i) {
        const auto start = Clock::now();
        FolderLock lock;
        if (!lock.Acquire(file, LockKind::Exclusive, PATIENCE)) return Fail("cannot take the lock");
        const auto how = i == 0 ? shtormal::ReplaceHow::OnlyIfMissing : shtormal::ReplaceHow::OverExisting;
        if (ReplaceFile(lock.Location(), bytes, shtormal::FilePermissions::ForNewFile(), how).result !=
            shtormal::ReplaceOutcome::Result::Replaced)
            return Fail("a replacement failed");
        lock.Release();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    shtormal::OpenedFile opened = shtormal::OpenRegularFile(file, shtormal::FileAccess::Read);
    std::string read;
    if (opened.outcome != shtormal::OpenOutcome::Opened ||
        shtormal::ReadAtMost(opened.file, bytes.size(), read) != shtormal::ReadOutcome::Read || read != bytes)
        return Fail("the file does not read back as written");
    opened.file.Reset();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    if (left != std::vector<std::string>{"probe.bin"}) return Fail("something besides probe.bin is left in the folder");
    std::filesystem::remove(file);
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times) total += t;
    std::printf("replacements %ld: mean %.2f ms, median %.2f ms, max %.2f ms; bytes kept, nothing left beside\n", count,
                total / static_cast<double>(count), times[times.size() / 2], times.back());
    return 0;
}

int Clean(const std::filesystem::path& folder) {
    FolderLock lock;
    if (!lock.Acquire(folder / "Rec.qrx", LockKind::Exclusive, PATIENCE)) return Fail("cannot take the lock");
    shtormal::RemoveLeftTemporaries(lock.Location());
    lock.Release();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::u8string name = entry.path().filename().u8string();
        left.emplace_back(name.begin(), name.end());
    }
    std::sort(left.begin(), left.end());
    for (const std::string& name : left) std::cout << "left " << name << '\n';
    return 0;
}

void PrintWelcomeList(const shtormal::WelcomeList& list) {
    std::cout << "names " << list.names.size() << '\n';
    for (const std::string& name : list.names) std::cout << "name " << name << '\n';
    // The message names the file by its path, which differs between
    // platforms; whether there is one is what counts.
    std::cout << "player " << list.playerName << "\nselected " << list.selectedIndex << "\nentry " << list.entryText
              << "\nproblem " << (list.problem.empty() ? "none" : "refused") << '\n';
}

const char* StorageWord(shtormal::NameStorage storage) {
    switch (storage) {
        case shtormal::NameStorage::Stored: return "stored";
        case shtormal::NameStorage::NothingToStore: return "nothing-to-store";
        case shtormal::NameStorage::NotStored: return "not-stored";
        case shtormal::NameStorage::FileTooLarge: return "file-too-large";
    }
    return "?";
}

int Names(const std::filesystem::path& folder) {
    std::string entered;
    std::getline(std::cin, entered);
    const std::filesystem::path file = shtormal::NamesFilePath(folder);
    PrintWelcomeList(shtormal::ReadWelcomeList(file));
    const shtormal::SettledName settled = shtormal::SettleAndStorePlayerName(entered, file);
    std::cout << "settled " << settled.name << "\nstorage " << StorageWord(settled.storage) << "\nwarning "
              << (settled.logWarning.empty() ? "none" : "some") << '\n';
    PrintWelcomeList(shtormal::ReadWelcomeList(file));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Binary streams, so that the output is the Linux build's bytes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "hold") return Hold(args[1], std::stol(args[2]));
    if (args.size() == 3 && args[0] == "replace" && std::stol(args[2]) > 0) return Replace(args[1], std::stol(args[2]));
    if (args.size() == 2 && args[0] == "names") return Names(args[1]);
    if (args.size() == 2 && args[0] == "clean") return Clean(args[1]);
    return Fail(
               "usage: shtormal-file-probe hold FOLDER MILLISECONDS | replace FOLDER COUNT | clean FOLDER | names "
               "FOLDER < NAME"),
           2;
}
