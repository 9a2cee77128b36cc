// A tap (tap-to-move on) on a card that has no target: one shake with one "noMove", and the
// card back on its place once the shake's 0.24 s are over.

#include "play/PositionFixture.h"

namespace playtest {
namespace {

class FailedTapTest : public PositionFixture {};

TEST_F(FailedTapTest, OneShakeOneSoundAndTheCardBackAfterTheShake) {
    ASSERT_NE(startOn(kNoMoves), nullptr);
    const int card = indexOf("Kc");
    const engine::Vec2 rest = spritePos(card);
    host.sounds.clear();
    tapCard("Kc");

    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "noMove"), 1);
    EXPECT_EQ(engine->undoDepth, 0);
    EXPECT_EQ(engine->table().deck[card].column, 1);
    EXPECT_TRUE(engine->selectionIndices().empty());
    // Out to the right, to the left, right, left, home: 0.03, 0.06, 0.06, 0.06, 0.03 s.
    std::vector<float> offsets;
    for (int frame = 1; frame <= 14; ++frame) {
        step(1);
        offsets.push_back(spritePos(card).x - rest.x);
        EXPECT_EQ(engine->table().deck[card].actionCheck, 1) << "frame " << frame;
    }
    int swings = 0;
    for (std::size_t i = 1; i < offsets.size(); ++i) swings += (offsets[i] > 0) != (offsets[i - 1] > 0);
    EXPECT_EQ(swings, 3) << "one shake: right, left, right, left, crossing the place three times";
    step(1);  // 0.25 s
    EXPECT_EQ(spritePos(card), rest);
    EXPECT_EQ(engine->table().deck[card].actionCheck, 0);
    step(30);
    EXPECT_EQ(spritePos(card), rest) << "no second shake";
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "noMove"), 1);
}

}  // namespace
}  // namespace playtest
