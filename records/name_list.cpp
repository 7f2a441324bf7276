#include "name_list.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>

#include "c_atoi.h"
#include "cp1251.h"
#include "profile_file.h"

namespace shtormal {
namespace {

// The file's section and key names, in code page 1251.
const std::string& Section() {
    static const std::string s = Utf8ToCp1251("Имена").bytes;
    return s;
}
const std::string& CountKey() {
    static const std::string s = Utf8ToCp1251("Кол").bytes;
    return s;
}
const std::string& NameKeyPrefix() {
    static const std::string s = Utf8ToCp1251("Имя").bytes;
    return s;
}
const std::string& LastKey() {
    static const std::string s = Utf8ToCp1251("Посл").bytes;
    return s;
}

std::string NameKey(long long n) { return NameKeyPrefix() + std::to_string(n); }

// The stored names by entry number, the first line of each key counting,
// as reading "Имя" followed by the number finds them.
std::map<long long, std::string> StoredNames(const ProfileSnapshot& file) {
    std::map<long long, std::string> names;
    const std::string& prefix = NameKeyPrefix();
    for (const auto& [key, value] : file.Entries(Section())) {
        if (!Cp1251StartsWithNoCase(key, prefix)) continue;
        const std::string digits = key.substr(prefix.size());
        if (digits.empty() || digits.size() > 18 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        names.emplace(std::stoll(digits), value);  // keeps the first of duplicates
    }
    return names;
}

char32_t FoldChar(char32_t c) {
    auto b = UnicodeToCp1251(c);
    return b ? Cp1251ToUnicode(Cp1251ToLower(*b)) : c;
}

std::u32string Folded(const std::string& utf8) {
    std::u32string s = DecodeUtf8(utf8);
    for (char32_t& c : s) c = FoldChar(c);
    return s;
}

// Alphabetical weight of a folded character: code point order, with ё
// between е and ж as the Russian alphabet has it.
std::uint32_t Weight(char32_t c) {
    if (c == U'ё') return 2u * U'е' + 1u;
    return 2u * static_cast<std::uint32_t>(c);
}

}  // namespace

std::filesystem::path ExecutableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::filesystem::current_path();
    return std::filesystem::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
}

std::filesystem::path NamesFilePath() { return NamesFilePath(ExecutableFolder()); }

std::filesystem::path NamesFilePath(const std::filesystem::path& folder) { return folder / NAMES_FILE_NAME; }

bool NameSortsBefore(const std::string& a, const std::string& b) {
    const std::u32string fa = Folded(a), fb = Folded(b);
    return std::lexicographical_compare(fa.begin(), fa.end(), fb.begin(), fb.end(),
                                        [](char32_t x, char32_t y) { return Weight(x) < Weight(y); });
}

void AddSortedName(std::vector<std::string>& list, const std::string& name) {
    list.insert(std::upper_bound(list.begin(), list.end(), name, NameSortsBefore), name);
}

int SelectStringIndex(const std::vector<std::string>& list, const std::string& prefix) {
    const std::u32string p = Folded(prefix);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::u32string entry = Folded(list[i]);
        if (entry.compare(0, p.size(), p) == 0 && entry.size() >= p.size()) return static_cast<int>(i);
    }
    return -1;
}

WelcomeList ReadWelcomeList(const std::filesystem::path& namesFile) {
    WelcomeList w;
    const ProfileSnapshot file(namesFile);
    const int count = CAtoi(file.Get(Section(), CountKey(), ""));
    const std::map<long long, std::string> stored = StoredNames(file);
    auto nameAt = [&stored](long long j) {
        auto it = stored.find(j);
        return it == stored.end() ? std::string() : Cp1251ToUtf8(it->second);
    };

    // Entries 1..count, missing ones as empty lines; past MAX_LISTED_NAMES
    // only the entries that are there, so a huge count cannot flood the list.
    const long long listed = std::min<long long>(count, MAX_LISTED_NAMES);
    for (long long j = 1; j <= listed; ++j) AddSortedName(w.names, nameAt(j));
    for (auto it = stored.upper_bound(listed); it != stored.end() && it->first <= count; ++it)
        AddSortedName(w.names, Cp1251ToUtf8(it->second));

    const std::string last = Cp1251ToUtf8(file.Get(Section(), LastKey(), ""));
    if (!last.empty()) {
        w.playerName = last;
    } else if (count >= 1) {
        w.playerName = nameAt(count);
    }
    w.selectedIndex = SelectStringIndex(w.names, w.playerName);
    w.entryText = w.selectedIndex >= 0 ? w.names[static_cast<std::size_t>(w.selectedIndex)] : w.playerName;
    return w;
}

std::string SettlePlayerName(const std::string& enteredName, const std::filesystem::path& namesFile) {
    const std::string name = enteredName.empty() ? std::string(UNNAMED_PLAYER) : enteredName;
    if (name == UNNAMED_PLAYER) return name;
    const Cp1251Conversion bytes = Utf8ToCp1251(name);
    if (!bytes.ok) return name;

    const ProfileSnapshot file(namesFile);
    // A missing count reads as empty, which counts as 0.
    const int count = CAtoi(file.Get(Section(), CountKey(), ""));
    // Entries missing from the file read as empty and never equal a name,
    // so only the entries present need comparing.
    for (const auto& [j, value] : StoredNames(file)) {
        if (j <= count && value == bytes.bytes) return name;
    }
    const long long entry = count >= 1 ? static_cast<long long>(count) + 1 : 1;
    WritePrivateProfileString(Section(), CountKey(), std::to_string(entry), namesFile);
    WritePrivateProfileString(Section(), NameKey(entry), bytes.bytes, namesFile);
    return name;
}

void StoreLastPlayer(const std::string& name, const std::filesystem::path& namesFile) {
    if (name == UNNAMED_PLAYER) return;
    const Cp1251Conversion bytes = Utf8ToCp1251(name);
    if (!bytes.ok) return;
    WritePrivateProfileString(Section(), LastKey(), bytes.bytes, namesFile);
}

}  // namespace shtormal
