// CPU time per frame of a table scene: 52 card sprites (each with a back and a shadow
// child) in one batch, plus 100 interface nodes (sprites of another sheet broken up by
// colour layers), drawn through the Director on the recording and on the GLES2 backend.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/GLES2Renderer.h"
#include "engine/renderer/HeadlessGLContext.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"

namespace {

using namespace engine;

// Writes shade into all four bytes of a pixel, alpha included: 200 gives (200, 200, 200, 200), a
// translucent grey that is valid as premultiplied data.
RefPtr<Texture2D> solidTexture(int width, int height, uint8_t shade) {
    RefPtr<Texture2D> texture(new Texture2D);
    texture->release();
    const std::vector<uint8_t> pixels(size_t(width) * height * 4, shade);
    texture->initWithData(pixels.data(), PixelFormat::RGBA8888, width, height, {float(width), float(height)});
    return texture;
}

Sprite* frameSprite(Texture2D* texture, const Rect& rect, const Vec2& position) {
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, rect));
    sprite->setPosition(position);
    return sprite;
}

// The table scene, running in the Director with the given renderer.
class TableScene {
public:
    // The Director is shared between benchmarks, so it is reset before the new renderer goes in.
    // It is handed only the renderer's address: the renderer must outlive this object.
    explicit TableScene(Renderer& renderer) {
        Director& director = Director::getInstance();
        director.reset();
        director.setRenderer(&renderer);
        director.getView().setFrameSize({320, 480});
        director.setDesignResolutionSize(320, 480);
        cards_ = solidTexture(512, 512, 200);
        ui_ = solidTexture(256, 256, 120);

        Scene* scene = Scene::create();
        batch_ = SpriteBatchNode::createWithTexture(cards_.get(), 29);
        for (int i = 0; i < 52; ++i) {
            // Eight cards to a row, on the sheet and on the table: card 51 is column 3, row 6, so
            // it takes the rect at (180, 420) and stands at (134, 360).
            Sprite* card = frameSprite(cards_.get(), {float(i % 8) * 60, float(i / 8) * 70, 60, 70},
                                       {20.f + float(i % 8) * 38, 60.f + float(i / 8) * 50});
            // Back and shadow are cut from cards_ too, because a batch node draws its children
            // with one texture. (30, 35) is the middle of a 60 x 70 card.
            Sprite* back = frameSprite(cards_.get(), {0, 440, 60, 70}, {30, 35});
            back->setVisible(i % 3 == 0);
            card->addChild(back);
            Sprite* shadow = frameSprite(cards_.get(), {60, 440, 64, 74}, {30, 35});
            shadow->setOpacity(25);
            card->addChild(shadow, -1);
            batch_->addChild(card, 1);
        }
        scene->addChild(batch_, -1);
        for (int i = 0; i < 100; ++i) {
            const Vec2 at(float(i % 10) * 32, 400.f + float(i / 10) * 8);
            // Sprites 0 to 3, a panel at 4, sprites 5 to 8, a panel at 9: 20 panels among 80
            // sprites, all at z 1, so a panel follows each run of four.
            if (i % 5 == 4) {
                LayerColor* panel = LayerColor::create({0, 0, 0, 128}, 30, 6);
                panel->setPosition(at);
                scene->addChild(panel, 1);
            } else {
                scene->addChild(frameSprite(ui_.get(), {float(i % 8) * 32, 0, 30, 30}, at), 1);
            }
        }
        director.runWithScene(scene);
    }
    // This body runs before the RefPtr members let go, so the scene is torn down while cards_ and
    // ui_ still hold the textures. The renderer pointer is cleared because the caller's renderer
    // is destroyed soon after.
    ~TableScene() {
        Director::getInstance().reset();
        Director::getInstance().setRenderer(nullptr);
        AutoreleasePool::shared().clear();
    }

    // One frame; like a move, it brings one card to the front first.
    void frame() {
        const auto& cards = batch_->getChildren();
        // The index wraps at the child count, which is 52 from the constructor and so not zero. It
        // is a position in the current list, not a fixed card.
        batch_->reorderChild(cards[next_++ % cards.size()], 1);
        Director::getInstance().mainLoop(1.f / 60.f);
    }

private:
    RefPtr<Texture2D> cards_;
    RefPtr<Texture2D> ui_;
    SpriteBatchNode* batch_ = nullptr;
    size_t next_ = 0;
};

void reportStats(benchmark::State& state, const Renderer& renderer) {
    const FrameStats stats = renderer.lastFrameStats();
    state.counters["draw_calls_per_frame"] = stats.drawCalls;
    state.counters["quads_per_frame"] = stats.quads;
}

void BM_TableFrameRecording(benchmark::State& state) {
    RecordingRenderer renderer;
    TableScene table(renderer);
    for (auto _ : state) table.frame();
    reportStats(state, renderer);
}
BENCHMARK(BM_TableFrameRecording);

void BM_TableFrameGLES2(benchmark::State& state) {
    std::string whyNot;
    std::unique_ptr<HeadlessGLContext> context = HeadlessGLContext::create(320, 480, &whyNot);
    if (!context) {
        state.SkipWithError(("no headless GLES2 context: " + whyNot).c_str());
        return;
    }
    {
        // The inner block ends the table first, then the renderer, and both before the context
        // they draw through.
        GLES2Renderer renderer;
        TableScene table(renderer);
        for (auto _ : state) table.frame();
        reportStats(state, renderer);
    }
}
BENCHMARK(BM_TableFrameGLES2);

}  // namespace

BENCHMARK_MAIN();
