/*
 * Draws small scenes with the GLES2 renderer and reads pixels back to check placement, tint,
 * blending, batching, texture formats and recovery from a lost context. Quads and samples are
 * given in design points with y up, 32 x 32 points on a 64 x 64 pixel frame, while the scissor
 * takes pixels. The colour handed to draw shows wherever no quad covers it, which is how the tests
 * tell that something was not drawn. The frame stats describe the last frame only, so they are
 * read before the next draw.
 */
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/log/AndroidLog.h"

namespace rendertest {
namespace {

using engine::Image;
using engine::PixelFormat;
using engine::RefPtr;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
const Rect kFullScreen{0, 0, 32, 32};

TEST_F(GLRenderTest, ColouredQuadLandsOnItsRectangleWithYUp) {
    draw({quad({0, 0, 16, 8}, kRed)}, kBlue);

    EXPECT_TRUE(colorNear(pixelAtPoint(1, 1), kRed));     // bottom-left corner of the design
    EXPECT_TRUE(colorNear(pixelAtPoint(15, 7), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(17, 4), kBlue));   // right of it
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 9), kBlue));    // above it
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 30), kBlue));
}

TEST_F(GLRenderTest, TexturedQuadShowsPixelBufferUprightAndTinted) {
    // Top row red, green; bottom row blue, white.
    RefPtr<Texture2D> texture = pixelTexture({kRed, kGreen, kBlue, kWhite}, 2, 2);
    draw({quad(kFullScreen, kWhite, texture.get())});
    // The samples are the centres of the four quarters. With y up, 24 lies in the upper half, so
    // the first row of the buffer has to appear there.
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 24), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 24), kGreen));
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 8), kBlue));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 8), kWhite));

    // White times red stays red, while green times red leaves nothing in any channel and comes out
    // black.
    draw({quad(kFullScreen, {255, 0, 0, 255}, texture.get())});  // tint multiplies
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 8), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 24), kBlack));
}

TEST_F(GLRenderTest, TextureSubRectangleShowsOnlyThatPart) {
    RefPtr<Texture2D> strip = pixelTexture({kRed, kGreen, kBlue, kWhite}, 4, 1);
    const struct {
        float u0, u1;
        Color4B expected;
    } cases[] = {{0.f, .25f, kRed}, {.25f, .5f, kGreen}, {.5f, .75f, kBlue}, {.75f, 1.f, kWhite}};
    for (const auto& c : cases) {
        // The green case starts at u 0.25 and is 0.25 wide, so one texel of four fills the screen.
        // The samples at 1 and 31 lie close to its borders, where a neighbour's colour would show
        // first.
        draw({quad(kFullScreen, kWhite, strip.get(), BlendMode::Straight, {c.u0, 0, c.u1 - c.u0, 1})});
        for (float x : {1.f, 16.f, 31.f}) EXPECT_TRUE(colorNear(pixelAtPoint(x, 16), c.expected)) << c.u0;
    }
}

TEST_F(GLRenderTest, HalfTransparentQuadBlendsByItsAlphaMode) {
    const Color4B straightRed{255, 0, 0, 128};
    const Color4B premultipliedRed{128, 0, 0, 128};
    RefPtr<Texture2D> straightTexture = pixelTexture({straightRed}, 1, 1);
    RefPtr<Texture2D> premultipliedTexture(new Texture2D);
    // The new object already holds one reference and the RefPtr adds its own; giving up the first
    // leaves the RefPtr as the only owner.
    premultipliedTexture->release();
    premultipliedTexture->initWithImage(Image(1, 1, {255, 0, 0, 128}));  // premultiplied at creation
    ASSERT_TRUE(premultipliedTexture->hasPremultipliedAlpha());
    ASSERT_FALSE(straightTexture->hasPremultipliedAlpha());

    // Alpha 128 is about 0.502: red gives 255 x 0.502 = 128 and the blue beneath keeps 255 x 0.498
    // = 127.
    const Color4B halfRedOverBlue{128, 0, 127, 255};
    // The last two rows tell the modes apart. Straight red taken as premultiplied is not scaled by
    // its alpha, so red stays 255 while blue still falls to 127; additive adds 128 of red and
    // leaves blue at 255.
    const struct {
        const char* name;
        DrawCommand command;
        Color4B expected;
    } cases[] = {
        {"straight colour", quad(kFullScreen, straightRed, nullptr, BlendMode::Straight), halfRedOverBlue},
        {"premultiplied colour", quad(kFullScreen, premultipliedRed, nullptr, BlendMode::Premultiplied),
         halfRedOverBlue},
        {"straight texture", quad(kFullScreen, kWhite, straightTexture.get(), BlendMode::Straight),
         halfRedOverBlue},
        {"premultiplied texture",
         quad(kFullScreen, kWhite, premultipliedTexture.get(), BlendMode::Premultiplied), halfRedOverBlue},
        {"straight colour taken as premultiplied",
         quad(kFullScreen, straightRed, nullptr, BlendMode::Premultiplied), {255, 0, 127, 255}},
        {"additive", quad(kFullScreen, straightRed, nullptr, BlendMode::Additive), {128, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        draw({c.command}, kBlue);
        EXPECT_TRUE(colorNear(pixelAtPoint(16, 16), c.expected)) << c.name;
    }
}

TEST_F(GLRenderTest, ScissorClipsTheQuadsSubmittedWhileItIsOn) {
    // The frame is driven by hand because the scissor has to change between two quads of the same
    // frame.
    renderer_->beginFrame(frame());
    renderer_->setScissor(true, 0, 0, 32, 64);  // left half, in pixels
    renderer_->submit(quad(kFullScreen, kWhite));
    renderer_->setScissor(false, 0, 0, 0, 0);
    renderer_->submit(quad({0, 0, 32, 4}, kRed));  // bottom strip, unclipped
    renderer_->endFrame();

    EXPECT_TRUE(colorNear(pixelAtPoint(8, 16), kWhite));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 16), kBlack));
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 2), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 2), kRed));
    // Both quads are untextured and blend alike, so they would share one call; the scissor change
    // has to end the batch, or the clip would apply to both or to neither.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
}

TEST_F(GLRenderTest, FiftyTwoQuadsOfOneTextureTakeOneDrawCall) {
    RefPtr<Texture2D> sheet = pixelTexture({kRed}, 1, 1);
    std::vector<DrawCommand> cards;
    // Thirteen columns of 2 points by four rows of 4: the last quad, i = 51, starts at (24, 12),
    // and the sample at (25, 15) falls inside it.
    for (int i = 0; i < 52; ++i) cards.push_back(quad({float(i % 13) * 2, float(i / 13) * 4, 2, 4}, kWhite, sheet.get()));
    draw(cards);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    EXPECT_EQ(renderer_->lastFrameStats().quads, 52);
    EXPECT_TRUE(colorNear(pixelAtPoint(25, 15), kRed));
}

TEST_F(GLRenderTest, BatchBeyondOneIndexBufferIsDrawnInPieces) {
    // One quad more than a single call takes, so the second call carries the red quad alone, and
    // its spot stays bare if the remainder is dropped or read from the wrong offset.
    const size_t count = engine::GLES2Renderer::kMaxQuadsPerDraw + 1;
    std::vector<DrawCommand> commands(count - 1, quad({0, 0, 1, 1}, kBlue));
    commands.push_back(quad({16, 16, 8, 8}, kRed));  // only the last quad covers this spot
    draw(commands);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 2);
    EXPECT_EQ(renderer_->lastFrameStats().quads, int(count));
    EXPECT_TRUE(colorNear(pixelAtPoint(20, 20), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(0.5f, 0.5f), kBlue));
}

// Each letter one quad: A and B two textures, p texture A premultiplied, c a coloured quad.
TEST_F(GLRenderTest, DrawCallsFollowChangesOfTextureShaderAndBlendInOrder) {
    RefPtr<Texture2D> a = pixelTexture({kRed}, 1, 1);
    RefPtr<Texture2D> b = pixelTexture({kGreen}, 1, 1);
    // The expected calls are the runs of equal letters. AAAABAAAA has three: joining the two A
    // runs would save a call but change which quad lies on top.
    const struct {
        std::string order;
        int drawCalls;
    } cases[] = {
        {"AAAAAAAA", 1}, {"AAAABBBB", 2}, {"AAAABAAAA", 3}, {"ABABAB", 6},
        {"AAcccAA", 3},  {"AApAA", 3},    {"ccc", 1},       {"", 0},
    };
    for (const auto& c : cases) {
        std::vector<DrawCommand> commands;
        for (char letter : c.order) {
            // The letters p and A share a texture, so in AApAA the blend mode alone splits the
            // batch.
            Texture2D* texture = letter == 'B' ? b.get() : letter == 'c' ? nullptr : a.get();
            commands.push_back(quad({0, 0, 4, 4}, kWhite, texture,
                                    letter == 'p' ? BlendMode::Premultiplied : BlendMode::Straight));
        }
        draw(commands);
        EXPECT_EQ(renderer_->lastFrameStats().drawCalls, c.drawCalls) << c.order;
        EXPECT_EQ(renderer_->lastFrameStats().quads, int(c.order.size())) << c.order;
    }
}

TEST_F(GLRenderTest, OversizedTextureIsScaledDownKeepingItsSizes) {
    // The cap must be set before the texture is made, since the texture is scaled as it goes up.
    renderer_->setMaxTextureSizeCap(16);
    std::vector<Color4B> pixels(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) pixels[y * 64 + x] = x < 32 ? kRed : kBlue;
    platform::LogCapture log;
    RefPtr<Texture2D> big = pixelTexture(pixels, 64, 32);

    EXPECT_TRUE(log.contains("exceeds the maximum size 16"));
    // The reported sizes stay those of the source, so whatever is laid out by them does not shrink
    // with the stored texels.
    EXPECT_EQ(big->pixelsWide(), 64);
    EXPECT_EQ(big->contentSize(), engine::Size(64, 32));
    draw({quad(kFullScreen, kWhite, big.get())});
    // Both samples keep away from the seam at x = 16, where scaling down may mix red and blue.
    EXPECT_TRUE(colorNear(pixelAtPoint(4, 16), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(28, 16), kBlue));
}

TEST_F(GLRenderTest, DefaultPixelFormatIsHonouredAtUpload) {
    const Image halfRed(1, 1, {255, 0, 0, 128});
    // The image is premultiplied to red 128, alpha 128. Four bits store 128 as 8, which reads back
    // as 8 x 17 = 136 and leaves 255 - 136 = 119 of the blue. Five bits store it as 16, read back
    // as 16 x 255 / 31 = 132, and without alpha none of the blue shows.
    const struct {
        PixelFormat format;
        Color4B expected;  // half red over blue, or opaque where the format has no alpha
        int tolerance;
    } cases[] = {
        {PixelFormat::RGBA8888, {128, 0, 127, 255}, 3},
        {PixelFormat::RGBA4444, {136, 0, 119, 255}, 10},
        {PixelFormat::RGB565, {132, 0, 0, 255}, 6},
    };
    for (const auto& c : cases) {
        Texture2D::setDefaultAlphaPixelFormat(c.format);
        RefPtr<Texture2D> texture(new Texture2D);
        texture->release();
        texture->initWithImage(halfRed);
        EXPECT_EQ(texture->pixelFormat(), c.format);
        draw({quad(kFullScreen, kWhite, texture.get(), BlendMode::Premultiplied)}, kBlue);
        EXPECT_TRUE(colorNear(pixelAtPoint(16, 16), c.expected, c.tolerance)) << int(c.format);
    }
}

TEST_F(GLRenderTest, PackedPixelBuffersUploadInTheirOwnFormat) {
    // Components run from the high bits down: 0x0f0f is green 15 and alpha 15 with red and blue 0,
    // and 0x001f fills just the five blue bits.
    const uint16_t rgba4444[] = {0xf00f, 0x0f0f};  // opaque red, opaque green
    const uint16_t rgb565[] = {0x001f, 0xffff};    // blue, white
    RefPtr<Texture2D> t4444(new Texture2D), t565(new Texture2D);
    t4444->release();
    t565->release();
    ASSERT_TRUE(t4444->initWithData(rgba4444, PixelFormat::RGBA4444, 2, 1, {2, 1}));
    ASSERT_TRUE(t565->initWithData(rgb565, PixelFormat::RGB565, 2, 1, {2, 1}));
    t4444->setAliasTexParameters();
    t565->setAliasTexParameters();
    draw({quad({0, 16, 32, 16}, kWhite, t4444.get()), quad({0, 0, 32, 16}, kWhite, t565.get())});
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 24), kRed));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 24), kGreen));
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 8), kBlue));
    EXPECT_TRUE(colorNear(pixelAtPoint(24, 8), kWhite));
}

TEST_F(GLRenderTest, SurfaceLossThenReloadDrawsTheSamePixels) {
    ScratchFile file(".png");
    ASSERT_TRUE(Image(2, 1, {255, 255, 0, 255, 0, 255, 255, 255}).savePng(file.path()));
    Texture2D* fromFile = engine::TextureCache::shared().addImage(file.path());
    ASSERT_NE(fromFile, nullptr);
    fromFile->setAliasTexParameters();
    // This texture has no file to be read again, so after the loss it can only come from pixels
    // kept in memory, unlike the one above.
    RefPtr<Texture2D> fromPixels = pixelTexture({kRed, kGreen, kBlue, kWhite}, 2, 2);
    const std::vector<DrawCommand> scene = {quad({0, 16, 32, 16}, kWhite, fromFile),
                                            quad({0, 0, 32, 16}, kWhite, fromPixels.get()),
                                            quad({12, 12, 8, 8}, {0, 0, 0, 128})};
    draw(scene);
    const std::vector<uint8_t> before = context_->readPixels();
    EXPECT_TRUE(colorNear(pixelAtPoint(8, 24), {255, 255, 0, 255}));

    // The order matters. The old GL names die with the context, so the renderer drops them; a new
    // context has to exist before its objects can be made again; the textures come last because
    // uploading needs both.
    context_->destroy();
    renderer_->invalidateGLObjects();
    ASSERT_TRUE(context_->recreate());
    ASSERT_TRUE(renderer_->recreateGLObjects());
    engine::TextureCache::shared().reloadAllTextures();
    draw(scene);

    EXPECT_EQ(context_->readPixels(), before);
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 3);
}

TEST_F(GLRenderTest, TextureThatCannotBeRebuiltIsSkippedAndLoggedOnce) {
    ScratchFile file(".png");
    ASSERT_TRUE(Image(1, 1, {0, 255, 0, 255}).savePng(file.path()));
    Texture2D* lost = engine::TextureCache::shared().addImage(file.path());
    ASSERT_NE(lost, nullptr);
    // With its file gone, the texture has no source for the reload below.
    std::filesystem::remove(file.path());

    platform::LogCapture log;
    context_->destroy();
    renderer_->invalidateGLObjects();
    ASSERT_TRUE(context_->recreate());
    ASSERT_TRUE(renderer_->recreateGLObjects());
    engine::TextureCache::shared().reloadAllTextures();
    const std::vector<DrawCommand> scene = {quad(kFullScreen, kWhite, lost), quad({0, 0, 8, 8}, kRed)};
    draw(scene, kBlue);
    // The second frame matters for the log: a message written on every frame would be counted
    // twice.
    draw(scene, kBlue);

    EXPECT_TRUE(colorNear(pixelAtPoint(16, 16), kBlue));
    EXPECT_TRUE(colorNear(pixelAtPoint(4, 4), kRed));
    // The skipped quad costs no draw call; only the red one is counted.
    EXPECT_EQ(renderer_->lastFrameStats().drawCalls, 1);
    int failures = 0;
    for (const auto& line : log.lines()) failures += line.message.find("draws nothing") != std::string::npos;
    EXPECT_EQ(failures, 1);
}


// A file texture that goes up in bands of rows across frames draws the pixels of one uploaded
// whole, on a real context, also when a lost surface interrupts the bands.
TEST_F(GLRenderTest, TextureUploadedInBandsDrawsTheSamePixelsAsOneUploadedWhole) {
    std::vector<uint8_t> rows;  // 8 x 8, each row its own colour
    // Row 0 starts as (0, 255, 0) and row 7 as (210, 45, 0), so a band uploaded at the wrong
    // height changes the picture.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows.insert(rows.end(), {uint8_t(30 * y), uint8_t(255 - 30 * y), uint8_t(x * 20), 255});
    ScratchFile file(".png");
    ASSERT_TRUE(Image(8, 8, rows).savePng(file.path()));
    RefPtr<Texture2D> whole(new Texture2D);
    whole->release();
    ASSERT_TRUE(whole->initWithFile(file.path()));
    whole->setAliasTexParameters();
    draw({quad(kFullScreen, kWhite, whole.get())});
    const std::vector<uint8_t> expected = context_->readPixels();
    EXPECT_TRUE(colorNear(pixelAtPoint(2, 30), {0, 255, 0, 255}));  // top row
    whole = nullptr;

    for (const bool interrupted : {false, true}) {
        SCOPED_TRACE(interrupted ? "surface lost after the first band" : "bands in a row");
        engine::TextureCache::shared().removeAllTextures();
        // The cache is shared, so background loading is switched on for this one image and off
        // again at once.
        engine::TextureCache::shared().setLoadInBackground(true);
        Texture2D* banded = engine::TextureCache::shared().addImage(file.path());
        engine::TextureCache::shared().setLoadInBackground(false);
        ASSERT_NE(banded, nullptr);
        banded->setAliasTexParameters();
        // Two rows of 8 pixels at 4 bytes are 64 bytes, a quarter of the texture. The loop below
        // spins until the background load has delivered the pixels and the first band has gone up.
        const size_t twoRows = 2 * 8 * 4;
        while (engine::TextureCache::shared().uploadLoaded(twoRows) == 0) std::this_thread::yield();
        ASSERT_TRUE(banded->uploadingInBands());
        if (interrupted) {
            // Unlike in the tests above, reloadAllTextures is not called: the upload under way has
            // to start over by itself.
            context_->destroy();
            renderer_->invalidateGLObjects();
            ASSERT_TRUE(context_->recreate());
            ASSERT_TRUE(renderer_->recreateGLObjects());
        }
        int frames = 1;
        for (; engine::TextureCache::shared().loading(); ++frames) {
            draw({quad(kFullScreen, kWhite, banded)}, kBlue);
            EXPECT_TRUE(colorNear(pixelAtPoint(16, 16), kBlue)) << "a partial texture draws nothing";
            engine::TextureCache::shared().uploadLoaded(twoRows);
        }
        // The first band went up before the loop, so three more make 4 frames. After a loss that
        // band is gone and all four are sent again: 1 + 4 = 5.
        EXPECT_EQ(frames, interrupted ? 5 : 4);
        draw({quad(kFullScreen, kWhite, banded)});
        EXPECT_EQ(context_->readPixels(), expected);
    }
}

}  // namespace
}  // namespace rendertest
