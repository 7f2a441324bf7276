/*
 * Gives each fuzz run real files to work on and checks what is left of them. ScratchFolder makes
 * one folder per process on first use, and the other helpers take paths below it from the targets.
 * PutLookAlikes and CheckLookAlikes work as a pair around the code under test: both derive the
 * same four names from the file name, so nothing has to be passed between them. A broken rule ends
 * in Fail, which aborts the process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace shtormal::fuzz {
namespace {

std::filesystem::path MakeScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // mkdtemp writes the chosen name over the six X characters in place, so the pattern has to be
    // a string of its own and holds the finished path afterwards.
    std::string pattern = (base / "shtormal-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a scratch folder");
    return pattern;
}

}  // namespace

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path f = MakeScratchFolder();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchFolder(), ec);
        });
        return f;
    }();
    return folder;
}

void ClearScratchFolder() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

std::string ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be read gives an empty list, not an exception. Directory order is
    // unspecified, so the names are sorted to let callers compare whole lists.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

constexpr std::string_view LOOK_ALIKE_BYTES = "the player's own file";

struct LookAlikeNames {
    std::string copy, linked, hardLink, symbolicLink;
};

LookAlikeNames LookAlikesOf(const std::string& fileName) {
    // For "Rec.qrx" the names are ".Rec.qrx.backup", ".Rec.qrx.saved1" and two that start with
    // ".shtormal-temporary-Rec.qrx-" and end in six characters.
    const std::string temporary = ".shtormal-temporary-" + fileName + "-";
    return {"." + fileName + ".backup", "." + fileName + ".saved1", temporary + "Hl1nk2", temporary + "5ymL1n"};
}

}  // namespace

void PutLookAlikes(const std::filesystem::path& folder, const std::string& fileName) {
    const LookAlikeNames names = LookAlikesOf(fileName);
    WriteFileBytes(folder / names.copy, LOOK_ALIKE_BYTES);
    WriteFileBytes(folder / names.linked, LOOK_ALIKE_BYTES);
    std::error_code ec;
    // The file named by linked must exist before it can get a second name. Creating a link also
    // fails when its name is taken, so the folder has to be emptied between inputs.
    std::filesystem::create_hard_link(folder / names.linked, folder / names.hardLink, ec);
    if (ec) Fail("cannot make a hard link in the scratch folder");
    // The target is a bare name, which resolves inside the link's own folder.
    std::filesystem::create_symlink(names.copy, folder / names.symbolicLink, ec);
    if (ec) Fail("cannot make a symbolic link in the scratch folder");
}

void CheckLookAlikes(const std::filesystem::path& folder, const std::string& fileName) {
    const LookAlikeNames names = LookAlikesOf(fileName);
    for (const std::string& name : {names.copy, names.linked, names.hardLink}) {
        std::error_code ec;
        // symlink_status does not follow links, so a regular file replaced by a link to equal
        // bytes still counts as changed.
        if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / name, ec)) ||
            ReadFileBytes(folder / name) != LOOK_ALIKE_BYTES)
            Fail("a file of the player's was changed or removed");
    }
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(folder / names.symbolicLink, ec)))
        Fail("a link of the player's was removed");
}

std::vector<std::string> NamesBesideLookAlikes(const std::filesystem::path& folder, const std::string& fileName) {
    const LookAlikeNames look = LookAlikesOf(fileName);
    std::vector<std::string> names = FolderNames(folder);
    // Erasing keeps the sorted order, so the result can be compared with an expected list
    // directly.
    std::erase_if(names, [&look](const std::string& name) {
        return name == look.copy || name == look.linked || name == look.hardLink || name == look.symbolicLink;
    });
    return names;
}

// N separators give N + 1 parts, empty ones included: "a,,b" cut at "," gives "a", "" and "b".
// Empty data gives one empty part, so parts[0] always exists. The separator must not be empty,
// since it would match at 0 forever.
std::vector<std::string> SplitInput(std::string_view data, std::string_view separator) {
    std::vector<std::string> parts;
    for (;;) {
        const std::size_t at = data.find(separator);
        if (at == std::string_view::npos) break;
        parts.emplace_back(data.substr(0, at));
        data.remove_prefix(at + separator.size());
    }
    parts.emplace_back(data);
    return parts;
}

void Fail(const char* what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace shtormal::fuzz
