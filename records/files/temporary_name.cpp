/*
 * Builds the names of temporaries and removal folders from a fixed prefix, the file's name, a dash
 * and random letters, and recognises such names again by the same start, length and alphabet.
 */
#include "records/files/temporary_name.h"

#include <cstddef>
#include <random>
#include <string_view>

#include "records/files/file_replace.h"

namespace shtormal {
namespace {

// Both makes and checks names: dropping a character would leave names already on disk
// unrecognised.
constexpr std::string_view TEMPORARY_LETTERS = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::size_t TEMPORARY_LETTER_COUNT = 6;

std::string StartOf(std::string_view prefix, const FileLocation& location) {
    std::string start(prefix);
    start.append(location.name);
    start.push_back('-');
    return start;
}

// Nothing here looks in the folder, so a name may already be taken.
std::string WithRandomLetters(std::string name) {
    static std::random_device random;
    for (std::size_t i = 0; i < TEMPORARY_LETTER_COUNT; ++i)
        name.push_back(TEMPORARY_LETTERS[random() % TEMPORARY_LETTERS.size()]);
    return name;
}

}  // namespace

std::string TemporaryStart(const FileLocation& location) { return StartOf(TEMPORARY_PREFIX, location); }

std::string RemovalStart(const FileLocation& location) { return StartOf(".shtormal-removal-", location); }

bool IsTemporaryName(const std::string& name, const std::string& start) {
    // The exact length comes first, since an empty tail would pass the letter search; "ab_12c" has
    // six characters but fails on the underscore.
    return name.size() == start.size() + TEMPORARY_LETTER_COUNT && name.compare(0, start.size(), start) == 0 &&
           name.find_first_not_of(TEMPORARY_LETTERS, start.size()) == std::string::npos;
}

std::string NewTemporaryName(const FileLocation& location) { return WithRandomLetters(TemporaryStart(location)); }

std::string NewRemovalName(const FileLocation& location) { return WithRandomLetters(RemovalStart(location)); }

}  // namespace shtormal
