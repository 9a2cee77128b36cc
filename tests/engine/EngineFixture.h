#pragma once
// Shared fixture of the engine tests: a Director drawing into a RecordingRenderer at a
// fixed design size, a running scene, and a clock stepped in whole frames of 1/60 s.

#include <gtest/gtest.h>

#include "engine/base/FrameQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace engine::test {

inline constexpr float kFrame = 1.f / 60.f;

class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDesignWidth = 320.f;
    static constexpr float kDesignHeight = 480.f;
    static constexpr float kFrameWidth = 640.f;   // window pixels: 2x the design size
    static constexpr float kFrameHeight = 960.f;

    void SetUp() override {
        resetEngine();
        director().setRenderer(&renderer);
        director().getView().setFrameSize({kFrameWidth, kFrameHeight});
        director().setDesignResolutionSize(kDesignWidth, kDesignHeight);
        scene = Scene::create();
        director().runWithScene(scene);
    }

    void TearDown() override {
        resetEngine();
        director().setRenderer(nullptr);
    }

    static Director& director() { return Director::getInstance(); }

    // Runs whole frames of 1/60 s.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoop(kFrame);
    }
    // Runs frames until at least `seconds` have passed (rounded to whole frames).
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

    RecordingRenderer renderer;
    Scene* scene = nullptr;  // the running scene, retained by the Director

private:
    static void resetEngine() {
        SettingsStore::shared().resetForTests();  // frames commit to memory, never to disk
        Director::getInstance().reset();
        FrameQueue::shared().clear();
        AutoreleasePool::shared().clear();
    }
};

}  // namespace engine::test
