// The codec: every message comes back as it went; the parser never holds
// more than one message, and everything cut, oversized, unknown or
// malformed stops it with its fault.
#include <gtest/gtest.h>

#include <random>

#include "network/codec.h"
#include "network/tests/test_peers.h"

namespace shtormal::network {
namespace {

using testing::SaltOf;

// One named message for the parameterised tests. PrintTo makes a failure show the name and not a
// dump of the whole message.
struct Example {
    const char* name;
    Message message;
    friend void PrintTo(const Example& e, std::ostream* os) { *os << e.name; }
};

// The messages both parameterised tests run through. Several sit on an edge: the first and last
// cell, a name of exactly sixteen letters, a ship in the corner, and text whose characters take
// one, two or four bytes.
std::vector<Example> Examples() {
    FleetCommitment commitment;
    // Each cell's digest is filled with the cell's own number, so cells that were swapped or
    // shifted on the way would not compare equal.
    for (int c = 0; c < CELL_COUNT; ++c) commitment.cells[c].fill(static_cast<std::uint8_t>(c));
    commitment.fleet.fill(0xAB);
    FleetOpening opening;
    opening.fleetSalt = SaltOf(7);
    opening.fleet = testing::FleetA();
    for (int c = 0; c < CELL_COUNT; ++c) opening.salts[c] = SaltOf(static_cast<std::uint8_t>(c));
    // The ship lies on cells 43 and 44 of a board ten cells wide. The water around it is 42 and 45
    // at its ends, with 32 to 35 and 52 to 55 in the rows on either side, ten cells in all.
    Answer sunk{44, Outcome::Sunk, SaltOf(1), {43, 44}, {}};
    for (int w : {42, 45, 32, 33, 34, 35, 52, 53, 54, 55})
        sunk.water.push_back({w, SaltOf(static_cast<std::uint8_t>(w))});
    MoveValue value;
    value.fill(0x5A);
    return {
        {"Greeting", Greeting{}},
        {"GreetingOfAnotherVersion", Greeting{7}},
        {"Hello", Hello{"Пётр"}},
        {"HelloOfSixteenLetters", Hello{"Абвгдеёжзийклмно"}},
        {"FleetCommitment", commitment},
        {"FirstMoveCommitment", FirstMoveCommitment{commitment.fleet}},
        {"FirstMoveReveal", FirstMoveReveal{value}},
        {"ShotAtTheFirstCell", Shot{0}},
        {"ShotAtTheLastCell", Shot{99}},
        {"Miss", Answer{12, Outcome::Miss, SaltOf(3), {}, {}}},
        {"Hit", Answer{13, Outcome::Hit, SaltOf(4), {}, {}}},
        {"Sunk", sunk},
        {"SunkInTheCorner",
         Answer{0, Outcome::Sunk, SaltOf(5), {0}, {{1, SaltOf(6)}, {10, SaltOf(7)}, {11, SaltOf(8)}}}},
        {"FleetOpening", opening},
        {"NextGameOffer", NextGameOffer{}},
        {"NextGameYes", NextGameAnswer{true}},
        {"NextGameNo", NextGameAnswer{false}},
        {"Chat", Chat{"Привет! <b>не жирный</b> 🙂"}},
        {"Keepalive", Keepalive{}},
        {"Leave", Leave{}},
        {"LeaveNamingACell", Leave{LeaveReason::FalseMiss, 44}},
    };
}

class EveryMessage : public ::testing::TestWithParam<Example> {};

TEST_P(EveryMessage, ComesBackAsItWent) {
    Bytes bytes;
    // The decoder wants a greeting before any other message, so one is put in front unless the
    // example is itself a greeting.
    if (!std::holds_alternative<Greeting>(GetParam().message)) bytes = Encode(Greeting{});
    AppendEncoded(bytes, GetParam().message);
    const std::vector<Decoded> items = DecodeAll(bytes);
    ASSERT_FALSE(items.empty());
    // The last item is the one under test, since the added greeting comes out before it. A fault
    // would also stand last, because the decoder stops there.
    const auto* last = std::get_if<Message>(&items.back());
    // This has to be an ASSERT: going on would read through a null pointer. The number of the
    // fault is printed to show why no message came.
    ASSERT_NE(last, nullptr) << "fault " << static_cast<int>(std::get<DecodeFault>(items.back()).error);
    EXPECT_EQ(*last, GetParam().message);
}

// Every prefix of the message holds nothing yet and is told as cut when
// the stream ends there; a byte at a time reads the same as all at once.
TEST_P(EveryMessage, CutAnywhereIsTruncated) {
    Bytes bytes = Encode(Greeting{});
    // Where the tested message begins: 0 for a greeting, otherwise just after the greeting in
    // front of it.
    const std::size_t start = std::holds_alternative<Greeting>(GetParam().message) ? 0 : bytes.size();
    if (start == 0) bytes.clear();
    AppendEncoded(bytes, GetParam().message);
    // Cuts start one byte into the message and end one byte short of its whole length, so each
    // leaves a message begun but not finished.
    for (std::size_t cut = start + 1; cut < bytes.size(); ++cut) {
        const std::vector<Decoded> items = DecodeAll(std::span(bytes).first(cut));
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(std::get<DecodeFault>(items.back()), DecodeFault{DecodeError::Truncated}) << "cut at " << cut;
        // A cut greeting gives the fault alone; with any other message the whole greeting comes
        // out first and the fault second.
        EXPECT_EQ(items.size(), start == 0 ? 1u : 2u) << "cut at " << cut;
    }
    Decoder decoder;
    std::vector<Decoded> oneByOne;
    for (std::uint8_t b : bytes) {
        // Finished items are drained after every byte, and the decoder is expected to have room
        // for each next one, so the whole input goes through in single steps.
        EXPECT_EQ(decoder.Take(std::span(&b, 1)), 1u);
        while (auto item = decoder.Next()) oneByOne.push_back(std::move(*item));
    }
    // How the bytes are split must not show in the result, as TCP may deliver them in pieces of
    // any size.
    EXPECT_EQ(oneByOne, DecodeAll(bytes));
}

// The example's name becomes part of the test's name, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Codec, EveryMessage, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<Example>& info) { return info.param.name; });

TEST(Codec, TheGreetingIsOneLineOfText) {
    const Bytes bytes = Encode(Greeting{});
    // Fixes the exact bytes on the wire: eight letters, a space, the version and a line feed,
    // eleven bytes together. Other tests here count on that length.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "SHTORMAL 1\n");
}

TEST(Codec, AShotIsFourBytes) {
    // Two bytes of length come first, high byte first, and count the type and the body but not
    // themselves. A shot has length 2: type 5 and the cell, here 44.
    EXPECT_EQ(Encode(Shot{44}), (Bytes{0x00, 0x02, 0x05, 44}));
    // Without a body the length is 1, for the type byte alone.
    EXPECT_EQ(Encode(Keepalive{}), (Bytes{0x00, 0x01, 0x0B}));
}

// Takes the bytes of a string as they stand, embedded zeros included, because the string carries
// its own length.
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

struct BadGreeting {
    const char* name;
    std::string bytes;
    friend void PrintTo(const BadGreeting& g, std::ostream* os) { *os << g.name; }
};

class BadGreetings : public ::testing::TestWithParam<BadGreeting> {};

TEST_P(BadGreetings, AreNotAGame) {
    const std::vector<Decoded> items = DecodeAll(Text(GetParam().bytes));
    // One item only: the fault comes without any greeting before it, and nothing is read after it.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(std::get<DecodeFault>(items[0]).error, DecodeError::NotAGame);
}

// These come close to a real greeting in different ways: wrong case, a version with a leading
// zero, a carriage return, too many digits. The last one starts with a zero byte, so its length of
// 3 is given explicitly; as a plain literal it would end up empty.
INSTANTIATE_TEST_SUITE_P(
    Codec, BadGreetings,
    ::testing::Values(BadGreeting{"HttpRequest", "GET / HTTP/1.1\r\n\r\n"}, BadGreeting{"LowerCase", "shtormal 1\n"},
                      BadGreeting{"NoVersion", "SHTORMAL \n"}, BadGreeting{"LeadingZero", "SHTORMAL 01\n"},
                      BadGreeting{"VersionZero", "SHTORMAL 0\n"}, BadGreeting{"CarriageReturn", "SHTORMAL 1\r\n"},
                      BadGreeting{"TenDigits", "SHTORMAL 1234567890\n"}, BadGreeting{"Letters", "SHTORMAL 1a\n"},
                      BadGreeting{"NoLineEndWithinTheLimit", "SHTORMAL 1" + std::string(40, ' ')},
                      BadGreeting{"AMessageFirst", std::string("\x00\x01\x0B", 3)}),
    [](const ::testing::TestParamInfo<BadGreeting>& info) { return info.param.name; });

TEST(Codec, AGreetingThatIsNotOursIsToldAtItsFirstWrongByte) {
    Decoder decoder;
    const Bytes bytes = Text("GET / HTTP/1.1\r\n");
    // The very first byte already differs from the greeting's, so one byte is taken out of the
    // sixteen offered.
    EXPECT_EQ(decoder.Take(bytes), 1u);
    EXPECT_TRUE(decoder.Stopped());
    // No room means the caller's read loop asks the socket for nothing more.
    EXPECT_EQ(decoder.Room(), 0u);
}

// The greeting is read a byte at a time, so what follows it stays where it
// was until the greeting is taken; a greeting of another version stops the
// decoder, which cannot read that version's messages.
TEST(Codec, AGreetingOfAnotherVersionStopsTheDecoderAfterIt) {
    Bytes bytes = Text("SHTORMAL 2\n");
    AppendEncoded(bytes, Keepalive{});
    Decoder decoder;
    std::size_t taken = 0;
    while (decoder.Room() > 0) taken += decoder.Take(std::span(bytes).subspan(taken));
    // Exactly the eleven bytes of the greeting; the keepalive behind it is left where it was.
    EXPECT_EQ(taken, 11u);
    // The foreign greeting still comes out as a message and not as a fault, so the caller can tell
    // which version the other side speaks.
    EXPECT_EQ(decoder.Next(), std::optional<Decoded>(Message(Greeting{2})));
    EXPECT_TRUE(decoder.Stopped());
    // Once stopped, the decoder refuses further bytes even when they are offered to it directly.
    EXPECT_EQ(decoder.Take(std::span(bytes).subspan(taken)), 0u);
}

// A length beyond the limit is refused at its two bytes: nothing of the
// body is ever read, however much follows.
TEST(Codec, AnOversizedMessageIsRefusedAtItsLength) {
    // The smallest length that is too long and the largest that two bytes can hold.
    for (const std::size_t length : {MAX_MESSAGE_BYTES + 1, std::size_t{0xFFFF}}) {
        Bytes bytes = Encode(Greeting{});
        // The length is written by hand, high byte first, because the encoder is not meant to
        // produce such a message.
        bytes.push_back(static_cast<std::uint8_t>(length >> 8));
        bytes.push_back(static_cast<std::uint8_t>(length));
        // Plenty of bytes follow, so a decoder that went on into the body would show it in the
        // count of bytes taken.
        bytes.resize(bytes.size() + 100000, 0x41);
        Decoder decoder;
        std::size_t taken = 0;
        while (decoder.Room() > 0) {
            taken += decoder.Take(std::span(bytes).subspan(taken));
            while (decoder.Next()) {}
        }
        // The eleven bytes of the greeting and the two of the length make 13, whatever the length
        // says.
        EXPECT_EQ(taken, Encode(Greeting{}).size() + 2) << length;
        EXPECT_TRUE(decoder.Stopped());
    }
    Bytes bytes = Encode(Greeting{});
    // 0x1001 is 4097, one above the limit. The expected fault carries no message type, as the type
    // byte was never reached.
    bytes.insert(bytes.end(), {0x10, 0x01});
    EXPECT_EQ(std::get<DecodeFault>(DecodeAll(bytes).back()), DecodeFault{DecodeError::Oversized});
}

// The longest message allowed, a chat line's bound aside, is taken whole.
TEST(Codec, AMessageOfTheLimitIsReadAndHeldWithinIt) {
    Bytes bytes = Encode(Greeting{});
    // The length 0x1000 is 4096: the type byte, here 10 for a chat line, and the 4095 letters
    // added next.
    bytes.insert(bytes.end(), {0x10, 0x00, 0x0A});
    bytes.resize(bytes.size() + MAX_MESSAGE_BYTES - 1, 'a');
    Decoder decoder;
    std::size_t taken = 0;
    std::size_t mostHeld = 0;
    while (decoder.Room() > 0) {
        taken += decoder.Take(std::span(bytes).subspan(taken));
        // Measured right after Take and before Next removes anything, which is when the decoder
        // holds the most.
        mostHeld = std::max(mostHeld, decoder.Held());
        while (decoder.Next()) {}
    }
    // The body is read to its end although it is too long for a chat line: the length limit and
    // the chat line's own limit are separate checks, and only the second fails here.
    EXPECT_EQ(taken, bytes.size());
    EXPECT_LE(mostHeld, MAX_MESSAGE_BYTES);
    // A chat line of 4095 letters is past the chat line's bound.
    EXPECT_EQ(std::get<DecodeFault>(DecodeAll(bytes).back()), (DecodeFault{DecodeError::Malformed, 10}));
}

// A frame that follows a good greeting, with the fault it must cause. The frame is kept as raw
// bytes because the encoder takes only messages, not broken layouts.
struct BadBody {
    const char* name;
    Bytes frame;  // length, type, body
    DecodeError error;
    friend void PrintTo(const BadBody& b, std::ostream* os) { *os << b.name; }
};

class BadBodies : public ::testing::TestWithParam<BadBody> {};

TEST_P(BadBodies, StopTheDecoder) {
    Bytes bytes = Encode(Greeting{});
    bytes.insert(bytes.end(), GetParam().frame.begin(), GetParam().frame.end());
    // A good message is put behind the bad one. A decoder that skipped the fault and read on would
    // return it as a third item.
    AppendEncoded(bytes, Keepalive{});
    const std::vector<Decoded> items = DecodeAll(bytes);
    // The greeting and the fault, nothing else.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::get<DecodeFault>(items[1]).error, GetParam().error);
}

// Length, type, body.
Bytes Frame(std::uint8_t type, const Bytes& body) {
    // Three bytes are kept in front for the length and the type: Frame(5, {100}) gives 00 02 05
    // 64.
    Bytes f(body.size() + 3);
    // The type byte counts towards the length, so an empty body gives 1 and not 0.
    f[0] = static_cast<std::uint8_t>((body.size() + 1) >> 8);
    f[1] = static_cast<std::uint8_t>(body.size() + 1);
    f[2] = type;
    std::copy(body.begin(), body.end(), f.begin() + 3);
    return f;
}

// Used for bodies whose size alone is wrong. A commitment is 101 digests of 32 bytes, 3232 in all,
// so 3231 and 3233 miss it by one on either side. An opening is 16 + 100 + 1600 = 1716 bytes,
// tested with 1715.
Bytes Repeat(std::size_t n, std::uint8_t b) { return Bytes(n, b); }

// Puts a body together from its fields. An answer that sinks a ship is the cell, the outcome, a
// salt of 16 bytes, the number of ship cells and the cells, then the number of water cells and 17
// bytes for each: its number and its salt.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Many cases sit just past a limit: cell 100 on a board that ends at 99, outcome 3 after 0 to 2, a
// name of seventeen letters, a chat line of 201. Fifteen water cells is one more than the 14 that
// can surround a straight ship of four, 3 * 6 - 4. The cut water list promises two cells, which
// need 34 bytes, and brings 20.
INSTANTIATE_TEST_SUITE_P(
    Codec, BadBodies,
    ::testing::Values(
        BadBody{"LengthZero", {0x00, 0x00}, DecodeError::Malformed},
        BadBody{"TypeZero", Frame(0, {}), DecodeError::UnknownMessage},
        BadBody{"TypeThirteen", Frame(13, {1, 2, 3}), DecodeError::UnknownMessage},
        BadBody{"TypeTwoHundred", Frame(200, {}), DecodeError::UnknownMessage},
        BadBody{"EmptyName", Frame(1, {}), DecodeError::Malformed},
        BadBody{"NameOfSeventeenLetters", Frame(1, Text("Абвгдеёжзийклмноп")), DecodeError::Malformed},
        BadBody{"NameWithALineBreak", Frame(1, Text("Пётр\nИван")), DecodeError::Malformed},
        BadBody{"NameNotUtf8", Frame(1, {0xCF, 0xE5, 0xF2, 0xF0}), DecodeError::Malformed},
        BadBody{"CommitmentShort", Frame(2, Repeat(3231, 0)), DecodeError::Malformed},
        BadBody{"CommitmentLong", Frame(2, Repeat(3233, 0)), DecodeError::Malformed},
        BadBody{"FirstMoveShort", Frame(3, Repeat(31, 0)), DecodeError::Malformed},
        BadBody{"RevealLong", Frame(4, Repeat(33, 0)), DecodeError::Malformed},
        BadBody{"ShotOffTheBoard", Frame(5, {100}), DecodeError::Malformed},
        BadBody{"ShotWithoutCell", Frame(5, {}), DecodeError::Malformed},
        BadBody{"ShotTwoCells", Frame(5, {1, 2}), DecodeError::Malformed},
        BadBody{"AnswerOutcomeThree", Frame(6, Join({{1, 3}, Repeat(16, 0)})), DecodeError::Malformed},
        BadBody{"AnswerShortSalt", Frame(6, Join({{1, 0}, Repeat(15, 0)})), DecodeError::Malformed},
        BadBody{"MissWithAShip", Frame(6, Join({{1, 0}, Repeat(16, 0), {1, 1, 0}})), DecodeError::Malformed},
        BadBody{"SunkWithoutAShip", Frame(6, Join({{1, 2}, Repeat(16, 0), {0, 0}})), DecodeError::Malformed},
        BadBody{"SunkShipOfFive", Frame(6, Join({{1, 2}, Repeat(16, 0), {5, 1, 2, 3, 4, 5, 0}})),
                DecodeError::Malformed},
        BadBody{"SunkShipOffTheBoard", Frame(6, Join({{1, 2}, Repeat(16, 0), {1, 150, 0}})), DecodeError::Malformed},
        BadBody{"SunkFifteenWaterCells", Frame(6, Join({{1, 2}, Repeat(16, 0), {1, 1, 15}, Repeat(15 * 17, 2)})),
                DecodeError::Malformed},
        BadBody{"SunkWaterCut", Frame(6, Join({{1, 2}, Repeat(16, 0), {1, 1, 2}, Repeat(20, 2)})),
                DecodeError::Malformed},
        BadBody{"SunkTrailingByte", Frame(6, Join({{1, 2}, Repeat(16, 0), {1, 1, 0, 9}})), DecodeError::Malformed},
        BadBody{"OpeningCellTwo", Frame(7, Join({Repeat(16, 0), {2}, Repeat(99, 0), Repeat(1600, 0)})),
                DecodeError::Malformed},
        BadBody{"OpeningShort", Frame(7, Repeat(1715, 0)), DecodeError::Malformed},
        BadBody{"OfferWithABody", Frame(8, {0}), DecodeError::Malformed},
        BadBody{"AnswerTwo", Frame(9, {2}), DecodeError::Malformed},
        BadBody{"EmptyChat", Frame(10, {}), DecodeError::Malformed},
        BadBody{"ChatWithAnOverride", Frame(10, Text("ab\u202Ecd")), DecodeError::Malformed},
        BadBody{"ChatWithNul", Frame(10, {'a', 0, 'b'}), DecodeError::Malformed},
        BadBody{"ChatOverlongSlash", Frame(10, {0xC0, 0xAF}), DecodeError::Malformed},
        BadBody{"ChatSurrogate", Frame(10, {0xED, 0xA0, 0x80}), DecodeError::Malformed},
        BadBody{"ChatOf201Letters", Frame(10, Repeat(201, 'a')), DecodeError::Malformed},
        BadBody{"KeepaliveWithABody", Frame(11, {0}), DecodeError::Malformed},
        BadBody{"LeaveWithoutReason", Frame(12, {}), DecodeError::Malformed},
        BadBody{"LeaveUnknownReason", Frame(12, {19, 255}), DecodeError::Malformed},
        BadBody{"LeaveCellOffTheBoard", Frame(12, {0, 100}), DecodeError::Malformed}),
    [](const ::testing::TestParamInfo<BadBody>& info) { return info.param.name; });

// Random bytes after a greeting, and random bytes alone: the parser stops
// or reads on, never holds more than a message, and every message it reads
// is one that encodes to the bytes it was read from.
TEST(Codec, GarbageNeverGetsPastTheBoundsOrTheLayouts) {
    // The seed is fixed, so every run makes the same rounds and a failure can be repeated.
    std::mt19937 random(20240601);
    for (int round = 0; round < 2000; ++round) {
        // Even rounds get past the greeting and reach the message layouts; odd rounds are random
        // from the first byte.
        Bytes bytes = round % 2 == 0 ? Encode(Greeting{}) : Bytes{};
        const std::size_t length = random() % 300;
        for (std::size_t i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(random()));
        // Small lengths now and then, so that messages of every type come.
        if (round % 3 == 0 && bytes.size() > 13) {
            // The greeting fills indexes 0 to 10, so in rounds that begin with one, 11 and 12 are
            // the first length. It becomes 0 to 39, short enough for the random bytes behind it
            // often to hold the whole message.
            bytes[11] = 0;
            bytes[12] = static_cast<std::uint8_t>(random() % 40);
        }
        Decoder decoder;
        std::size_t taken = 0;
        Bytes reencoded;
        // The second condition is needed because the input may end while the decoder still waits
        // for more; without it the loop would go on offering nothing for ever.
        while (decoder.Room() > 0 && taken < bytes.size()) {
            taken += decoder.Take(std::span(bytes).subspan(taken));
            // Checked after each Take, before Next empties the decoder, so the peak of every step
            // is seen.
            ASSERT_LE(decoder.Held(), MAX_MESSAGE_BYTES);
            while (auto item = decoder.Next())
                if (const auto* m = std::get_if<Message>(&*item)) AppendEncoded(reencoded, *m);
        }
        // The decoder stops at its first fault, so the messages it read lie side by side from the
        // start of the input. Their encoding must therefore equal a prefix of the same length;
        // when none was read, both sides are empty.
        EXPECT_EQ(reencoded, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(reencoded.size())));
    }
}

}  // namespace
}  // namespace shtormal::network
