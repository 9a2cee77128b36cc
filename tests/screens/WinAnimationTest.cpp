// The card show after a win on the play layer's real cards, stepped in whole frames: which
// show runs, when it ends, where the cards settle, the tap that ends it early, and the cancel
// that gives the cards back to the play layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/nodes/SpriteBatchNode.h"
#include "platform/libc/Rand48.h"
#include "play/FinishFixture.h"
#include "screens/WinAnimation.h"

namespace screenstest {
namespace {

using playtest::GameEngine;
using screens::WinAnimation;

constexpr int C = 1;
constexpr float W = 320.f, H = 480.f;  // the engine fixture's design size; HD factor 1

// The real show, choosing the number the test asks for (after the real draw and store
// mark), counting its end and the frame of it.
class CountingAnimation : public WinAnimation {
public:
    static CountingAnimation* create() { return engine::initAutoreleased(new CountingAnimation()); }
    void randomAnimationWonCallFunc() override {
        ++ends;
        endFrame = *frameClock;
        WinAnimation::randomAnimationWonCallFunc();
    }
    int chooseAnimation() override {
        const int chosen = WinAnimation::chooseAnimation();
        return forced > 0 ? forced : chosen;
    }
    inline static int forced = 0;
    inline static const int* frameClock = nullptr;
    int ends = 0;
    int endFrame = -1;
};

// Starts the show the way the main scene's host does.
class ShowHost : public playtest::FinishHost {
public:
    bool startWinAnimation(GameEngine& layer, const std::vector<game::CardSprite*>& deck) override {
        WinAnimation* animation = WinAnimation::createLayer();
        if (!animation) return false;
        animation->setNamed(GameEngine::kWinAnimationName);
        layer.addChild(animation, GameEngine::kWinAnimationZ);
        startFrame = *frames;
        animation->getCards(deck);
        return true;
    }
    const int* frames = nullptr;
    int startFrame = -1;
};

class WinAnimationTest : public playtest::FinishFixture {
protected:
    void SetUp() override {
        FinishFixture::SetUp();
        showHost.frames = &frame;
        CountingAnimation::frameClock = &frame;
        GameEngine::setHost(&showHost);
        WinAnimation::Factory::install([] { return CountingAnimation::create(); });
    }
    void TearDown() override {
        WinAnimation::Factory::install(nullptr);
        CountingAnimation::forced = 0;
        FinishFixture::TearDown();
    }

    void stepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            step(1);
            ++frame;
        }
    }
    // Frames since the show started.
    int showFrames() const { return frame - showHost.startFrame; }
    void stepToShowSecond(float seconds) {
        stepFrames(std::max(0, static_cast<int>(std::lround(seconds * 60.f)) - showFrames()));
    }

    // Wins a one-king position; the show has started when this returns.
    CountingAnimation* win(int forced, long seed = 1) {
        CountingAnimation::forced = forced;
        if (!resume(allHomeBut({{13, C, 1}}))) return nullptr;
        platform::globalRand48().seed(seed);
        tap(13, C);
        for (int i = 0; i < 300 && !show(); ++i) stepFrames(1);
        return show();
    }
    CountingAnimation* show() const {
        return engine ? dynamic_cast<CountingAnimation*>(engine->getChildByName(GameEngine::kWinAnimationName))
                      : nullptr;
    }
    std::vector<game::CardSprite*> cards() const { return engine->deckSprites(); }
    int cardsAt(engine::Vec2 p) const {
        const auto deck = cards();
        return static_cast<int>(std::count_if(deck.begin(), deck.end(), [&](const game::CardSprite* c) {
            return std::abs(c->getPositionX() - p.x) < 0.01f && std::abs(c->getPositionY() - p.y) < 0.01f;
        }));
    }
    int visibleCards() const {
        const auto deck = cards();
        return static_cast<int>(std::count_if(deck.begin(), deck.end(), [](auto* c) { return c->isVisible(); }));
    }
    int batchCards() const {
        const auto deck = cards();
        return static_cast<int>(std::count_if(deck.begin(), deck.end(), [this](const game::CardSprite* c) {
            return c->getParent() == engine->getCardBatch();
        }));
    }

    int frame = 0;
    ShowHost showHost;
};

TEST_F(WinAnimationTest, TheFirstWinEverShowsTheCascadeAndMarksTheStore) {
    settings().setString("FirstAnimationCheck", "");
    CountingAnimation* animation = win(0);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->animation(), 3);
    EXPECT_EQ(settings().getString("FirstAnimationCheck"), "Magic");
    EXPECT_EQ(animation->winCards.size(), 52u);
}

TEST_F(WinAnimationTest, LaterWinsChooseFromAllThirteen) {
    settings().setString("FirstAnimationCheck", "Magic");
    std::map<int, int> seen;
    for (int round = 0; round < 60; ++round) {
        CountingAnimation* animation = win(0, round);
        ASSERT_NE(animation, nullptr);
        ++seen[animation->animation()];
        engine->removeFromParent();
        engine = nullptr;
    }
    EXPECT_EQ(seen.size(), 13u) << "every show is reachable";
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 13);
    EXPECT_EQ(settings().getString("FirstAnimationCheck"), "Magic");
}

// Per show: where the cards have settled at a moment its timing gives, and its end.
class EachShow : public WinAnimationTest, public ::testing::WithParamInterface<int> {
public:
    void expectSettled(int number);
};

float cardHeight(const game::CardSprite* c) { return c->getBoundingBox().size.height; }

void EachShow::expectSettled(int number) {
    const auto deck = cards();
    const engine::Vec2 mid(W / 2, H / 2);
    switch (number) {
        case 1: {
            // The drawn height of every card before it turned.
            const float c = deck.front()->getContentSize().height * std::abs(deck.front()->getScaleY());
            const float a = W / 2 - 1.25f * c, b = H / 2 - 1.25f * c;
            EXPECT_EQ(cardsAt({W / 2 - a, H / 2 + b}), 11);
            EXPECT_EQ(cardsAt({W / 2 + a, H / 2 + b}), 11);
            EXPECT_EQ(cardsAt({W / 2 + a, H / 2 - b}), 11);
            EXPECT_EQ(cardsAt({W / 2 - a, H / 2 - b}), 11);
            EXPECT_EQ(cardsAt(mid), 8);
            break;
        }
        case 2: case 4: case 5: EXPECT_EQ(cardsAt(mid), 52); break;
        case 3: case 6: {
            const float w = deck.front()->getBoundingBox().size.width, c = cardHeight(deck.front());
            const float y = H - 0.75f * c;
            for (float dx : {-1.5f * w - 15.f, -0.5f * w - 5.f, 0.5f * w + 5.f, 1.5f * w + 15.f})
                EXPECT_EQ(cardsAt({W / 2 + dx, y}), 13) << dx;
            break;
        }
        case 7: case 8: case 9: case 10: {
            const int outline[] = {34, 24, 36, 46};
            EXPECT_EQ(visibleCards(), outline[number - 7]) << "the outline stands, the fallers wait hidden";
            break;
        }
        case 11: EXPECT_EQ(cardsAt({W / 2, 140.f}), 52); break;
        case 12: {
            int left = 0, right = 0;
            for (auto* c : deck) {
                left += std::abs(c->getPositionX() - 50.f) < 0.01f;
                right += std::abs(c->getPositionX() - (W - 50.f)) < 0.01f;
            }
            EXPECT_EQ(left, 13);
            EXPECT_EQ(right, 13);
            EXPECT_EQ(cardsAt(mid), 26);
            break;
        }
        case 13: {
            std::vector<int> counts;
            for (engine::Node* node : show()->getChildren())
                if (!node->getChildren().empty() && node->getLocalZOrder() == 1) counts.push_back(static_cast<int>(node->getChildren().size()));
            EXPECT_EQ(counts, (std::vector<int>{21, 21, 10}));
            EXPECT_EQ(batchCards(), 0) << "the cards left the play layer's batch";
            break;
        }
    }
}

// Seconds after the start at which the cards have settled, before anything moves them on.
float settleTime(int number) {
    switch (number) {
        case 1: return 12.5f;   // the last pinwheel card arrives at 1 + 0.22 * 51 + 0.1
        case 2: return 3.7f;    // all gathered at 3.65, the first leaves at 4.4
        case 3: case 6: return 6.3f;
        case 4: return 6.25f;   // gathered at 6.2, the first ScaleBy starts at 6.42
        case 5: return 6.25f;
        case 7: return 3.6f;    // heart: 34 * 0.1 + 0.1, fallers shown from 4.5
        case 8: return 2.6f;
        case 9: return 3.8f;
        case 10: return 4.8f;
        case 11: return 8.f;    // fan open at 7.0, the wave starts at 8.5
        case 12: return 2.02f;  // stacks placed, the middle half gathered at 2.0
        default: return 0.f;
    }
}

const float kEnds[] = {14.94f, 16.7f, 1000.f, 19.02f, 8.3f, 1000.f, 1000.f, 1000.f, 1000.f, 1000.f, 1000.f, 1000.f, 1000.f};

TEST_P(EachShow, SettlesItsCardsAndEndsOnceAtItsTime) {
    const int number = GetParam();
    settings().setString("FirstAnimationCheck", "Magic");
    CountingAnimation* animation = win(number);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->animation(), number);
    const engine::RefPtr<CountingAnimation> kept(animation);
    stepToShowSecond(settleTime(number));
    expectSettled(number);

    director().setRenderer(nullptr);  // the long wait needs no drawing
    const float end = kEnds[number - 1];
    const int dueFrame = static_cast<int>(std::ceil(end * 60.f - 0.01f));
    stepFrames(dueFrame - 1 - showFrames());
    EXPECT_EQ(animation->ends, 0) << "not before " << end << " s";
    EXPECT_EQ(showHost.wins, 0);
    stepFrames(2);
    EXPECT_EQ(animation->ends, 1) << "by one frame after " << end << " s";
    EXPECT_EQ(showHost.wins, 1) << "the won game closes into the win popup";
    stepFrames(120);
    EXPECT_EQ(animation->ends, 1);
    EXPECT_EQ(showHost.wins, 1);
}

INSTANTIATE_TEST_SUITE_P(Shows, EachShow, ::testing::Range(1, 14),
                         [](const auto& info) { return "Show" + std::to_string(info.param); });

// After the heart's outline stands, every faller shows once its first fall begins; the card
// that would close the outline never does.
TEST_F(WinAnimationTest, SuitShapeFallersAppearAndTheClosingCardStaysHidden) {
    settings().setString("FirstAnimationCheck", "Magic");
    ASSERT_NE(win(7), nullptr);
    stepToShowSecond(30.f);
    EXPECT_EQ(visibleCards(), 51);
}

TEST_F(WinAnimationTest, TrailsStartWithTheLastCardAndStayBounded) {
    settings().setString("FirstAnimationCheck", "Magic");
    CountingAnimation* animation = win(6);
    ASSERT_NE(animation, nullptr);
    stepToShowSecond(6.1f);
    EXPECT_TRUE(animation->getChildren().empty()) << "no trail before the last card has landed";
    stepToShowSecond(7.f);
    EXPECT_FALSE(animation->getChildren().empty());
    director().setRenderer(nullptr);
    stepToShowSecond(60.f);
    EXPECT_LE(animation->getChildren().size(), 15u * 60u + 1u) << "each image goes after 15 s";
    for (engine::Node* image : animation->getChildren()) {
        EXPECT_GE(image->getPositionY(), 0.f);
    }
}

// A tap after the win closes the won game once, at once; the show keeps running under it.
TEST_F(WinAnimationTest, ATapEndsItIntoTheWinPopupOnce) {
    settings().setString("FirstAnimationCheck", "Magic");
    CountingAnimation* animation = win(1);
    ASSERT_NE(animation, nullptr);
    stepFrames(30);
    touchBegin({100.f, 200.f});
    touchEnd({100.f, 200.f});
    EXPECT_EQ(showHost.wins, 1);
    const engine::Vec2 before = cards().front()->getPosition();
    stepToShowSecond(15.f);
    EXPECT_EQ(animation->ends, 1) << "the show still ends on time";
    EXPECT_EQ(showHost.wins, 1) << "its end changes nothing more";
    EXPECT_NE(cards().front()->getPosition(), before) << "the cards kept moving";
}

// Replay cancels the show: every card back in the batch, nothing of the show left running.
class CancelShow : public WinAnimationTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelShow, ReplayLeavesFiftyTwoCardsInTheBatch) {
    settings().setString("FirstAnimationCheck", "Magic");
    CountingAnimation* animation = win(GetParam());
    ASSERT_NE(animation, nullptr);
    const engine::RefPtr<CountingAnimation> kept(animation);
    const std::vector<engine::RefPtr<game::CardSprite>> oldCards = animation->winCards;
    engine::SpriteBatchNode* batch = engine->getCardBatch();
    stepToShowSecond(14.f);
    animation->cancel();
    EXPECT_EQ(animation->getParent(), nullptr);
    for (const auto& card : oldCards) EXPECT_EQ(card->getParent(), batch);
    EXPECT_EQ(batch->getChildren().size(), 52u);

    stepToShowSecond(20.f);
    EXPECT_EQ(animation->ends, 0) << "a cancelled show never ends into the popup";
    engine->replayGame();
    stepFrames(120);
    EXPECT_EQ(engine->getCardBatch()->getChildren().size(), 52u);
    EXPECT_EQ(show(), nullptr);
}

TEST_P(CancelShow, ReplayDuringTheShowCancelsIt) {
    settings().setString("FirstAnimationCheck", "Magic");
    CountingAnimation* animation = win(GetParam());
    ASSERT_NE(animation, nullptr);
    const engine::RefPtr<CountingAnimation> kept(animation);
    const std::vector<engine::RefPtr<game::CardSprite>> oldCards = animation->winCards;
    stepToShowSecond(14.f);
    engine->replayGame();
    EXPECT_EQ(show(), nullptr);
    EXPECT_EQ(animation->getNumberOfRunningActions(), 0u);
    for (const auto& card : oldCards) EXPECT_EQ(card->getNumberOfRunningActions(), 0u);
    stepFrames(60 * 20);
    EXPECT_EQ(animation->ends, 0);
    EXPECT_EQ(showHost.wins, 0);
    EXPECT_EQ(engine->getCardBatch()->getChildren().size(), 52u);
}

INSTANTIATE_TEST_SUITE_P(Shows, CancelShow, ::testing::Values(1, 3, 13),
                         [](const auto& info) { return "Show" + std::to_string(info.param); });

}  // namespace
}  // namespace screenstest
