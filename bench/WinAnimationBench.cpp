// One frame of the heaviest win animation, the bouncing cascade (3, plain trails, and 6,
// turning trails), 60 s into the show: about 15 s of trail images alive, each with its
// removal pending, plus the play layer; actions, the bounce timer, visit and draw into the
// recording backend. The show is built once; each iteration times the next frame.
//
// Run from the build directory, or with FREECELL_ASSET_DIR set to the generated assets.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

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
#include "platform/libc/Rand48.h"
#include "screens/WinAnimation.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;
constexpr int kFramesIntoShow = 60 * 60;

void resetEngine() {
    SettingsStore::shared().resetForTests();
    Director::getInstance().reset();
    FrameQueue::shared().clear();
    AutoreleasePool::shared().clear();
}

// A seed with which a later win draws `animation` (the shuffle's 51 draws, then the choice).
long seedFor(int animation) {
    for (long seed = 1;; ++seed) {
        platform::Rand48 r(seed);
        for (int i = 0; i < 51; ++i) r.next();
        if (r.next() % screens::WinAnimation::kAnimationCount + 1 == animation) return seed;
    }
}

void BM_CascadeFrameAfterAMinute(benchmark::State& state) {
    const int animation = static_cast<int>(state.range(0));
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "freecell-winanimation-bench";
    std::filesystem::create_directories(writable);
    if (!std::getenv("FREECELL_ASSET_DIR")) FileUtils::shared().setAssetRoot(std::filesystem::absolute("assets/out").string());
    FileUtils::shared().setWritablePath(writable.string());
    RecordingRenderer renderer;
    Director& director = Director::getInstance();
    resetEngine();
    director.setRenderer(&renderer);
    director.getView().setFrameSize({640, 960});
    director.setDesignResolutionSize(320, 480);
    SpriteFrameCache::shared().removeSpriteFrames();
    FileUtils::shared().setSearchPaths({"sd"});
    SettingsStore& store = SettingsStore::shared();
    store.setString("FirstGameCheck", "Magic");
    store.setString("FirstAnimationCheck", "Magic");
    store.setInt("SettingSuits", 4);
    store.setInt("SettingCardFace", 1);
    store.setInt("SettingCardBack", 1);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    game::GameEngine* layer = game::GameEngine::createLayer();
    if (!layer) {
        state.SkipWithError("the play layer cannot be created: are the assets there?");
        return;
    }
    scene->addChild(layer);
    for (int i = 0; i < 90; ++i) director.mainLoop(kFrame);  // the deal
    screens::WinAnimation* show = screens::WinAnimation::createLayer();
    layer->addChild(show, game::GameEngine::kWinAnimationZ);
    platform::globalRand48().seed(seedFor(animation));
    show->getCards(layer->deckSprites());
    if (show->animation() != animation) {
        state.SkipWithError("the seed did not choose the animation");
        return;
    }
    for (int i = 0; i < kFramesIntoShow; ++i) director.mainLoop(kFrame);

    for (auto _ : state) {
        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(renderer.lastFrameStats().quads);
    }
    state.counters["trails"] = static_cast<double>(show->getChildren().size());
    state.counters["quads"] = renderer.lastFrameStats().quads;
    resetEngine();
    director.setRenderer(nullptr);
    std::filesystem::remove_all(writable);
}

BENCHMARK(BM_CascadeFrameAfterAMinute)->Arg(3)->Arg(6)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
