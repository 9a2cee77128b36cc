// One frame of the automatic finish with all 52 cards sent home and the bursts of the cards
// already landed running: the play layer's actions, the particles' actions, visit and draw
// into the recording backend. Each iteration rebuilds the same moment of the finish (not
// timed) and times the one frame after it.
//
// Run from the build directory, or with FREECELL_ASSET_DIR set to the generated assets.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "game/GameEngine.h"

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

// A dealt game whose finish has just begun: every card is on its way home.
game::GameEngine* finishingLayer(Scene* scene) {
    game::GameEngine* layer = game::GameEngine::createLayer();
    if (!layer) return nullptr;
    scene->addChild(layer);
    for (int i = 0; i < 90; ++i) Director::getInstance().mainLoop(kFrame);  // the deal
    layer->finishCardDeck();
    for (int i = 0; i < kFramesIntoFinish; ++i) Director::getInstance().mainLoop(kFrame);
    return layer;
}

void BM_FinishFrame(benchmark::State& state) {
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "freecell-finish-bench";
    std::filesystem::create_directories(writable);
    if (!std::getenv("FREECELL_ASSET_DIR")) FileUtils::shared().setAssetRoot(std::filesystem::absolute("assets/out").string());
    FileUtils::shared().setWritablePath(writable.string());
    RecordingRenderer renderer;
    Director& director = Director::getInstance();
    std::size_t particles = 0;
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
        game::GameEngine* layer = finishingLayer(scene);
        if (!layer) {
            state.SkipWithError("the play layer cannot be created: are the assets there?");
            break;
        }
        particles = 0;
        for (Node* child : layer->getChildren()) particles += child->getNamed() == "Particle";
        state.ResumeTiming();

        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(renderer.lastFrameStats().quads);
    }
    state.counters["particles"] = static_cast<double>(particles);
    state.counters["quads"] = renderer.lastFrameStats().quads;
    resetEngine();
    director.setRenderer(nullptr);
    std::filesystem::remove_all(writable);
}

BENCHMARK(BM_FinishFrame)->Iterations(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
