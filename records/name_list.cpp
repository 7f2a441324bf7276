#include "records/name_list.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "records/c_atoi.h"
#include "records/cp1251.h"
#include "records/profile_file.h"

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

// The count that the file's "Кол" stands for.  Up to MAX_LISTED_NAMES it is
// taken as it is, missing entries and all.  A count beyond that and beyond
// the last entry present is taken as the number of that last entry: a count
// that large cannot have come from adding names, and taken as it is, a new
// name would go to an entry that is never listed.
long long EffectiveCount(int count, const std::map<long long, std::string>& stored) {
    if (count <= MAX_LISTED_NAMES) return count;
    const long long last = stored.empty() ? 0 : stored.rbegin()->first;
    return std::min<long long>(count, last);
}

int CountOf(const ProfileSnapshot& file) {
    // A missing count reads as empty, which counts as 0.
    return CAtoi(file.Get(Section(), CountKey(), ""));
}

// The writes that add a new name (steps up to the title), none when the
// name is listed already or cannot be counted any further.
std::vector<ProfileWrite> AddNameWrites(const ProfileSnapshot& file, const std::string& cp1251Name) {
    const std::map<long long, std::string> stored = StoredNames(file);
    const long long count = EffectiveCount(CountOf(file), stored);
    // Entries missing from the file read as empty and never equal a name,
    // so only the entries present need comparing.
    for (const auto& [j, value] : stored) {
        if (j <= count && value == cp1251Name) return {};
    }
    const long long entry = count >= 1 ? count + 1 : 1;
    if (entry > INT_MAX) return {};
    return {{Section(), CountKey(), std::to_string(entry)}, {Section(), NameKey(entry), cp1251Name}};
}

}  // namespace

std::filesystem::path NamesFilePath(const std::filesystem::path& folder) { return folder / NAMES_FILE_NAME; }

void SortNames(std::vector<std::string>& names) {
    // Each name's weights once, then one stable sort of positions, in
    // n log n.
    std::vector<std::u32string> weights(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (char32_t c : Folded(names[i])) weights[i].push_back(static_cast<char32_t>(Weight(c)));
    }
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&weights](std::size_t a, std::size_t b) { return weights[a] < weights[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t i : order) sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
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
    if (file.TooLarge()) w.problem = NamesFileTooLargeMessage(namesFile);
    const std::map<long long, std::string> stored = StoredNames(file);
    const long long count = EffectiveCount(CountOf(file), stored);
    auto nameAt = [&stored](long long j) {
        auto it = stored.find(j);
        return it == stored.end() ? std::string() : Cp1251ToUtf8(it->second);
    };

    // Entries 1..count, missing ones as empty lines; past MAX_LISTED_NAMES
    // only the entries that are there, so a huge count cannot flood the list.
    const long long listed = std::min<long long>(count, MAX_LISTED_NAMES);
    for (long long j = 1; j <= listed; ++j) w.names.push_back(nameAt(j));
    for (auto it = stored.upper_bound(listed); it != stored.end() && it->first <= count; ++it)
        w.names.push_back(Cp1251ToUtf8(it->second));
    SortNames(w.names);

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

std::string NamesFileTooLargeMessage(const std::filesystem::path& namesFile) {
    return "Файл списка имён " + namesFile.string() + " слишком велик (больше " +
           std::to_string(PROFILE_FILE_LIMIT >> 20) + " МБ), чтобы быть списком имён игры.\n" +
           "Он не прочитан, и новые имена в него не записываются.";
}

namespace {

// The settled name and, when it is to be stored, its code page 1251 bytes.
struct Settled {
    std::string name;
    std::optional<std::string> bytes;
};

Settled Settle(const std::string& enteredName) {
    Settled s{enteredName.empty() ? std::string(UNNAMED_PLAYER) : enteredName, std::nullopt};
    if (s.name == UNNAMED_PLAYER) return s;
    Cp1251Conversion bytes = Utf8ToCp1251(s.name);
    if (bytes.ok) s.bytes = std::move(bytes.bytes);
    return s;
}

}  // namespace

SettledName SettleAndStorePlayerName(const std::string& enteredName, const std::filesystem::path& namesFile) {
    const Settled s = Settle(enteredName);
    SettledName settled{s.name, NameStorage::NothingToStore, {}};
    if (!s.bytes) return settled;
    const ProfileUpdateOutcome outcome = UpdateProfile(namesFile, [&s](const ProfileSnapshot& file) {
        std::vector<ProfileWrite> writes = AddNameWrites(file, *s.bytes);
        writes.push_back({Section(), LastKey(), *s.bytes});
        return writes;
    });
    using Result = ProfileUpdateOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
        case Result::Unchanged: settled.storage = NameStorage::Stored; break;
        case Result::WrittenNotDurable:
            settled.storage = NameStorage::Stored;
            settled.logWarning = "The name list " + namesFile.string() +
                                 " is written, but its folder could not be synced: " + std::strerror(outcome.error);
            break;
        case Result::TooLarge: settled.storage = NameStorage::FileTooLarge; break;
        case Result::Failed: settled.storage = NameStorage::NotStored; break;
    }
    return settled;
}

std::string SettlePlayerName(const std::string& enteredName) { return Settle(enteredName).name; }

}  // namespace shtormal
