#pragma once
// Play-layer tests on made-up positions: a position is written as the save file and the
// layer resumes it. A host double records the win flow and starts a win-animation double,
// which records the cards it was handed and ends when the test says.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "game/model/Snapshot.h"
#include "play/MadeUpPosition.h"
#include "play/PlayFixture.h"

namespace playtest {

// Ends as the real animation does: by closing the won game on the play layer.
class TestWinAnimation : public engine::Layer {
public:
    static TestWinAnimation* create() { return engine::initAutoreleased(new TestWinAnimation()); }
    void end() {
        if (GameEngine* layer = GameEngine::sharedInstance()) layer->GewonnenPopup();
    }
    std::size_t handed = 0;
};

class FinishHost : public RecordingHost {
public:
    bool startWinAnimation(GameEngine& layer, const std::vector<game::CardSprite*>& deck) override {
        TestWinAnimation* animation = TestWinAnimation::create();
        animation->setNamed(GameEngine::kWinAnimationName);
        layer.addChild(animation, GameEngine::kWinAnimationZ);
        animation->handed = deck.size();
        return true;
    }
    int getPoints() override { return points; }
    void saveToLeaderboard(int freeCells, bool easy) override {
        leaderboard.push_back({freeCells, easy, points});
    }
    void calculateTotalTrophies() override {
        ++trophies;
        dailyAtTrophies = engine::SettingsStore::shared().getInt("dailyChallengeRunde");
    }
    void gewonnen() override { ++wins; }

    struct Win {
        int freeCells;
        bool easy;
        int pointsThen;
    };
    std::vector<Win> leaderboard;
    int trophies = 0, wins = 0, dailyAtTrophies = -1;
};

// One card of a made-up position: rank, suit (1 clubs, 2 spades, 3 hearts, 4 diamonds), pile.
using winflow::Placed;

class FinishFixture : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        GameEngine::setHost(&finishHost);
    }

    static std::vector<Placed> allHomeBut(const std::vector<Placed>& out) { return winflow::allHomeBut(out); }

    // Writes the position as the save file (depth 0, four free cells) and resumes it.
    GameEngine* resume(const std::vector<Placed>& position) {
        if (!engine) start();  // the pile places of this layout
        const std::vector<game::Card> deck = winflow::layOut(position, engine->pilePlaces(), engine->rowStepPoints());
        engine->removeFromParent();
        engine = nullptr;
        winflow::writeSaveFile(savePath(), deck);
        settings().setInt("UndoCounter", 0);
        settings().setInt("TmpSettingSuits", 4);
        settings().setInt("TmpGameMode", 1);
        return start();
    }

    // Deck index of the card of that rank and suit.
    int indexOf(int rank, int suit) const { return winflow::indexOf(engine->table().deck, rank, suit); }

    // A tap on the card with tap-to-move on: the layer chooses the target.
    void tap(int rank, int suit) {
        settings().setBool("SettingTapToMove", true);
        const engine::Vec2 at = touchOn(spritePos(indexOf(rank, suit)));
        touchBegin(at);
        touchEnd(at);
    }

    // Frames stepped until the condition holds (at most `limit`), or -1.
    template <class Condition>
    int framesUntil(Condition done, int limit = 600) {
        for (int frames = 1; frames <= limit; ++frames) {
            step(1);
            if (done()) return frames;
        }
        return -1;
    }

    TestWinAnimation* winAnimation() const {
        return engine ? dynamic_cast<TestWinAnimation*>(engine->getChildByName(GameEngine::kWinAnimationName)) : nullptr;
    }
    bool saveFileExists() const { return std::ifstream(savePath()).good(); }
    int particles() const {
        int n = 0;
        for (engine::Node* child : engine->getChildren()) n += child->getNamed() == "Particle";
        return n;
    }

    FinishHost finishHost;
};

}  // namespace playtest
