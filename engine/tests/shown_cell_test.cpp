/*
 * Checks what a cell shows on either grid, given its fleet entry and mark, and that the view hears
 * of a change only after the game has stored it. The second test plays whole rounds of shots with
 * a view that asks the game back during the notification and counts the answers that disagree.
 */
#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/shown_cell.h"
#include "engine/testing/recording_view.h"

#include <sstream>

namespace shtormal {
namespace {

struct ShownCase {
    const char* what;
    Side grid;
    int fleetEntry;
    std::int32_t mark;
    CellShows shows;
};

TEST(ShownAt, OwnShipsShowTheEnemysStayHiddenAndMarksShowOnBoth) {
    const ShownCase cases[] = {
        {"own water", Side::Player, 0, 0, {false, Shot::None}},
        {"own ship", Side::Player, 3, 0, {true, Shot::None}},
        {"own ship hit", Side::Player, 4, MARK_HIT, {true, Shot::Hit}},
        {"own ship fired at in a line step", Side::Player, 2, MARK_MISS, {true, Shot::Miss}},
        {"own water missed", Side::Player, 0, MARK_MISS, {false, Shot::Miss}},
        {"enemy ship hidden", Side::Computer, 1, 0, {false, Shot::None}},
        {"enemy ship hit", Side::Computer, 2, MARK_HIT, {false, Shot::Hit}},
        {"enemy water missed", Side::Computer, 0, MARK_MISS, {false, Shot::Miss}},
        {"not a ship's length", Side::Player, 7, 0, {false, Shot::None}},
    };
    for (const ShownCase& c : cases) {
        GameState s{};
        // Column 3, row 7: code that swapped the two would look at cell 73, which is blank.
        const int cell = 37;
        FleetAt(c.grid == Side::Player ? s.playerFleet : s.computerFleet, cell) = c.fleetEntry;
        MarkAt(c.grid == Side::Player ? s.playerMarks : s.computerMarks, cell) = c.mark;
        EXPECT_EQ(ShownAt(s, c.grid, cell), c.shows) << c.what;
        // Nothing was set on the other grid, so showing something there means the grids were mixed
        // up.
        EXPECT_EQ(ShownAt(s, c.grid == Side::Player ? Side::Computer : Side::Player, cell), CellShows{})
            << c.what << ": the other grid";
    }
    EXPECT_EQ(ShownAt(GameState{}, Side::Player, 100), CellShows{}) << "off the board";
}

// Checks at every change it is told of that the game has already stored it.
class StoredFirstView final : public testing::RecordingView {
public:
    explicit StoredFirstView(std::ostream& out) : RecordingView(out) {}
    const Game* game = nullptr;
    int told = 0;
    int toldBeforeStored = 0;

    void CellChanged(Side grid, int cell, CellShows shows) override {
        ++told;
        if (game->Shows(grid, cell) != shows) ++toldBeforeStored;
        RecordingView::CellChanged(grid, cell, shows);
    }
};

TEST(CellChanged, IsToldWhatTheGameHasAlreadyStored) {
    for (std::int64_t seed : {1700000000, 42, 7}) {
        std::ostringstream out;
        StoredFirstView view(out);
        view.answers = {true};
        CrtRandom random;
        SteppingClock clock(seed);
        Game game(view, random, clock);
        // View and game refer to each other, so this has to wait until the game exists, yet it
        // must come before WindowOpened because CellChanged uses the pointer unchecked.
        view.game = &game;
        game.WindowOpened();
        game.PressStart();
        for (int round = 0; round < 2; ++round)
            for (int c = 0; c < 100; ++c) game.ShootAt(c);
        // Guards the next check, which would also pass if the view had been told of nothing.
        EXPECT_GT(view.told, 200) << seed;
        EXPECT_EQ(view.toldBeforeStored, 0) << seed;
    }
}

}  // namespace
}  // namespace shtormal
