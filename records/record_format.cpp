/*
 * Works on fixed columns: cuts the i-th record out of the scrambled text, unscrambles it and reads
 * its result, and fits names to what a record can carry.
 */
#include "records/record_format.h"

#include <algorithm>

#include "records/c_atoi.h"
#include "records/cp1251.h"

namespace shtormal {

bool IsReservedRecordChar(char c) {
    return std::find(std::begin(RESERVED_RECORD_CHARS), std::end(RESERVED_RECORD_CHARS), c) !=
           std::end(RESERVED_RECORD_CHARS);
}

// XOR with one key undoes itself, so the same call scrambles and unscrambles.
std::string ScrambleRecord(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(c ^ RECORD_KEY);
    return out;
}

// With a one-digit n the 99 starts at column 21 (1 + 2 + 10 + 8), where RecordResult looks for it.
std::string MakeDefaultRecord(int n) {
    static const std::string tail = Utf8ToCp1251("  Безымянный        99").bytes;
    return std::to_string(n) + tail + "\n";
}

std::string RecordAt(std::string_view scrambledText, int i) {
    const auto start = static_cast<std::size_t>(RECORD_LENGTH) * static_cast<std::size_t>(i);
    if (i < 0 || start >= scrambledText.size()) return {};
    return ScrambleRecord(scrambledText.substr(start, RECORD_LENGTH));
}

int RecordResult(std::string_view record) {
    // A record too short to reach the result column counts as 0.
    if (record.size() <= 21) return 0;
    return CAtoi(record.substr(21, 2));
}

std::string RecordSafeName(std::string_view name) {
    std::string out(name.substr(0, MAX_PLAYER_NAME_LENGTH));
    for (char& c : out) {
        if (IsReservedRecordChar(c)) c = RESERVED_CHAR_SUBSTITUTE;
    }
    return out;
}

}  // namespace shtormal
