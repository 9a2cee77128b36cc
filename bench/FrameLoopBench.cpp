// One frame of the engine loop over a scene of 500 nodes, each running a repeating move or
// rotation: actions, scheduler, visit and draw into the recording backend. The reported
// time per iteration is the time per frame.

#include <benchmark/benchmark.h>

#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/SettingsStore.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.f / 60.f;

ActionInterval* loopFor(int i) {
    if (i % 2 == 0) {
        return Sequence::create(MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.5f, {-40, 0}));
    }
    return RotateBy::create(1.f, 360.f);
}

// 500 coloured quads: 25 parents of 20 children, so the visit recurses and sorts.
void buildScene(Scene* scene, int nodes) {
    constexpr int kPerParent = 20;
    Node* parent = nullptr;
    for (int i = 0; i < nodes; ++i) {
        if (i % kPerParent == 0) {
            parent = Node::create();
            scene->addChild(parent, i % 3);
        }
        LayerColor* quad = LayerColor::create({200, 100, 50, 255}, 12, 18);
        quad->setPosition(static_cast<float>(i % 20) * 16.f, static_cast<float>(i / 20) * 19.f);
        parent->addChild(quad, i % 4);
        quad->runAction(RepeatForever::create(loopFor(i)));
    }
}

void BM_FrameLoop(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    Director& director = Director::getInstance();
    SettingsStore::shared().resetForTests();
    director.reset();
    RecordingRenderer renderer;
    director.setRenderer(&renderer);
    director.getView().setFrameSize({640, 960});
    director.setDesignResolutionSize(320, 480);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    buildScene(scene, nodes);
    director.mainLoop(kFrame);

    for (auto _ : state) {
        director.mainLoop(kFrame);
        benchmark::DoNotOptimize(renderer.lastFrameStats().quads);
    }
    state.counters["quads"] = renderer.lastFrameStats().quads;
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;

    director.reset();
    director.setRenderer(nullptr);
    FrameQueue::shared().clear();
    AutoreleasePool::shared().clear();
}

BENCHMARK(BM_FrameLoop)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
