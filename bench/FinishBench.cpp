// One frame of the automatic finish with all 52 cards sent home: the play layer's actions,
// the particles' actions, visit and draw into the recording backend. Two moments: the finish
// as it runs (about ten cards in the air and the bursts of the cards already landed), and the
// worst case of every card in the air at once. Each iteration rebuilds the same moment (not
// timed) and times the one frame after it.
//
// Run from the build directory, or with FREECELL_ASSET_DIR set to the generated assets.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "game/GameEngine.h"
#include "game/model/AutoFinish.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
// 1.6 s into the finish: about ten cards in the air, fifteen bursts running, the rest waiting.
constexpr int kFramesIntoFinish = 96;

void resetEngine() {
    SettingsStore::shared().resetForTests();
    Director::getInstance().reset();
    FrameQueue::shared().clear();
    AutoreleasePool::shared().clear();
}

int framesIn(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }

// A dealt game whose finish has run for kFramesIntoFinish frames.
game::GameEngine* finishingLayer(Scene* scene) {
    game::GameEngine* layer = game::GameEngine::createLayer();
    if (!layer) return nullptr;
    scene->addChild(layer);
    for (int i = 0; i < 90; ++i) Director::getInstance().mainLoop(kFrame);  // the deal
    layer->finishCardDeck();
    for (int i = 0; i < kFramesIntoFinish; ++i) Director::getInstance().mainLoop(kFrame);
    return layer;
}

// Every card halfway home. The finish sends the cards 0.02 s apart; here each card's
// actions are held back by the time between its departure and the last one's, so that all
// 52 leave within the same frame.
game::GameEngine* allCardsInFlightLayer(Scene* scene) {
    game::GameEngine* layer = game::GameEngine::createLayer();
    if (!layer) return nullptr;
    scene->addChild(layer);
    Director& director = Director::getInstance();
    for (int i = 0; i < 90; ++i) director.mainLoop(kFrame);  // the deal
    game::Table planned = layer->table();
    const std::vector<game::FinishStep> steps = game::planFinish(planned);
    layer->finishCardDeck();
    if (steps.empty()) return layer;

    ActionManager& actions = *director.getActionManager();
    std::vector<int> holdFrames;
    for (const game::FinishStep& step : steps) {
        actions.pauseTarget(layer->cardSprite(step.cardIndex));
        holdFrames.push_back(framesIn(steps.back().delay - step.delay));
    }
    for (int frame = 0; frame <= holdFrames.front(); ++frame) {
        for (size_t k = 0; k < steps.size(); ++k)
            if (holdFrames[k] == frame) actions.resumeTarget(layer->cardSprite(steps[k].cardIndex));
        director.mainLoop(kFrame);
    }
    // The last card has run holdFrames.front() + 1 frames; it leaves after its delay.
    const int toHalfway = framesIn(steps.back().delay + game::kFinishFlight / 2) - (holdFrames.front() + 1);
    for (int i = 0; i < toHalfway; ++i) director.mainLoop(kFrame);
    return layer;
}

std::vector<Vec2> cardPositions(const game::GameEngine& layer) {
    std::vector<Vec2> positions;
    for (const Node* card : layer.deckSprites()) positions.push_back(card->getPosition());
    return positions;
}

int cardsMovedSince(const game::GameEngine& layer, const std::vector<Vec2>& before) {
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) moved += layer.deckSprites()[i]->getPosition() != before[i];
    return moved;
}

using LayerMaker = std::function<game::GameEngine*(Scene*)>;

// Fails the run when fewer than cardsRequiredInFlight cards move in the timed frame.
void timeOneFinishFrame(benchmark::State& state, const LayerMaker& makeLayer, int cardsRequiredInFlight = 0) {
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "freecell-finish-bench";
    std::filesystem::create_directories(writable);
    if (!std::getenv("FREECELL_ASSET_DIR")) FileUtils::shared().setAssetRoot(std::filesystem::absolute("assets/out").string());
    FileUtils::shared().setWritablePath(writable.string());
    RecordingRenderer renderer;
    Director& director = Director::getInstance();
    std::size_t particles = 0;
    int inFlight = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetEngine();
        director.setRenderer(&renderer);
        director.getView().setFrameSize({640, 960});
        director.setDesignResolutionSize(320, 480);
        SpriteFrameCache::shared().removeSpriteFrames();
        FileUtils::shared().setSearchPaths({"sd"});
        SettingsStore::shared().setString("FirstGameCheck", "Magic");
        SettingsStore::shared().setInt("SettingSuits", 4);
        SettingsStore::shared().setInt("SettingCardFace", 1);
        Scene* scene = Scene::create();
        director.runWithScene(scene);
        director.mainLoop(kFrame);
        game::GameEngine* layer = makeLayer(scene);
        if (!layer) {
            state.SkipWithError("the play layer cannot be created: are the assets there?");
            break;
        }
        particles = 0;
        for (Node* child : layer->getChildren()) particles += child->getNamed() == "Particle";
        const std::vector<Vec2> before = cardPositions(*layer);
        state.ResumeTiming();

        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(renderer.lastFrameStats().quads);

        state.PauseTiming();
        inFlight = cardsMovedSince(*layer, before);
        state.ResumeTiming();
        if (inFlight < cardsRequiredInFlight) {
            state.SkipWithError("the timed frame does not have every card in flight");
            break;
        }
    }
    state.counters["cards_in_flight"] = inFlight;
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["quads"] = renderer.lastFrameStats().quads;
    resetEngine();
    director.setRenderer(nullptr);
    std::filesystem::remove_all(writable);
}

void BM_FinishFrame(benchmark::State& state) { timeOneFinishFrame(state, finishingLayer); }

void BM_FinishFrameAllCardsInFlight(benchmark::State& state) { timeOneFinishFrame(state, allCardsInFlightLayer, 52); }

BENCHMARK(BM_FinishFrame)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishFrameAllCardsInFlight)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
