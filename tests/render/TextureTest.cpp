// Texture sizes, sources and the device protocol without a GPU: a fake backend records
// what would be uploaded and deleted.

#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <thread>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/log/AndroidLog.h"

namespace rendertest {
namespace {

using engine::Image;
using engine::PixelFormat;
using engine::RefPtr;
using engine::Size;
using engine::TextureCache;
using engine::TextureUpload;

// Stands in for the device. Handles count up from 1 and are not reused within one backend, `live`
// holds the ones not yet deleted, and `contents` keeps the last pixels of each handle even after
// its deletion. Whole uploads are recorded in `uploads`; banded ones show only in `contents` and
// `bytesUploaded`.
class FakeBackend : public engine::TextureBackend {
public:
    // What one createTexture call was given, copied so that it can still be compared after the
    // texture has changed or gone.
    struct Upload {
        std::vector<uint8_t> pixels;
        PixelFormat format;
        bool antialias;
    };

    unsigned createTexture(const TextureUpload& upload) override {
        // 0 is the answer for a failed upload, and it uses up no handle and records nothing.
        if (failUploads) return 0;
        uploads.push_back({upload.image.pixels(), upload.format, upload.antialias});
        live.insert(++lastHandle);
        contents[lastHandle] = upload.image.pixels();
        // Counts the image's own bytes, four a pixel, whatever packed format the upload asks for.
        bytesUploaded += upload.image.pixels().size();
        return lastHandle;
    }
    // Bands only when `bands` is on; the texture's contents are kept per handle.
    unsigned createEmptyTexture(const TextureUpload& upload) override {
        if (!bands) return 0;
        live.insert(++lastHandle);
        // The storage starts zeroed and adds nothing to bytesUploaded, so only rows that really
        // arrive are counted and a missing band shows up as zeros.
        contents[lastHandle].assign(upload.image.pixels().size(), 0);
        return lastHandle;
    }
    bool fillTextureRows(unsigned handle, const TextureUpload& upload, int firstRow, int rowCount) override {
        // Refusing before anything is copied keeps failed bands out of bytesUploaded; a deleted or
        // foreign handle is refused as well.
        if (failBands || !live.count(handle)) return false;
        // The upload carries the whole image, so source and destination share one offset. For a 4
        // pixel wide sheet a row is 16 bytes, and firstRow 2 with rowCount 2 copies bytes 32 to
        // 63.
        const size_t row = static_cast<size_t>(upload.image.width()) * 4;
        std::copy_n(upload.image.pixels().begin() + firstRow * row, rowCount * row,
                    contents[handle].begin() + firstRow * row);
        bytesUploaded += rowCount * row;
        return true;
    }
    void deleteTexture(unsigned handle) override {
        // erase answers 0 for a handle of another backend and for a second deletion of the same
        // one, so both fail the running test.
        EXPECT_EQ(live.erase(handle), 1u) << "deleted a handle it never made: " << handle;
    }
    void setTextureFilter(unsigned handle, bool antialias) override { filters[handle] = antialias; }

    // Affects whole uploads only; bands have their own two switches below.
    bool failUploads = false;
    bool bands = false;
    bool failBands = false;
    // Sum over whole uploads and bands; uploadUntilLoaded compares its growth with what the cache
    // reports.
    size_t bytesUploaded = 0;
    std::map<unsigned, std::vector<uint8_t>> contents;
    unsigned lastHandle = 0;
    std::vector<Upload> uploads;
    std::set<unsigned> live;
    // Filled only by setTextureFilter; the filter a texture is created with is in its Upload
    // record.
    std::map<unsigned, bool> filters;
};

// The RefPtr takes its own reference, so the one that came with `new` is given back. The returned
// pointer is then the sole owner, and resetting it destroys the texture.
RefPtr<Texture2D> newTexture() {
    RefPtr<Texture2D> texture(new Texture2D);
    texture->release();
    return texture;
}

// The backend, the cache and the default pixel format are shared by the whole process, so each
// test has to leave them as it found them. No backend is installed until a test calls install().
class TextureTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Goes first, while the backend is still there to receive the deletions. The backend
        // pointer must be cleared before backend_ is destroyed with the fixture.
        TextureCache::shared().removeAllTextures();
        Texture2D::setBackend(nullptr);
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
    }
    // Calling it again with the same backend counts as a new device: textures drop their handles
    // and upload afresh. Some tests below rely on that.
    void install() { Texture2D::setBackend(&backend_); }

    FakeBackend backend_;
};

TEST_F(TextureTest, SizesAndFlagsAreKnownWithoutADevice) {
    ScratchFile file(".png");
    ASSERT_TRUE(Image(3, 2, std::vector<uint8_t>(3 * 2 * 4, 128)).savePng(file.path()));
    RefPtr<Texture2D> fromFile = newTexture();
    ASSERT_TRUE(fromFile->initWithFile(file.path()));
    EXPECT_EQ(fromFile->pixelsWide(), 3);
    EXPECT_EQ(fromFile->pixelsHigh(), 2);
    EXPECT_EQ(fromFile->contentSize(), Size(3, 2));
    EXPECT_TRUE(fromFile->hasPremultipliedAlpha());
    EXPECT_EQ(fromFile->filePath(), file.path());

    // 4 x 2 pixels at 16 bits each, hence eight values. The content size given below, 2 x 1, is
    // independent of the pixel size.
    const uint16_t packed[8] = {};
    RefPtr<Texture2D> fromData = newTexture();
    ASSERT_TRUE(fromData->initWithData(packed, PixelFormat::RGB565, 4, 2, {2, 1}));
    EXPECT_EQ(fromData->pixelsWide(), 4);
    EXPECT_EQ(fromData->contentSize(), Size(2, 1));
    EXPECT_EQ(fromData->pixelFormat(), PixelFormat::RGB565);
    EXPECT_FALSE(fromData->hasPremultipliedAlpha());
    EXPECT_TRUE(fromData->filePath().empty());
    // With no backend there is nothing to upload to, and 0 says so.
    EXPECT_EQ(fromData->deviceHandle(), 0u);
}

TEST_F(TextureTest, BadSourcesAreRefusedWithALogLine) {
    // The file starts with the PNG signature, so it has to be refused for what follows it. The
    // braces around the stream close it before any case reads the file.
    ScratchFile corrupt(".png");
    { std::ofstream(corrupt.path()) << "\x89PNG\r\n\x1a\n garbage"; }
    // Room for a single pixel only, so sizes must be checked before pixels are copied: a width of
    // kMaxSide + 1 would read far past this array.
    const uint8_t pixel[4] = {};
    const struct {
        const char* name;
        std::function<bool(Texture2D&)> init;
    } cases[] = {
        {"null pixels", [](Texture2D& t) { return t.initWithData(nullptr, PixelFormat::RGBA8888, 1, 1, {1, 1}); }},
        {"zero width", [&](Texture2D& t) { return t.initWithData(pixel, PixelFormat::RGBA8888, 0, 1, {1, 1}); }},
        {"negative height", [&](Texture2D& t) { return t.initWithData(pixel, PixelFormat::RGBA8888, 1, -4, {1, 1}); }},
        {"wider than any device", [&](Texture2D& t) {
             return t.initWithData(pixel, PixelFormat::RGBA8888, Image::kMaxSide + 1, 1, {1, 1});
         }},
        {"missing file", [](Texture2D& t) { return t.initWithFile("/nonexistent/cards.png"); }},
        {"corrupt file", [&](Texture2D& t) { return t.initWithFile(corrupt.path()); }},
        {"empty image", [](Texture2D& t) { return t.initWithImage(Image()); }},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a line logged by an earlier case cannot satisfy the check.
        platform::LogCapture log;
        RefPtr<Texture2D> fresh = newTexture();
        EXPECT_FALSE(c.init(*fresh)) << c.name;
        EXPECT_FALSE(fresh->valid()) << c.name;
        EXPECT_FALSE(log.lines().empty()) << c.name;

        RefPtr<Texture2D> used = newTexture();  // a failed re-init keeps the last good texture
        // 5 x 5 differs from the 1 x 1 that the cases pass, so a failed init that overwrote the
        // size would be noticed.
        ASSERT_TRUE(used->initWithData(pixel, PixelFormat::RGBA8888, 1, 1, {5, 5}));
        EXPECT_FALSE(c.init(*used)) << c.name;
        EXPECT_EQ(used->contentSize(), Size(5, 5)) << c.name;
    }
}

TEST_F(TextureTest, UploadsEagerlyWithABackendAndLazilyOnceOneIsInstalled) {
    const uint8_t red[4] = {255, 0, 0, 255};
    RefPtr<Texture2D> early = newTexture();
    early->initWithData(red, PixelFormat::RGBA8888, 1, 1, {1, 1});
    EXPECT_TRUE(backend_.uploads.empty());

    install();
    RefPtr<Texture2D> late = newTexture();
    late->initWithData(red, PixelFormat::RGBA8888, 1, 1, {1, 1});
    EXPECT_EQ(backend_.uploads.size(), 1u);  // made with a backend present: at once
    // `late` took handle 1 when it was initialised, so `early` gets 2 although it was made first.
    // Asking again must not upload again, which the count of two uploads below confirms.
    EXPECT_EQ(early->deviceHandle(), 2u);    // made before: at first use
    EXPECT_EQ(early->deviceHandle(), 2u);
    EXPECT_EQ(backend_.uploads.size(), 2u);

    late.reset();
    early.reset();
    EXPECT_TRUE(backend_.live.empty());  // released textures delete their device objects
}

TEST_F(TextureTest, PixelBufferIsCopiedSoTheCallerMayReuseIt) {
    install();
    std::vector<uint8_t> buffer = {1, 2, 3, 4};
    RefPtr<Texture2D> texture = newTexture();
    texture->initWithData(buffer.data(), PixelFormat::RGBA8888, 1, 1, {1, 1});
    // Overwrites the caller's buffer before the reload; the second upload can show 1, 2, 3, 4 only
    // if the texture kept its own copy.
    buffer.assign(4, 0);
    ASSERT_TRUE(texture->reload());
    ASSERT_EQ(backend_.uploads.size(), 2u);
    EXPECT_EQ(backend_.uploads[1].pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST_F(TextureTest, NewBackendForgetsOldHandlesWithoutDeletingThem) {
    install();
    const uint8_t pixel[4] = {};
    RefPtr<Texture2D> texture = newTexture();
    texture->initWithData(pixel, PixelFormat::RGBA8888, 1, 1, {1, 1});
    ASSERT_EQ(texture->deviceHandle(), 1u);

    FakeBackend next;
    Texture2D::setBackend(&next);  // the old context is gone: its names mean nothing now
    // Both backends start counting at 1, so the equal number proves nothing by itself; the upload
    // recorded by `next` shows that the handle is a new one.
    EXPECT_EQ(texture->deviceHandle(), 1u);
    EXPECT_EQ(next.uploads.size(), 1u);
    EXPECT_EQ(backend_.live.size(), 1u);  // never deleted through the new backend
    texture.reset();
    EXPECT_TRUE(next.live.empty());
    // `next` is a local and is gone before TearDown runs, so the shared pointer to it is cleared
    // here.
    Texture2D::setBackend(nullptr);
}

TEST_F(TextureTest, FileTextureReloadReadsTheFileAgain) {
    ScratchFile file(".png");
    ASSERT_TRUE(Image(1, 1, {10, 20, 30, 255}).savePng(file.path()));
    install();
    RefPtr<Texture2D> texture = newTexture();
    ASSERT_TRUE(texture->initWithFile(file.path()));
    // Same path and same size with other pixels: the reload has to go back to the file, not to
    // pixels kept from the first load.
    ASSERT_TRUE(Image(1, 1, {40, 50, 60, 255}).savePng(file.path()));
    ASSERT_TRUE(texture->reload());
    ASSERT_EQ(backend_.uploads.size(), 2u);
    EXPECT_EQ(backend_.uploads[0].pixels, (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(backend_.uploads[1].pixels, (std::vector<uint8_t>{40, 50, 60, 255}));

    // Now 2 x 2, while the texture was made 1 x 1. The refused reload leaves the old size in
    // place.
    ASSERT_TRUE(Image(2, 2, std::vector<uint8_t>(16, 0)).savePng(file.path()));
    platform::LogCapture log;
    EXPECT_FALSE(texture->reload());  // a file of another size would break every layout
    EXPECT_TRUE(log.contains("not reloaded"));
    EXPECT_EQ(texture->pixelsWide(), 1);
}

TEST_F(TextureTest, FailedUploadIsLoggedOnceAndRetriedWithTheNextBackend) {
    install();
    backend_.failUploads = true;
    const uint8_t pixel[4] = {};
    // Starts before the init, because with a backend installed the init itself already tries the
    // upload. That attempt and the two handle queries together may log one line.
    platform::LogCapture log;
    RefPtr<Texture2D> texture = newTexture();
    texture->initWithData(pixel, PixelFormat::RGBA8888, 1, 1, {1, 1});
    EXPECT_EQ(texture->deviceHandle(), 0u);
    EXPECT_EQ(texture->deviceHandle(), 0u);
    EXPECT_EQ(log.lines().size(), 1u);

    backend_.failUploads = false;
    // Clearing failUploads is not enough, since the texture remembers the failure; setting the
    // backend again is what lets it retry.
    install();
    EXPECT_NE(texture->deviceHandle(), 0u);
}

TEST_F(TextureTest, FormatAndFilterSettingsReachTheUpload) {
    Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA4444);
    install();
    RefPtr<Texture2D> texture = newTexture();
    // Set before there is any device texture, so the choice has to be remembered until the upload.
    texture->setAliasTexParameters();
    texture->initWithImage(Image(1, 1, {200, 100, 50, 128}));
    ASSERT_EQ(backend_.uploads.size(), 1u);
    EXPECT_EQ(backend_.uploads[0].format, PixelFormat::RGBA4444);
    EXPECT_FALSE(backend_.uploads[0].antialias);
    // Each colour is scaled by alpha 128/255: 200 becomes 100, 100 becomes 50 and 50 becomes 25.
    // The bytes stay eight bits a channel even though the format asked for is RGBA4444.
    EXPECT_EQ(backend_.uploads[0].pixels, (std::vector<uint8_t>{100, 50, 25, 128}));  // premultiplied

    texture->setAntiAliasTexParameters();
    // at() throws if no filter call arrived for this handle, so passing means that the change
    // reached the existing device texture.
    EXPECT_TRUE(backend_.filters.at(texture->deviceHandle()));
}

TEST_F(TextureTest, CacheSharesOneTexturePerPath) {
    ScratchFile file(".png");
    ASSERT_TRUE(Image(2, 2, std::vector<uint8_t>(16, 255)).savePng(file.path()));
    TextureCache& cache = TextureCache::shared();
    Texture2D* first = cache.addImage(file.path());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage(file.path()), first);
    EXPECT_EQ(cache.textureForKey(file.path()), first);
    EXPECT_EQ(cache.size(), 1u);

    platform::LogCapture log;
    EXPECT_EQ(cache.addImage("/nonexistent/back.png"), nullptr);
    EXPECT_TRUE(log.contains("cannot load \"/nonexistent/back.png\""));
    // A failed load leaves no entry behind under its path.
    EXPECT_EQ(cache.textureForKey("/nonexistent/back.png"), nullptr);

    cache.removeTextureForKey(file.path());
    EXPECT_EQ(cache.textureForKey(file.path()), nullptr);
}

TEST_F(TextureTest, RemoveUnusedKeepsTexturesSomeoneStillHolds) {
    ScratchFile a(".png"), b(".png");
    ASSERT_TRUE(Image(1, 1, {1, 1, 1, 255}).savePng(a.path()));
    ASSERT_TRUE(Image(1, 1, {2, 2, 2, 255}).savePng(b.path()));
    TextureCache& cache = TextureCache::shared();
    // `held` is a reference beside the cache's own, while the second file's texture is referenced
    // by the cache alone. That difference decides which one removeUnusedTextures drops.
    RefPtr<Texture2D> held = cache.addImage(a.path());
    cache.addImage(b.path());
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.textureForKey(a.path()), held.get());
    EXPECT_EQ(cache.textureForKey(b.path()), nullptr);

    cache.removeTexture(held.get());
    EXPECT_EQ(cache.size(), 0u);
    // The cache has given up its reference and the one in `held` remains, so removal does not
    // destroy a texture still in use.
    EXPECT_EQ(held->getReferenceCount(), 1u);
}

TEST_F(TextureTest, ReloadAllRebuildsCachedAndPixelMadeTextures) {
    ScratchFile file(".png");
    ASSERT_TRUE(Image(1, 1, {9, 9, 9, 255}).savePng(file.path()));
    install();
    Texture2D* cached = TextureCache::shared().addImage(file.path());
    const uint8_t pixel[4] = {7, 7, 7, 255};
    RefPtr<Texture2D> madeFromPixels = newTexture();
    madeFromPixels->initWithData(pixel, PixelFormat::RGBA8888, 1, 1, {1, 1});

    FakeBackend next;
    Texture2D::setBackend(&next);
    // Reaches textures outside the cache too: `madeFromPixels` never had a path. The checks below
    // also fix the order, cached textures first.
    TextureCache::shared().reloadAllTextures();
    ASSERT_EQ(next.uploads.size(), 2u);
    EXPECT_EQ(next.uploads[0].pixels, (std::vector<uint8_t>{9, 9, 9, 255}));
    EXPECT_EQ(next.uploads[1].pixels, (std::vector<uint8_t>{7, 7, 7, 255}));
    EXPECT_NE(cached->deviceHandle(), 0u);
    // Both textures now have handles from the local `next`, so they are released while it still
    // exists, and the shared pointer is cleared last.
    TextureCache::shared().removeAllTextures();
    madeFromPixels.reset();
    Texture2D::setBackend(nullptr);
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// Background loading: the cache answers with a texture of the file's size at once, decoding
// runs on the loader thread, and only the frame loop's bounded uploads give textures pixels.
class BackgroundLoadingTest : public TextureTest {
protected:
    void SetUp() override { TextureCache::shared().setLoadInBackground(true); }
    void TearDown() override {
        // The switch lives in the shared cache and would otherwise carry over into tests that
        // expect addImage to load at once.
        TextureCache::shared().setLoadInBackground(false);
        TextureTest::TearDown();
    }
};

// An opaque image whose every row holds its own value, so a band in the wrong place shows.
Image rowsImage(int width, int height) {
    std::vector<uint8_t> pixels;
    // Red is 7 times the row, 0 to 49 over eight rows, and green is the column. Alpha 255 means
    // premultiplying leaves the bytes unchanged, so uploads can be compared directly with this
    // image.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.insert(pixels.end(), {uint8_t(y * 7), uint8_t(x), 9, 255});
    return Image(width, height, std::move(pixels));
}

// Runs the frame loop's uploads with the budget until nothing is loading, calling afterEach
// after each call; the bytes of each call that uploaded any.
std::vector<size_t> uploadUntilLoaded(size_t budget, FakeBackend& backend,
                                      const std::function<void()>& afterEach = [] {}) {
    std::vector<size_t> calls;
    // The limit turns a loader that never finishes into a failed check after the loop instead of a
    // hang.
    for (int spins = 0; TextureCache::shared().loading() && spins < 1000000; ++spins) {
        const size_t before = backend.bytesUploaded;
        const size_t said = TextureCache::shared().uploadLoaded(budget);
        EXPECT_EQ(said, backend.bytesUploaded - before) << "the bytes it answers are the bytes it uploaded";
        // Calls that uploaded nothing are left out of the result; yielding gives the loader thread
        // time to decode.
        if (said) calls.push_back(said);
        else std::this_thread::yield();
        // Runs after empty calls too, so callers see the states between uploads.
        afterEach();
    }
    EXPECT_FALSE(TextureCache::shared().loading());
    return calls;
}

TEST_F(BackgroundLoadingTest, TexturesGetTheirPixelsOnlyThroughUploadsWithinEachFramesBudget) {
    // A 4 x 8 sheet of 128 bytes beside two small files; the budget is 32 bytes (two rows).
    ScratchFile big(".png"), small(".png"), tiny(".png");
    const Image sheet = rowsImage(4, 8);
    ASSERT_TRUE(sheet.savePng(big.path()));
    ASSERT_TRUE(rowsImage(2, 2).savePng(small.path()));
    ASSERT_TRUE(Image(1, 1, {200, 100, 50, 128}).savePng(tiny.path()));
    const struct {
        const char* name;
        bool bands;       // the backend can take bands
        bool failBands;   // ... but every band fails
        // The most bytes expected from any one uploadLoaded call. An image that cannot be split
        // goes up in one piece even if that exceeds the budget: 128 bytes against 32.
        size_t largestCall;
    } cases[] = {
        {"bands", true, false, 32},
        {"backend without bands: the sheet goes up whole", false, false, 128},
        {"failing bands: the sheet goes up whole", true, true, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the cache would answer with the previous case's finished textures and
        // nothing would be loaded.
        TextureCache::shared().removeAllTextures();
        backend_.bands = c.bands;
        backend_.failBands = c.failBands;
        install();
        platform::LogCapture log;
        Texture2D* first = TextureCache::shared().addImage(big.path());
        Texture2D* second = TextureCache::shared().addImage(small.path());
        Texture2D* third = TextureCache::shared().addImage(tiny.path());
        ASSERT_TRUE(first && second && third);
        EXPECT_EQ(first->pixelsWide(), 4);  // from the header, before any pixel is decoded
        EXPECT_EQ(first->pixelsHigh(), 8);
        EXPECT_EQ(first->deviceHandle(), 0u);  // draws nothing yet, and decodes nothing itself

        // Until its last band is in, the sheet draws nothing.
        std::vector<unsigned> handlesWhileLoading;
        // Handles are collected only while the sheet is partly uploaded. They must exist in the
        // banded case, or the check that they are all 0 would pass without testing anything.
        const std::vector<size_t> calls = uploadUntilLoaded(32, backend_, [&] {
            if (first->uploadingInBands()) handlesWhileLoading.push_back(first->deviceHandle());
        });
        EXPECT_EQ(!handlesWhileLoading.empty(), c.bands && !c.failBands) << "the sheet went up in bands";
        for (const unsigned handle : handlesWhileLoading) EXPECT_EQ(handle, 0u);
        EXPECT_EQ(*std::max_element(calls.begin(), calls.end()), c.largestCall);
        // Sheet, small file and tiny file: 148 bytes in each case. With failing bands the total is
        // the same because a refused band adds nothing.
        EXPECT_EQ(std::accumulate(calls.begin(), calls.end(), size_t{0}), 128u + 16u + 4u);
        ASSERT_NE(first->deviceHandle(), 0u);
        // Compared through `contents`, since a banded sheet never appears in `uploads`.
        EXPECT_EQ(backend_.contents[first->deviceHandle()], sheet.pixels());
        EXPECT_EQ(backend_.contents[third->deviceHandle()], (std::vector<uint8_t>{100, 50, 25, 128}))
            << "the loader's decode is premultiplied once";
        // Falling back is logged when bands fail, but not when the backend has no bands to offer.
        EXPECT_EQ(log.contains("uploading it whole"), c.failBands);
    }
}

// A lost surface during a banded upload: the new context gets every row, none from the old one.
TEST_F(BackgroundLoadingTest, ABandedUploadInterruptedByANewContextStartsOverOnIt) {
    ScratchFile big(".png");
    const Image sheet = rowsImage(4, 8);
    ASSERT_TRUE(sheet.savePng(big.path()));
    for (const bool reloadAll : {false, true}) {
        SCOPED_TRACE(reloadAll ? "the cache reloads every texture" : "the upload goes on");
        TextureCache::shared().removeAllTextures();
        FakeBackend before, after;
        before.bands = after.bands = true;
        Texture2D::setBackend(&before);
        Texture2D* texture = TextureCache::shared().addImage(big.path());
        ASSERT_NE(texture, nullptr);
        // Decoding runs on another thread, so it may take several calls before the first band goes
        // up. The loop stops after that band, with two of the sheet's eight rows uploaded.
        while (before.bytesUploaded == 0) {
            TextureCache::shared().uploadLoaded(32);
            std::this_thread::yield();
        }
        ASSERT_TRUE(texture->uploadingInBands());

        // The new context gives the old upload's device name to another texture.
        Texture2D::setBackend(&after);
        const std::vector<uint8_t> red{255, 0, 0, 255};
        RefPtr<Texture2D> other = newTexture();
        ASSERT_TRUE(other->initWithData(red.data(), PixelFormat::RGBA8888, 1, 1, {1, 1}));
        // `after` also counts from 1, so `other` now has the number the sheet had on `before`. A
        // band still sent to that number would overwrite this texture's pixels, which the check on
        // `red` below would catch.
        ASSERT_EQ(other->deviceHandle(), before.lastHandle);
        if (reloadAll) TextureCache::shared().reloadAllTextures();
        uploadUntilLoaded(32, after);
        ASSERT_NE(texture->deviceHandle(), 0u);
        EXPECT_EQ(after.contents[texture->deviceHandle()], sheet.pixels());
        EXPECT_EQ(after.contents[other->deviceHandle()], red);
        // `other` is 4 bytes and goes up once, or twice when the cache reloads everything; the
        // sheet adds its 128 bytes once. That makes 132 or 136.
        EXPECT_EQ(after.bytesUploaded, (reloadAll ? 8u : 4u) + 128u) << "each row goes up once on the new context";
        // Still the single band from before the switch: nothing more went to the old context.
        EXPECT_EQ(before.bytesUploaded, 32u);
        // Both backends are locals of this pass, so the shared pointer must not outlive them.
        Texture2D::setBackend(nullptr);
    }
}

// finishLoading hands every texture all of its pixels, banded uploads under way included.
TEST_F(BackgroundLoadingTest, FinishLoadingCompletesBandedUploads) {
    ScratchFile big(".png");
    const Image sheet = rowsImage(4, 8);
    ASSERT_TRUE(sheet.savePng(big.path()));
    backend_.bands = true;
    install();
    Texture2D* texture = TextureCache::shared().addImage(big.path());
    ASSERT_NE(texture, nullptr);
    // Waits until the first 32 of 128 bytes are in, so that finishLoading meets an upload already
    // under way.
    while (backend_.bytesUploaded == 0) {
        TextureCache::shared().uploadLoaded(32);
        std::this_thread::yield();
    }
    // Takes no budget: the remaining six rows go up within this call.
    TextureCache::shared().finishLoading();
    EXPECT_FALSE(TextureCache::shared().loading());
    ASSERT_NE(texture->deviceHandle(), 0u);
    EXPECT_EQ(backend_.contents[texture->deviceHandle()], sheet.pixels());
}

// Whichever way a file texture gets its pixels (at once, through the loader thread, again
// after a lost context), a straight file is premultiplied once and a file marked premultiplied
// is uploaded as it is.
TEST_F(TextureTest, FileTexturesArePremultipliedOnceWhetherTheFileIsMarkedOrNot) {
    // The one expected result for all four combinations, from the straight pixel 200, 100, 50 at
    // alpha 128.
    const std::vector<uint8_t> premultiplied{100, 50, 25, 128};
    for (const bool marked : {false, true}) {
        for (const bool loaderThread : {false, true}) {
            const std::string what = std::string(marked ? "marked" : "straight") + (loaderThread ? ", loader thread" : ", at once");
            ScratchFile file(".png");
            Image image(1, 1, {200, 100, 50, 128});
            // The file then holds 100, 50, 25 already; multiplying once more on loading would
            // bring red down to 50.
            if (marked) image.premultiplyAlpha();
            ASSERT_TRUE(image.savePng(file.path())) << what;
            // backend_ serves all four combinations, so the records are emptied to make entries 0
            // and 1 the first upload and the reload of this one.
            backend_.uploads.clear();
            install();
            TextureCache::shared().setLoadInBackground(loaderThread);
            Texture2D* texture = TextureCache::shared().addImage(file.path());
            ASSERT_NE(texture, nullptr) << what;
            TextureCache::shared().finishLoading();
            ASSERT_TRUE(texture->reload()) << what;
            ASSERT_EQ(backend_.uploads.size(), 2u) << what;
            EXPECT_EQ(backend_.uploads[0].pixels, premultiplied) << what;
            EXPECT_EQ(backend_.uploads[1].pixels, premultiplied) << what << ", reloaded";
            EXPECT_TRUE(texture->hasPremultipliedAlpha()) << what;
            // This test uses the plain fixture, whose TearDown does not reset the switch.
            TextureCache::shared().setLoadInBackground(false);
            TextureCache::shared().removeAllTextures();
        }
    }
}

TEST_F(BackgroundLoadingTest, AFileThatFailsToDecodeLeavesAnEmptyTextureAndALogLine) {
    ScratchFile file(".png");
    std::vector<uint8_t> pixels(64 * 64 * 4);
    // The product is shifted and then cut to a byte, giving 0, 221, 187 and so on. Such varied
    // data compresses poorly, which keeps the pixel data large enough for the cut at half length
    // to fall inside it.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7919 >> 3);
    std::vector<uint8_t> bytes = Image(64, 64, pixels).encodePng();
    bytes.resize(bytes.size() / 2);  // the header stays whole, the pixel data ends early
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // addImage opens it.
    std::ofstream(file.path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    install();
    platform::LogCapture log;
    Texture2D* texture = TextureCache::shared().addImage(file.path());
    // The size comes from the intact header, so addImage succeeds and the damage is found only
    // when the pixels are decoded.
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 64);
    TextureCache::shared().finishLoading();
    // The failure ends the wait: the texture keeps its size but has no pixels and no device
    // object.
    EXPECT_FALSE(texture->awaitingPixels());
    EXPECT_EQ(texture->deviceHandle(), 0u);
    EXPECT_TRUE(backend_.uploads.empty());
    EXPECT_TRUE(log.contains("could not be decoded"));

    platform::LogCapture missing;
    // With no header to read there is no size to answer with, so a missing file gives null at
    // once, even in background mode.
    EXPECT_EQ(TextureCache::shared().addImage("/nonexistent/sheet.png"), nullptr);
    EXPECT_TRUE(missing.contains("sheet.png"));
}

}  // namespace
}  // namespace rendertest
