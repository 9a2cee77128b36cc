/*
 * Compares the project's generator with srand48 and lrand48 of the C library draw by draw, and
 * checks that reseeding the global one restarts its sequence.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/libc/Rand48.h"

namespace {

TEST(Rand48, MatchesTheCLibraryOverManySeeds) {
    const long seeds[] = {0, 1, 42, 1735488000, -1, 0x7fffffff, static_cast<long>(0x123456789abcLL), -987654321};
    for (long s : seeds) {
        srand48(s);
        platform::Rand48 ours(s);
        // Stops at the first difference, which names the seed and the draw.
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.next(), lrand48()) << "seed " << s << " draw " << i;
    }
}

TEST(Rand48, GlobalSeamIsSeedable) {
    platform::srand48Compat(7);
    const long first = platform::lrand48Compat();
    platform::srand48Compat(7);
    EXPECT_EQ(platform::lrand48Compat(), first);
}

}  // namespace
