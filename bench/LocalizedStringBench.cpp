// Text lookup of one key in the game's own French table, found through the search paths the
// launch routine sets for a 1080 x 1920 window, with the settings store holding the keys of a
// launched game: parsing the table at every lookup against the table kept after the first.
//
// Run from the build directory, or with FREECELL_ASSET_DIR set to the generated assets.

#include <benchmark/benchmark.h>

#include <string>

#include "app/LaunchLayout.h"
#include "app/LocalizedString.h"
#include "bench/BuildAssets.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"

namespace {

class GameTexts {
public:
    GameTexts() {
        benchassets::useBuildAssets();
        engine::FileUtils::shared().setSearchPaths(app::chooseLaunchLayout(1080, 1920).searchPaths());
        engine::SettingsStore& store = engine::SettingsStore::shared();
        store.resetForTests();
        for (int i = 0; i < 150; ++i) store.setInt("setting" + std::to_string(i), i);  // a launched game's keys
        store.setString("lanfile", "fr");
        app::LocalizedString::forgetTables();
    }
    bool found() const { return app::LocalizedString::create(kKey) != "-"; }

    static constexpr const char* kKey = "RateHeadFreecell";
};

void BM_LookupParsingTheTableEachTime(benchmark::State& state) {
    GameTexts texts;
    if (!texts.found()) state.SkipWithError("the game's language tables were not found: are the assets generated?");
    for (auto _ : state) {
        app::LocalizedString::forgetTables();
        benchmark::DoNotOptimize(app::LocalizedString::create(GameTexts::kKey));
    }
}
BENCHMARK(BM_LookupParsingTheTableEachTime)->Unit(benchmark::kMicrosecond);

void BM_LookupInTheKeptTable(benchmark::State& state) {
    GameTexts texts;
    if (!texts.found()) state.SkipWithError("the game's language tables were not found: are the assets generated?");
    for (auto _ : state) benchmark::DoNotOptimize(app::LocalizedString::create(GameTexts::kKey));
}
BENCHMARK(BM_LookupInTheKeptTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
