/*
 * Checks how the computer's shots are recorded, above all when the list is full. FillList brings
 * the list to its capacity with repeats, and the tests then add a cell that is present or a new
 * one and look at the entries, the count and the printed lines.
 */
#include <gtest/gtest.h>

#include "engine/computer_shots.h"
#include "engine/tests/engine_fixture.h"

namespace shtormal {
namespace {

using testing::EngineFixture;

class ComputerShotsTest : public EngineFixture {
protected:
    // A full list of 50 different cells, each four times, in the order
    // 0, 7, 14, ... (mod 50).
    void FillList() {
        // 7 and 50 share no factor, so entries 0 to 49 are all different and entry 50 starts again
        // at cell 0.
        for (int i = 0; i < SHOT_LIST_SIZE; ++i) s.computerShots[i] = (i * 7) % 50;
        s.computerShotCount = SHOT_LIST_SIZE;
    }
};

TEST_F(ComputerShotsTest, AppendToAFullListOfACellPresentIsLeftOut) {
    FillList();
    const GameState before = s;
    // Cell 14 is already entry 2 of the filled list.
    RecordComputerMiss(engine, 14);
    EXPECT_EQ(s.computerShotCount, SHOT_LIST_SIZE);
    EXPECT_EQ(0, std::memcmp(before.computerShots, s.computerShots, sizeof s.computerShots));
    EXPECT_EQ(MarkAt(s.playerMarks, 14), MARK_MISS) << "the shot itself still counts";
    EXPECT_EQ(TakeLines(), std::vector<std::string>{"miss player 14"});
}

TEST_F(ComputerShotsTest, AppendToAFullListOfANewCellCompactsItFirst) {
    FillList();
    for (int& entry : s.playerShots) entry = 1234;  // the next array must stay untouched
    // The filled list holds only cells 0 to 49, so 77 is new: 50 different cells and this one make
    // 51.
    RecordComputerHit(engine, 77);
    ASSERT_EQ(s.computerShotCount, 51);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(s.computerShots[i], (i * 7) % 50) << "entry " << i;
    EXPECT_EQ(s.computerShots[50], 77);
    // Entries freed by compacting are set to -1.
    for (int i = 51; i < SHOT_LIST_SIZE; ++i) EXPECT_EQ(s.computerShots[i], -1) << "entry " << i;
    for (int entry : s.playerShots) ASSERT_EQ(entry, 1234);
}

TEST_F(ComputerShotsTest, ListBelowCapacityKeepsEveryRepeat) {
    for (int c : {5, 5, 6, 5}) AppendComputerShot(s, c);
    EXPECT_EQ(ShotList(), (std::vector<int>{5, 5, 6, 5}));
}

TEST_F(ComputerShotsTest, ShotsOffTheBoardAreNotRecorded) {
    RecordComputerMiss(engine, -1);
    RecordComputerHit(engine, 100);
    EXPECT_EQ(s.computerShotCount, 0);
    EXPECT_TRUE(TakeLines().empty());
}

}  // namespace
}  // namespace shtormal
