#pragma once
// The play layer on the headless engine: the generated card sheets, a private writable
// directory, a fixed seed and a main-scene double that records what the layer asks of it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Writer.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Touch.h"
#include "engine_base/TestFiles.h"
#include "game/GameEngine.h"

namespace playtest {

using engine::SettingsStore;
using game::GameEngine;

class RecordingHost : public game::PlayHost {
public:
    void makeAMove() override { ++moves; }
    void addPoints(int p) override { points += p; }
    void setStopTime(bool stopped) override { stopTimes.push_back(stopped); }
    bool getHideForGameEngine() override { return barShown; }
    void pushHide() override { ++hides; }
    void pushSettings() override { ++settings; }
    void pushSettingsFast() override { ++settingsFast; }
    void createSoundEffect(const char* name) override { sounds.emplace_back(name); }
    bool isTablet() override { return tablet; }
    game::VisibleBand landscapeBand() override { return band; }

    int moves = 0, points = 0, hides = 0, settings = 0, settingsFast = 0;
    bool barShown = true;
    bool tablet = false;
    game::VisibleBand band;
    std::vector<bool> stopTimes;
    std::vector<std::string> sounds;
};

class PlayFixture : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::shared().setWritablePath(dir.path());
        useAssetSet("sd");
        settings().setString("FirstGameCheck", "Magic");  // not the very first game
        settings().setInt("SettingSuits", 4);
        settings().setInt("SettingCardFace", 1);
        settings().setInt("SettingCardBack", 1);
        GameEngine::setHost(&host);
        GameEngine::setSeedSource([] { return 1L; });
    }

    void TearDown() override {
        if (engine) engine->removeFromParent();
        engine = nullptr;
        GameEngine::setHost(nullptr);
        GameEngine::setSeedSource(nullptr);
        EngineFixture::TearDown();
    }

    static SettingsStore& settings() { return SettingsStore::shared(); }

    static void useAssetSet(const char* set) {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::FileUtils::shared().setSearchPaths({set});
    }

    // The design size of the screen (and so of the layout) from now on.
    void designSize(float w, float h) { director().setDesignResolutionSize(w, h); }

    // A new play layer on the running scene, replacing the one before.
    GameEngine* start() {
        if (engine) engine->removeFromParent();
        engine = GameEngine::createLayer();
        if (engine) scene->addChild(engine);
        return engine;
    }

    // Starts a game and steps until the deal has ended.
    GameEngine* startDealt() {
        start();
        stepSeconds(1.5f);
        return engine;
    }

    // The save file, once the writer has made every change handed to it so far.
    std::string savePath() const {
        engine::Writer::shared().flush();
        return dir.path() + "kartendata.data";
    }
    // "UndoCounter", once the writer has committed every change handed to it so far.
    static int committedDepth() {
        engine::Writer::shared().flush();
        return settings().getInt("UndoCounter");
    }
    std::uintmax_t saveSize() const { return std::filesystem::file_size(savePath()); }

    // --- touches in design points, raw locations ----------------------------------------
    engine::Vec2 touchOn(const engine::Vec2& cardCentre) const {
        return {cardCentre.x, cardCentre.y - engine->hitRaise()};
    }
    void touchBegin(const engine::Vec2& at) { dispatcher().touchesBegan({{1, at}}); }
    void touchMove(const engine::Vec2& at) { dispatcher().touchesMoved({{1, at}}); }
    void touchEnd(const engine::Vec2& at) { dispatcher().touchesEnded({{1, at}}); }
    // Drags the top card of a column onto a pile place and lets it land.
    void dragTopCardTo(int column, int pile) {
        const int touched = top(column);
        const engine::Vec2 at = touchOn(spritePos(touched));
        const engine::Vec2 offset = engine->pilePlace(pile)->getPosition() - spritePos(touched);
        touchBegin(at);
        touchMove(at + offset);
        touchEnd(at + offset);
        step(10);
    }
    static engine::TouchDispatcher& dispatcher() { return director().getTouchDispatcher(); }

    // Deck index of the top card of a pile, or -1.
    int top(int pile) const { return engine->table().topIndex(pile); }
    engine::Vec2 spritePos(int deckIndex) const { return engine->cardSprite(deckIndex)->getPosition(); }

    testfiles::TempDir dir;
    RecordingHost host;
    GameEngine* engine = nullptr;  // retained by the scene
};

}  // namespace playtest
