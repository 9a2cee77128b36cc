// The deal animation, the first game's fixed deal and glow, and the daily fallback.

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/base/PropertyList.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

using game::Card;

class DealTest : public PlayFixture {
protected:
    // The calendar's selected date, day of the year `day`, and a daily round on it.
    void selectDailyDay(const char* day) {
        engine::Value::Dictionary root;
        engine::Value::Array date;
        for (const char* s : {"2", "2", "2027", "1", day}) date.emplace_back(std::string(s));
        root["Array"] = engine::Value(date);
        ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(root), dir.path() + "selectedDate.plist"));
        settings().setInt("dailyChallengeRunde", 1);
    }
};

// The last card starts after 51 x 0.0145 s and lands turned 0.5 s later: 1.2395 s, which
// the 75th frame of 1/60 s reaches.
TEST_F(DealTest, EndsOnTheSeventyFifthFrameWithInputOnAndEveryCardOnItsPlace) {
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(engine->dealing);
    EXPECT_FALSE(engine->inputEnabled);
    step(74);
    EXPECT_TRUE(engine->dealing);
    EXPECT_FALSE(engine->inputEnabled);
    step(1);
    EXPECT_FALSE(engine->dealing);
    EXPECT_TRUE(engine->inputEnabled);
    ASSERT_EQ(host.stopTimes, std::vector<bool>{false});
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), "pushDeck"), 1);

    const auto& deck = engine->table().deck;
    ASSERT_EQ(deck.size(), 52u);
    for (size_t i = 0; i < deck.size(); ++i) {
        const Card& c = deck[i];
        const auto* sprite = engine->cardSprite(int(i));
        EXPECT_EQ(sprite->cardId, c.cardId);
        EXPECT_NEAR(sprite->getPositionX(), c.portraitPosition.x, 1e-3) << i;
        EXPECT_NEAR(sprite->getPositionY(), c.portraitPosition.y, 1e-3) << i;
        EXPECT_FLOAT_EQ(sprite->getScaleX(), engine->portraitCardScale);
        EXPECT_FALSE(sprite->getChildByName("Back")->isVisible());
        EXPECT_EQ(c.back, 0);
    }
    // Seed 1: the deepest row of columns 1-8 as the plain shuffle gives it.
    const int expected[8][2] = {{6, 2}, {11, 2}, {2, 4}, {11, 4}, {5, 4}, {6, 4}, {4, 3}, {13, 1}};
    for (int col = 1; col <= 8; ++col) {
        auto it = std::find_if(deck.begin(), deck.end(), [&](const Card& c) { return c.column == col && c.row == 1; });
        ASSERT_NE(it, deck.end());
        EXPECT_EQ(it->typen, expected[col - 1][0]) << col;
        EXPECT_EQ(it->symbol, expected[col - 1][1]) << col;
    }
}

TEST_F(DealTest, SeventhCardOfColumnOneRestsSixRowStepsBelowThePlace) {
    for (const bool hd : {false, true}) {
        SCOPED_TRACE(hd);
        settings().setBool("isHD", hd);
        useAssetSet(hd ? "hd" : "sd");
        std::filesystem::remove(savePath());
        startDealt();
        const int seventh = top(1);
        ASSERT_EQ(engine->table().deck[seventh].row, 7);
        const float placeY = engine->pilePlace(1)->getPositionY();
        EXPECT_FLOAT_EQ(placeY - engine->table().deck[seventh].portraitPosition.y, hd ? 180.f : 54.f);
    }
}

TEST_F(DealTest, RelayoutDuringTheDealCompletesItAtOnce) {
    start();
    step(10);
    engine->updateRotationNew(1, 1);
    EXPECT_FALSE(engine->dealing);
    EXPECT_TRUE(engine->inputEnabled);
    for (int i = 0; i < 52; ++i) {
        const auto* sprite = engine->cardSprite(i);
        EXPECT_FALSE(sprite->getChildByName("Back")->isVisible());
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
    step(90);  // the stopped deal never reports its end again
    EXPECT_EQ(host.stopTimes, std::vector<bool>{false});
}

TEST_F(DealTest, FirstGameDealsTheFixedDealAndTheAcesGlowUntilTheFirstTouchOnACard) {
    settings().setString("FirstGameCheck", "");
    startDealt();
    EXPECT_EQ(settings().getString("FirstGameCheck"), "Magic");
    EXPECT_TRUE(engine->firstGame);
    EXPECT_TRUE(engine->dailyRound);
    // Card 0 of the first-game deal (9 of hearts) lies deepest in column 1.
    const Card& deepest = engine->table().deck[0];
    EXPECT_EQ(deepest.column, 1);
    EXPECT_EQ(deepest.typen, 9);
    EXPECT_EQ(deepest.symbol, 3);
    EXPECT_EQ(deepest.cardId, 1);

    int glowing = 0;
    for (auto* card : engine->deckSprites()) {
        if (auto* glow = card->getChildByName("FirstHint")) glowing += glow->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(glowing, 4);
    EXPECT_TRUE(settings().getBool("FirstHint"));

    touchBegin(touchOn(spritePos(top(2))));
    touchEnd(touchOn(spritePos(top(2))));
    for (auto* card : engine->deckSprites()) EXPECT_EQ(card->getChildByName("FirstHint"), nullptr);
    EXPECT_FALSE(settings().getBool("FirstHint"));
}

TEST_F(DealTest, DailyRoundWithoutASelectedDateFallsBackToAShuffledGame) {
    settings().setInt("dailyChallengeRunde", 2);
    settings().setInt("SettingSuits", 2);
    startDealt();
    EXPECT_FALSE(engine->dailyRound);
    EXPECT_EQ(settings().getInt("dailyChallengeRunde"), 0);
    EXPECT_EQ(settings().getInt("SettingSuits"), 2);
    EXPECT_EQ(engine->freeCellCount, 2);
    EXPECT_EQ(engine->table().deck.size(), 52u);
}

TEST_F(DealTest, DailyRoundDealsTheDayWithFourCellsAndKeepsThePlayersCount) {
    selectDailyDay("33");
    settings().setInt("SettingSuits", 2);
    startDealt();
    EXPECT_TRUE(engine->dailyRound);
    EXPECT_EQ(engine->freeCellCount, 4);
    EXPECT_EQ(settings().getInt("SettingSuits"), 2);
    EXPECT_EQ(settings().getInt("TmpSettingSuits"), 2);
    EXPECT_NE(engine->getChildByName("FreeCardStack4"), nullptr);
    // Day 33 is daily deal 1, which begins with the six of diamonds.
    const game::Card& deepest = engine->table().deck[0];
    EXPECT_EQ(deepest.typen, 6);
    EXPECT_EQ(deepest.symbol, 4);

    // Resumed, it asks for the day's deal again and still plays with four cells.
    start();
    EXPECT_FALSE(engine->dealing);
    EXPECT_EQ(engine->freeCellCount, 4);
    EXPECT_EQ(settings().getInt("SettingSuits"), 2);
    ASSERT_NE(engine->fixedDeal, nullptr);
}

// However a daily game goes on (replayed, resumed, or dealt again over a save file that
// fails validation), it plays with four cells and the player's own count stays stored.
TEST_F(DealTest, TheDailyChallengeNeverChangesThePlayersFreeCellCount) {
    struct Case {
        const char* name;
        std::function<void()> goOn;
    };
    const Case cases[] = {
        {"replayed unfinished, then resumed",
         [this] {
             dragTopCardTo(4, 13);
             ASSERT_EQ(engine->getUndoState(), 1);
             engine->replayGame();
             stepSeconds(1.5f);
             EXPECT_EQ(engine->freeCellCount, 4);
             ASSERT_NE(start(), nullptr);
             EXPECT_FALSE(engine->dealing);
         }},
        {"a save file that fails validation",
         [this] {
             std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << std::string(4992, '\x7f');
             ASSERT_NE(startDealt(), nullptr);
             EXPECT_TRUE(engine->dailyRound);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(savePath());
        selectDailyDay("33");
        settings().setInt("SettingSuits", 2);
        ASSERT_NE(startDealt(), nullptr);
        c.goOn();
        EXPECT_EQ(engine->freeCellCount, 4);
        EXPECT_NE(engine->getChildByName("FreeCardStack4"), nullptr);
        EXPECT_EQ(settings().getInt("SettingSuits"), 2);

        // The next game outside the daily challenge has the player's two cells.
        settings().setInt("dailyChallengeRunde", 0);
        std::filesystem::remove(savePath());
        ASSERT_NE(startDealt(), nullptr);
        EXPECT_EQ(engine->freeCellCount, 2);
        EXPECT_EQ(engine->getChildByName("FreeCardStack3"), nullptr);
    }
}

TEST_F(DealTest, CountsThePlayedGameByVariant) {
    struct Case {
        int suits, mode;
        const char* key;
    };
    for (const Case c : {Case{1, 1, "playedGamesOne"}, Case{2, 1, "playedGamesTwo"}, Case{4, 1, "playedGamesFour"},
                         Case{4, 2, "yukonPlayedGames"}}) {
        SCOPED_TRACE(c.key);
        settings().setInt("SettingSuits", c.suits);
        settings().setInt("GameMode", c.mode);
        std::filesystem::remove(savePath());
        const int before = settings().getInt(c.key);
        start();
        EXPECT_EQ(settings().getInt(c.key), before + 1);
        EXPECT_EQ(engine->currentGameMode, c.mode);
    }
    EXPECT_EQ(settings().getInt("playedGamesFour"), 1);  // the Easy game counts only as Easy
    EXPECT_EQ(settings().getInt("playedGames"), 4);
}

}  // namespace
}  // namespace playtest
