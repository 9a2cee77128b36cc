// The main scene on the generated assets (FREECELL_ASSET_DIR): the CPU time of the frame in
// which each loading stage runs, and of one frame on the playing screen with its draw calls
// and quads. The application is launched as the first surface does, into a recording
// renderer.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/SurfaceInit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "scene/MenuController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class BenchViewBackend : public app::ViewBackend {
public:
    bool hasView() const override { return created; }
    void createView(int width, int height) override {
        auto& director = engine::Director::getInstance();
        director.getView().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        if (created) return;
        director.setRenderer(&renderer);
        created = true;
    }
    void reloadGraphics() override {}

    engine::RecordingRenderer renderer;
    bool created = false;
};

// A fresh shell over a private writable directory, launched for a 1080 x 1920 window.
class Launch {
public:
    Launch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fc-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        engine::FileUtils::shared().setWritablePath(dir_.string() + "/");
        reset();
        app::surfaceInit(view_, 1080, 1920);
    }
    ~Launch() {
        reset();
        engine::Director::getInstance().setRenderer(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    static scene::MenuController* menu() { return scene::MenuController::sharedInstance(); }
    static void frame() { engine::Director::getInstance().mainLoop(kFrame); }
    const engine::RecordingRenderer& renderer() const { return view_.renderer; }

private:
    static void reset() {
        app::destroyApplicationObject();
        engine::Director::getInstance().reset();
        engine::FrameQueue::shared().clear();
        engine::AutoreleasePool::shared().clear();
        engine::SettingsStore::shared().resetForTests();
    }

    std::filesystem::path dir_;
    BenchViewBackend view_;
};

// Which stage a frame ran: the progress sprites lit so far, 5 once loading has ended.
int stageReached(const scene::MenuController* m) { return m->loaded ? 5 : m->progressIndex; }

// Times the frame in which stage `stage` (1-4 the loading stages, 5 the end of loading) runs.
void BM_LoadingStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Launch launch;
        double seconds = 0;
        for (int frames = 0; frames < 600 && stageReached(Launch::menu()) < stage; ++frames) {
            const auto start = std::chrono::steady_clock::now();
            Launch::frame();
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LoadingStage)->DenseRange(1, 5)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of the playing screen after loading, the first deal lying on the table.
void BM_PlayingFrame(benchmark::State& state) {
    Launch launch;
    for (int i = 0; i < 240; ++i) Launch::frame();
    for (auto _ : state) Launch::frame();
    const engine::FrameStats stats = launch.renderer().lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
