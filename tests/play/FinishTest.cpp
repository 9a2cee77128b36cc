// The automatic finish and the win: when a move makes the game finishable, the order and
// timing of the cards flying home, the win's bookkeeping, the start of the win animation,
// the close of the won game, and a process end during the finish.

#include "play/FinishFixture.h"

namespace playtest {
namespace {

using game::isFoundation;

constexpr int C = 1, S = 2, H = 3, D = 4;

// Columns 1 and 2 hold spades and diamonds as two ordered runs from the king down to the
// ace; the other clubs and hearts are home, the king of clubs is in free cell 13 and the
// king of hearts in free cell 14.
std::vector<Placed> twoRunsAndTwoKings() {
    std::vector<Placed> out;
    for (int rank = 13; rank >= 1; --rank) out.push_back({rank, rank % 2 ? S : D, 1});
    for (int rank = 13; rank >= 1; --rank) out.push_back({rank, rank % 2 ? D : S, 2});
    out.push_back({13, C, 13});
    out.push_back({13, H, 14});
    std::vector<Placed> cards;
    for (int rank = 1; rank <= 12; ++rank) cards.push_back({rank, C, 9});
    for (int rank = 1; rank <= 12; ++rank) cards.push_back({rank, H, 10});
    cards.insert(cards.end(), out.begin(), out.end());
    return cards;
}

class FinishTest : public FinishFixture {
protected:
    // After the triggering move: frames until the finish begins.
    int framesToFinish() { return framesUntil([&] { return engine->finishing; }, 180); }
};

struct Finishability {
    const char* name;
    std::vector<Placed> out;  // cards not on their foundations
    Placed moved;             // the card the player taps
    bool autoComplete;
    int sentHome;  // cards the finish flies home; -1: no finish
};

class FinishDecisionTest : public FinishTest, public ::testing::WithParamInterface<Finishability> {};

TEST_P(FinishDecisionTest, FinishesExactlyWhenTheSettingAllows) {
    const Finishability& c = GetParam();
    settings().setBool("SettingAutoComplete", c.autoComplete);
    ASSERT_NE(resume(allHomeBut(c.out)), nullptr);
    tap(c.moved.rank, c.moved.suit);
    ASSERT_EQ(engine->undoDepth, 1) << "the tap made a move";
    const int pointsAfterMove = finishHost.points;
    const int frames = framesToFinish();
    if (c.sentHome < 0) {
        EXPECT_EQ(frames, -1);
        EXPECT_TRUE(engine->inputEnabled);
        EXPECT_TRUE(finishHost.leaderboard.empty());
        return;
    }
    EXPECT_EQ(frames, 60) << "the first poll tick, one second after the move";
    EXPECT_EQ(finishHost.points - pointsAfterMove, 10 * c.sentHome);
    EXPECT_EQ(finishHost.leaderboard.size(), 1u);
    // Nothing to fly home: the win animation starts at once.
    EXPECT_EQ(engine->gewonnen, c.sentHome == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, FinishDecisionTest,
    ::testing::Values(
        Finishability{"OffLastCardHome", {{13, C, 1}}, {13, C, 1}, false, 0},
        Finishability{"OffCardLeftInFreeCell", {{13, C, 1}, {13, H, 13}}, {13, C, 1}, false, -1},
        Finishability{"OnLastCardHome", {{13, C, 1}}, {13, C, 1}, true, 0},
        Finishability{"OnUnblockedCardsLeft", {{13, C, 1}, {13, H, 13}, {13, D, 2}}, {13, C, 1}, true, 2},
        Finishability{"OnBlockedCardLeft", {{12, S, 1}, {13, D, 1}, {13, C, 13}, {13, S, 2}}, {13, C, 13}, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FinishTest, FliesCardsHomeInSuitAndRankOrderWithStaggeredArrivals) {
    settings().setBool("SettingAutoComplete", true);
    ASSERT_NE(resume(twoRunsAndTwoKings()), nullptr);
    tap(13, H);  // the king of hearts goes home; everything left is unblocked
    std::vector<bool> out(53, false);
    for (const game::Card& c : engine->table().deck) out[c.cardId] = !isFoundation(c.column);
    ASSERT_EQ(framesToFinish(), 60);
    EXPECT_EQ(finishHost.points, 10 + 27 * 10) << "every card's points at once";
    EXPECT_EQ(finishHost.moves, 1) << "a card's move is counted when it arrives";
    EXPECT_EQ(finishHost.hides, 1);
    EXPECT_EQ(finishHost.stopTimes.back(), true);
    EXPECT_FALSE(engine->inputEnabled);

    // The order: the free cell first, then the two runs interleaved by rank; the aces
    // take the empty foundations 11 and 12 in the order they are picked.
    const char* expected[] = {"KC", "AD", "AS", "2S", "2D", "3D", "3S", "4S", "4D", "5D", "5S", "6S", "6D", "7D",
                              "7S", "8S", "8D", "9D", "9S", "TS", "TD", "JD", "JS", "QS", "QD", "KD", "KS"};
    auto name = [](const game::Card& c) {
        return std::string(1, "A23456789TJQK"[c.typen - 1]) + "CSHD"[c.symbol - 1];
    };
    // A card has arrived once its flight is over and it lies on its foundation's place.
    std::vector<std::string> arrivals;
    std::vector<bool> counted(53, false);
    const int winFrame = framesUntil([&] {
        for (int i = 0; i < 52; ++i) {
            const game::Card& c = engine->table().deck[i];
            const engine::Vec2 d = engine->cardSprite(i)->getPosition() - engine->pilePlace(c.column)->getPosition();
            const bool home = isFoundation(c.column) && std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f;
            if (!counted[c.cardId] && out[c.cardId] && home && engine->cardSprite(i)->getNumberOfRunningActions() == 0) {
                counted[c.cardId] = true;
                arrivals.push_back(name(c));
            }
        }
        return engine->gewonnen;
    });
    EXPECT_EQ(arrivals, std::vector<std::string>(std::begin(expected), std::end(expected)));
    EXPECT_EQ(engine->table().deck[indexOf(1, D)].column, 11);
    EXPECT_EQ(engine->table().deck[indexOf(1, S)].column, 12);
    EXPECT_EQ(finishHost.moves, 1 + 27);
    // The last card leaves 1.1 + 26 x 0.02 s after the finish and lands 0.2 s later.
    EXPECT_EQ(winFrame, 110);
    ASSERT_NE(winAnimation(), nullptr);
    EXPECT_EQ(winAnimation()->handed, 52u);
    EXPECT_EQ(finishHost.wins, 0) << "the game is closed by the animation's end or a touch";
}

TEST_F(FinishTest, RecordsTheWinOnceWithTheScoreAndTheVegasAndHintKeys) {
    settings().setBool("SettingAutoComplete", true);
    settings().setBool("SettingDarkenRow", true);  // Vegas scoring
    settings().setInt("AllVegas", 15);
    settings().setInt("OneVegas", 100);
    ASSERT_NE(resume(allHomeBut({{13, C, 1}, {13, H, 13}})), nullptr);
    engine->hintUsed = true;
    tap(13, C);
    ASSERT_EQ(framesToFinish(), 60);
    ASSERT_EQ(finishHost.leaderboard.size(), 1u);
    EXPECT_EQ(finishHost.leaderboard[0].freeCells, 4);
    EXPECT_FALSE(finishHost.leaderboard[0].easy);
    EXPECT_EQ(finishHost.leaderboard[0].pointsThen, 20) << "after the finish's points";
    EXPECT_EQ(settings().getInt("AllVegas"), 20);
    EXPECT_EQ(settings().getInt("OneVegas"), 100);
    EXPECT_EQ(settings().getInt("tenWinsHints"), 1);
    stepSeconds(3.f);
    EXPECT_EQ(finishHost.leaderboard.size(), 1u);
}

// Whichever of the touch and the animation's end comes first closes the game; the other
// changes nothing.
class CloseOnceTest : public FinishTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseOnceTest, ClosesTheWonGameOnce) {
    const bool touchFirst = GetParam();
    ASSERT_NE(resume(allHomeBut({{13, C, 1}})), nullptr);
    settings().setInt("dailyChallengeRunde", 2);  // today's daily challenge
    tap(13, C);
    ASSERT_EQ(framesToFinish(), 60);
    ASSERT_TRUE(engine->gewonnen);
    TestWinAnimation* animation = winAnimation();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(saveFileExists());
    auto touch = [&] {
        touchBegin({100.f, 200.f});
        touchEnd({100.f, 200.f});
    };
    if (touchFirst) touch(); else animation->end();
    EXPECT_EQ(finishHost.wins, 1);
    EXPECT_EQ(finishHost.trophies, 1);
    EXPECT_EQ(finishHost.dailyAtTrophies, 2) << "the day is recorded before the daily state is reset";
    EXPECT_EQ(settings().getInt("dailyChallengeRunde"), 0);
    EXPECT_FALSE(saveFileExists());
    EXPECT_EQ(engine->winPopupPending, 0);
    if (touchFirst) animation->end(); else touch();
    EXPECT_EQ(finishHost.wins, 1);
    EXPECT_EQ(finishHost.trophies, 1);
}

INSTANTIATE_TEST_SUITE_P(Orders, CloseOnceTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TouchFirst" : "AnimationEndFirst"; });

TEST_F(FinishTest, UndoDuringThePollsWaitStopsTheFinish) {
    settings().setBool("SettingAutoComplete", false);
    ASSERT_NE(resume(allHomeBut({{13, C, 1}})), nullptr);
    tap(13, C);
    step(30);
    ASSERT_TRUE(engine->isScheduled(&GameEngine::finishCardDeckTimer));
    engine->pushUndoFkt();
    step(10);
    ASSERT_EQ(engine->table().deck[indexOf(13, C)].column, 1) << "the undo took the king back";
    step(60);
    EXPECT_FALSE(engine->isScheduled(&GameEngine::finishCardDeckTimer));
    EXPECT_TRUE(engine->isScheduled(&GameEngine::updateTimer)) << "the idle timer runs again";
    EXPECT_FALSE(engine->finishing);
    EXPECT_FALSE(engine->gewonnen);
    EXPECT_TRUE(engine->inputEnabled);
    EXPECT_TRUE(finishHost.leaderboard.empty());
}

// A process end between the finish and the close: the next layer, made from the files the
// process left, neither resumes the finished position into a second win nor loses the day.
TEST_F(FinishTest, ProcessEndDuringTheFinishNeitherWinsTwiceNorLosesTheDailyRecord) {
    settings().setBool("SettingAutoComplete", true);
    ASSERT_NE(resume(allHomeBut({{13, C, 1}, {13, H, 13}})), nullptr);
    settings().setInt("dailyChallengeRunde", 1);
    tap(13, C);
    ASSERT_EQ(framesToFinish(), 60);
    step(30);  // cards in flight
    ASSERT_EQ(finishHost.leaderboard.size(), 1u);
    ASSERT_TRUE(saveFileExists());

    start();  // the layer of the next process start
    EXPECT_EQ(finishHost.trophies, 1);
    EXPECT_EQ(finishHost.dailyAtTrophies, 1);
    EXPECT_EQ(settings().getInt("dailyChallengeRunde"), 0);
    EXPECT_FALSE(engine->finishing);
    const int onFoundations = static_cast<int>(std::count_if(
        engine->table().deck.begin(), engine->table().deck.end(), [](const game::Card& c) { return isFoundation(c.column); }));
    EXPECT_EQ(onFoundations, 0) << "a new deal, not the won position";
    stepSeconds(3.f);
    EXPECT_EQ(finishHost.leaderboard.size(), 1u);

    start();  // and the start after that finds nothing left open
    EXPECT_EQ(finishHost.trophies, 1);
}

// A game that was closed, or replaced by a new one, leaves nothing for the next start.
TEST_F(FinishTest, ClosedWinLeavesTheNextStartAlone) {
    ASSERT_NE(resume(allHomeBut({{13, C, 1}})), nullptr);
    settings().setInt("dailyChallengeRunde", 1);
    tap(13, C);
    ASSERT_EQ(framesToFinish(), 60);
    winAnimation()->end();
    ASSERT_EQ(finishHost.trophies, 1);
    settings().setInt("dailyChallengeRunde", 1);  // the next daily game is chosen
    start();
    EXPECT_EQ(finishHost.trophies, 1);
}

}  // namespace
}  // namespace playtest
