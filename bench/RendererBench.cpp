// CPU time per frame of the GLES2 backend on a headless context: 52 card quads of one
// sheet, then 100 interface quads over three textures in runs of ten. On Mesa's software
// rasteriser most of the time is the rasteriser's own, not the backend's.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/renderer/Texture2D.h"

namespace {

using engine::Color4B;
using engine::DrawCommand;
using engine::RefPtr;
using engine::Texture2D;

RefPtr<Texture2D> solidTexture(int width, int height, Color4B color) {
    std::vector<Color4B> pixels(static_cast<size_t>(width) * height, color);
    RefPtr<Texture2D> texture(new Texture2D);
    // The RefPtr took a reference of its own, so this gives up the one from new and leaves the
    // RefPtr as sole owner; without it the texture would leak.
    texture->release();
    texture->initWithData(pixels.data(), engine::PixelFormat::RGBA8888, width, height,
                          {float(width), float(height)});
    return texture;
}

DrawCommand quadAt(float x, float y, float w, float h, Texture2D* texture) {
    const Color4B white;
    DrawCommand command;
    // v is 1 at the bottom corners and 0 at the top ones, so the first row of the pixel data lands
    // on the quad's upper edge.
    command.quad.bl = {{x, y}, 0.f, 1.f, white};
    command.quad.br = {{x + w, y}, 1.f, 1.f, white};
    command.quad.tl = {{x, y + h}, 0.f, 0.f, white};
    command.quad.tr = {{x + w, y + h}, 1.f, 0.f, white};
    command.texture = texture;
    command.blend = engine::BlendMode::Premultiplied;
    return command;
}

void BM_GLES2Frame152Quads(benchmark::State& state) {
    std::string whyNot;
    auto context = engine::HeadlessGLContext::create(800, 480, &whyNot);
    if (!context) {
        state.SkipWithError(("no headless GLES2 context: " + whyNot).c_str());
        return;
    }
    // Declared after the context, so the renderer and the textures below are destroyed while the
    // context still exists; GL objects can only be deleted through a live one.
    engine::GLES2Renderer renderer;
    RefPtr<Texture2D> cards = solidTexture(1024, 1024, {240, 240, 240, 255});
    RefPtr<Texture2D> interface[3] = {solidTexture(256, 256, {200, 0, 0, 255}),
                                      solidTexture(256, 256, {0, 200, 0, 255}),
                                      solidTexture(128, 128, {0, 0, 200, 255})};
    std::vector<DrawCommand> frame;
    for (int i = 0; i < 52; ++i) frame.push_back(quadAt(40.f + (i % 8) * 90.f, 40.f + (i / 8) * 25.f, 80, 110, cards.get()));
    // i / 10 changes the texture after ten quads: 0 to 9 use interface[0], 10 to 19 interface[1],
    // 30 to 39 interface[0] again. Twenty quads fill a row, so quad 99 sits at x 760, y 280.
    for (int i = 0; i < 100; ++i)
        frame.push_back(quadAt(float(i % 20) * 40.f, 440.f - float(i / 20) * 40.f, 36, 36, interface[(i / 10) % 3].get()));

    engine::FrameSetup setup;
    setup.viewportWidth = 800;
    setup.viewportHeight = 480;
    setup.designSize = {800, 480};
    for (auto _ : state) {
        renderer.beginFrame(setup);
        for (const DrawCommand& command : frame) renderer.submit(command);
        renderer.endFrame();
        // Waiting here, untimed, also keeps one frame's queued drawing from spilling into the next
        // iteration's timed part.
        state.PauseTiming();
        glFinish();  // the rasteriser's own work is not the backend's CPU time
        state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.lastFrameStats().drawCalls;
    state.counters["quads"] = renderer.lastFrameStats().quads;
}
BENCHMARK(BM_GLES2Frame152Quads)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
