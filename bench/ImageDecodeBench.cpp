// Decoding the hd set's texture files as the loader thread does: read the file, decode it,
// premultiply it unless it already is. Each iteration decodes the file from its bytes on disk
// (the page cache is warm after the first, as it is on a phone after the first launch).
//
// Run from the build directory, or with FREECELL_ASSET_DIR set to the generated assets (or to
// another asset tree to compare).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "bench/BuildAssets.h"
#include "engine/renderer/Image.h"

namespace {

const char* const kFiles[] = {
    "hd/LoadingSheet.png", "hd/SolitaireSheet.png", "hd/AppSpecPlist.png", "hd/Kartendeck_1.png",
    "hd/BackBlacks.png",   "fonts/arial.png",       "hd/Background_1.jpg",
};

void BM_DecodeAsTheLoaderDoes(benchmark::State& state) {
    benchassets::useBuildAssets();
    const std::string file = kFiles[state.range(0)];
    const std::string path = std::string(std::getenv("FREECELL_ASSET_DIR")) + "/" + file;
    state.SetLabel(file);
    int64_t pixels = 0;
    bool decodedPremultiplied = false;
    for (auto _ : state) {
        std::optional<engine::Image> image = engine::Image::fromFile(path);
        if (!image) {
            state.SkipWithError("the file does not decode: are the assets generated?");
            break;
        }
        decodedPremultiplied = image->isPremultiplied();
        image->premultiplyAlpha();
        pixels = int64_t{image->width()} * image->height();
        benchmark::DoNotOptimize(image->pixels().data());
    }
    state.counters["Mpixel_per_s"] =
        benchmark::Counter(static_cast<double>(pixels) * 1e-6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file_premultiplied"] = decodedPremultiplied;
}
BENCHMARK(BM_DecodeAsTheLoaderDoes)->DenseRange(0, std::size(kFiles) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
