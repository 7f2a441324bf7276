#pragma once

#include <string>
#include <string_view>

// The records table's format.  A record is 24 code page 1251 characters:
//   column 0       position digit '1'..'9'
//   columns 1-2    two spaces
//   columns 3-19   name field: the name, filled up with spaces to 17
//   column 20      one space
//   columns 21-22  result, two decimal digits (10..99, smaller is better)
//   column 23      LF
// Nine records in row order make the 216-character records text; the file
// holds that text with every character XORed with RECORD_KEY.
namespace shtormal {

constexpr int RECORD_LENGTH = 24;
constexpr int RECORD_COUNT = 9;
constexpr int RECORDS_TEXT_LENGTH = RECORD_LENGTH * RECORD_COUNT;  // 216
constexpr int NAME_FIELD_LENGTH = 17;
constexpr int MAX_PLAYER_NAME_LENGTH = 16;

// '&' (0x26).  No digit, no space, no LF and no letter of the default records
// turns into 0x00, LF, CR or 0x1A with it, so a scrambled table is one line of
// harmless bytes.  The four characters it does turn into those bytes, and
// which therefore cannot stand in a record as they are:
//   '&' (0x26) -> 0x00,  ',' (0x2C) -> LF,  '+' (0x2B) -> CR,  '<' (0x3C) -> 0x1A.
constexpr char RECORD_KEY = '&';
constexpr char RESERVED_RECORD_CHARS[4] = {'&', ',', '+', '<'};
// What a reserved character of a name becomes in a record.
constexpr char RESERVED_CHAR_SUBSTITUTE = '_';

bool IsReservedRecordChar(char c);

// XOR of every character with RECORD_KEY; its own inverse.
std::string ScrambleRecord(std::string_view text);

// Default record of row number n (1..9): n, "  Безымянный        99", LF.
std::string MakeDefaultRecord(int n);

// Record i (0..8) of the records text, unscrambled: the 24 characters from
// 24 * i (fewer when the text is shorter).
std::string RecordAt(std::string_view scrambledText, int i);

// atoi of the two characters at columns 21-22.
int RecordResult(std::string_view record);

// The name as a record can carry it (code page 1251 in and out): reserved
// characters become RESERVED_CHAR_SUBSTITUTE and anything past 16 characters
// is cut, so the record keeps its 24 characters whatever the name held.
std::string RecordSafeName(std::string_view name);

}  // namespace shtormal
