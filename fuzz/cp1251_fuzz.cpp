// The code page 1251 conversion and the player's name check on any text.
#include "fuzz/fuzz_support.h"
#include "records/cp1251.h"
#include "records/player_name_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace shtormal;
    using fuzz::Fail;
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Every byte string is code page 1251 text that comes back unchanged.
    const std::string utf8 = Cp1251ToUtf8(text);
    const Cp1251Conversion back = Utf8ToCp1251(utf8);
    if (!back.ok || back.bytes != text) Fail("code page 1251 does not come back");
    if (DecodeUtf8(utf8).size() != text.size()) Fail("one character per byte");

    // UTF-8 that converts converts back to itself.
    const Cp1251Conversion bytes = Utf8ToCp1251(text);
    if (bytes.ok && Cp1251ToUtf8(bytes.bytes) != text) Fail("UTF-8 does not come back");
    if (!bytes.ok && bytes.badIndex > DecodeUtf8(text).size()) Fail("the bad character is past the end");

    if (!Cp1251EqualNoCase(text, text) || !Cp1251StartsWithNoCase(text, text.substr(0, size / 2)))
        Fail("letter case comparison");

    const NameCheck check = CheckPlayerName(text);
    if (check.Ok() != check.message.empty()) Fail("a message without a problem or the other way round");
    if (check.Ok()) {
        if (!bytes.ok || DecodeUtf8(text).size() > 16) Fail("a name passed that the table cannot hold");
        for (unsigned char c : bytes.bytes)
            if (c < 0x20 || c == 0x7F) Fail("a control character passed");
    }
    return 0;
}
