// The main scene on the generated assets (FREECELL_ASSET_DIR, else assets/out of the directory
// it runs in), launched cold as the first
// surface does: a real GLES2 context (Mesa's headless one; a recording renderer where there is
// none), the texture and sprite-frame caches emptied before every launch. Figures are the
// main thread's CPU time: the launch up to its first frame, the frame in which each loading
// stage runs, the worst frame from launch to the end of loading, and one frame on the playing
// screen. The GL context itself is made before the clock starts: the activity makes it before
// the library's first call. The second argument chooses where images decode: 0 on the frame loop, 1 on the
// loader thread (as the host and the activity run).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SurfaceInit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/renderer/ImageLoader.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "scene/MenuController.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// The context is made before the launch, as the activity makes it before the library's first
// call; the launch makes the renderer over it.
class BenchViewBackend : public app::ViewBackend {
public:
    BenchViewBackend(int width, int height) : context(engine::HeadlessGLContext::create(width, height)) {}
    bool hasView() const override { return created; }
    void createView(int width, int height) override {
        auto& director = engine::Director::getInstance();
        director.getView().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        if (created) return;
        if (context) {
            gl = std::make_unique<engine::GLES2Renderer>();
            director.setRenderer(gl.get());
        } else {
            director.setRenderer(&recording);
        }
        created = true;
    }
    void reloadGraphics() override {}
    ~BenchViewBackend() override {
        engine::TextureCache::shared().removeAllTextures();
        gl.reset();
        context.reset();
    }
    const engine::Renderer& renderer() const {
        return gl ? static_cast<const engine::Renderer&>(*gl) : recording;
    }

    std::unique_ptr<engine::HeadlessGLContext> context;
    std::unique_ptr<engine::GLES2Renderer> gl;
    engine::RecordingRenderer recording;
    bool created = false;
};

// CPU time of the calling thread, in seconds.
double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A fresh shell over a private writable directory, launched cold for a 1080 x 1920 window.
class Launch {
public:
    explicit Launch(bool loaderThread) : view_(kWidth, kHeight) {
        std::string pattern = (std::filesystem::temp_directory_path() / "fc-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        engine::FileUtils::shared().setWritablePath(dir_.string() + "/");
        if (!std::getenv("FREECELL_ASSET_DIR"))
            engine::FileUtils::shared().setAssetRoot(std::filesystem::absolute("assets/out").string());
        reset();
        engine::TextureCache::shared().setLoadInBackground(loaderThread);
        const double start = threadSeconds();
        app::surfaceInit(view_, kWidth, kHeight);
        frame();
        firstFrameSeconds = threadSeconds() - start;
    }
    ~Launch() {
        reset();
        engine::Director::getInstance().setRenderer(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    double firstFrameSeconds = 0;

    static scene::MenuController* menu() { return scene::MenuController::sharedInstance(); }
    // False (and the benchmark stops with an error) when the game did not start: a launch
    // without its assets would time almost nothing.
    static bool started(benchmark::State& state) {
        if (menu()) return true;
        state.SkipWithError("the game did not start: are the assets generated?");
        return false;
    }
    static void frame() { engine::Director::getInstance().mainLoop(kFrame); }
    const engine::Renderer& renderer() const { return view_.renderer(); }

private:
    static void reset() {
        app::destroyApplicationObject();
        engine::Director::getInstance().reset();
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
        engine::FrameQueue::shared().clear();
        engine::AutoreleasePool::shared().clear();
        engine::SettingsStore::shared().resetForTests();
    }

    std::filesystem::path dir_;
    BenchViewBackend view_;
};

// Which stage a frame ran: the progress sprites lit so far, 5 once loading has ended.
int stageReached(const scene::MenuController* m) { return m->loaded ? 5 : m->progressIndex; }

// Cold launch: surfaceInit and the first frame.
void BM_ColdLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Launch launch(state.range(0) != 0);
        if (!Launch::started(state)) break;
        state.SetIterationTime(launch.firstFrameSeconds);
    }
}
BENCHMARK(BM_ColdLaunchToFirstFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Times the frame in which stage `stage` (1-4 the loading stages, 5 the end of loading) runs.
void BM_LoadingStage(benchmark::State& state) {
    const int stage = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Launch launch(state.range(1) != 0);
        if (!Launch::started(state)) break;
        double seconds = 0;
        for (int frames = 0; frames < 600 && stageReached(Launch::menu()) < stage; ++frames) {
            const double start = threadSeconds();
            Launch::frame();
            seconds = threadSeconds() - start;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_LoadingStage)->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The worst frame from the first one to the dealt table with every texture uploaded (the
// overlay gone, 1.5 s after the end of loading).
void BM_WorstLoadingFrame(benchmark::State& state) {
    for (auto _ : state) {
        Launch launch(state.range(0) != 0);
        if (!Launch::started(state)) break;
        double worst = launch.firstFrameSeconds;
        for (int frames = 0; frames < 6000 && (!Launch::menu()->layoutReady || engine::TextureCache::shared().loading());
             ++frames) {
            const double start = threadSeconds();
            Launch::frame();
            worst = std::max(worst, threadSeconds() - start);
        }
        state.SetIterationTime(worst);
    }
}
BENCHMARK(BM_WorstLoadingFrame)->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// One frame of the playing screen after loading, the first deal lying on the table.
void BM_PlayingFrame(benchmark::State& state) {
    Launch launch(true);
    if (!Launch::started(state)) return;
    for (int i = 0; i < 240; ++i) Launch::frame();
    engine::TextureCache::shared().finishLoading();
    Launch::frame();
    for (auto _ : state) Launch::frame();
    const engine::FrameStats stats = launch.renderer().lastFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["quads"] = stats.quads;
}
BENCHMARK(BM_PlayingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
