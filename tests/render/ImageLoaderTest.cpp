// The loader thread's look-ahead: how many finished decodes it keeps before it pauses, and that
// a take which waits for a file behind a full look-ahead still gets it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/renderer/ImageLoader.h"

namespace rendertest {
namespace {

using engine::Image;
using engine::ImageLoader;

// count opaque PNG files of one pixel, the i-th of the grey i + 1.
std::vector<std::unique_ptr<ScratchFile>> pngFiles(int count) {
    std::vector<std::unique_ptr<ScratchFile>> files;
    for (int i = 0; i < count; ++i) {
        files.push_back(std::make_unique<ScratchFile>(".png"));
        const uint8_t grey = uint8_t(i + 1);
        EXPECT_TRUE(Image(1, 1, {grey, grey, grey, 255}).savePng(files.back()->path()));
    }
    return files;
}

TEST(ImageLoaderTest, DecodesNoFurtherAheadThanItsLookAhead) {
    constexpr int kFiles = 5;
    for (const size_t lookAhead : {size_t{1}, size_t{2}, size_t{4}}) {
        SCOPED_TRACE("look-ahead " + std::to_string(lookAhead));
        const auto files = pngFiles(kFiles);
        ImageLoader loader(lookAhead);
        for (const auto& file : files) loader.request(file->path());
        // Each take makes room for exactly one more decode, in the order asked for.
        for (int taken = 0; taken < kFiles; ++taken) {
            loader.waitUntilPaused();
            const size_t left = kFiles - taken;
            ASSERT_EQ(loader.finishedCount(), std::min(lookAhead, left));
            for (int i = taken; i < kFiles; ++i) EXPECT_TRUE(loader.isPending(files[i]->path()));
            const std::optional<ImageLoader::Result> result = loader.takeFinished();
            ASSERT_TRUE(result && result->image);
            EXPECT_EQ(result->path, files[taken]->path());
            EXPECT_EQ(result->image->pixels()[0], uint8_t(taken + 1));
        }
        loader.waitUntilPaused();
        EXPECT_EQ(loader.finishedCount(), 0u);
        EXPECT_FALSE(loader.takeFinished());
    }
}

// What the cache's finishLoading does: it takes its files one by one while others' decodes wait.
TEST(ImageLoaderTest, TakeOfAFileBehindAFullLookAheadDecodesIt) {
    const auto files = pngFiles(4);
    ImageLoader loader(1);
    for (const auto& file : files) loader.request(file->path());
    loader.waitUntilPaused();
    ASSERT_EQ(loader.finishedCount(), 1u);
    for (const int i : {3, 1}) {
        const std::optional<ImageLoader::Result> result = loader.take(files[i]->path());
        ASSERT_TRUE(result && result->image) << "file " << i;
        EXPECT_EQ(result->image->pixels()[0], uint8_t(i + 1));
        EXPECT_FALSE(loader.isPending(files[i]->path()));
    }
    // The files left come in their first order.
    for (const int i : {0, 2}) {
        loader.waitUntilPaused();
        const std::optional<ImageLoader::Result> result = loader.takeFinished();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->path, files[i]->path());
    }
    EXPECT_FALSE(loader.take(files[0]->path())) << "a file taken is no longer pending";
}

}  // namespace
}  // namespace rendertest
