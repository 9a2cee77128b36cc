// The hint: the search on a full table of 52 cards (a dealt table, and one without any move,
// where every card is tried), and the display path on the play layer (search, card copies
// and their actions, then the hint ended). Run with FREECELL_ASSET_DIR set, or from the
// build tree, where the assets lie beside bench/.

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench/BuildAssets.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/View.h"
#include "game/GameEngine.h"
#include "game/model/HintSearch.h"
#include "game/model/Shuffle.h"
#include "platform/libc/Rand48.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

game::PilePlaces gridPlaces() {
    game::PilePlaces p{};
    for (int pile = 1; pile <= game::kPileCount; ++pile) {
        const float x = 40.0f * static_cast<float>(pile);
        p[pile] = {{x, 400.0f}, {x, 300.0f}};
    }
    return p;
}

game::Table dealtTable(long seed) {
    platform::Rand48 rng;
    rng.seed(seed);
    game::Table t;
    t.deck = game::shuffleFreeCell(rng);
    game::dealToColumns(t.deck, gridPlaces(), 9.0f);
    t.calculateDeckOrder();
    return t;
}

// One suit per column 1-4 in ascending rank without its two and three; the twos alone in
// columns 5-8, the threes in the free cells: no card has a move.
game::Table tableWithoutMoves() {
    game::Table t;
    int id = 1;
    auto put = [&](int pile, int row, int rank, int suit) {
        game::Card c = game::makeCard(rank, suit, id++);
        c.back = 0;
        c.column = pile;
        c.row = row;
        t.deck.push_back(c);
    };
    for (int suit = 1; suit <= 4; ++suit) {
        int row = 1;
        put(suit, row++, 1, suit);
        for (int rank = 4; rank <= 13; ++rank) put(suit, row++, rank, suit);
        put(4 + suit, 1, 2, suit);
        put(12 + suit, 1, 3, suit);
    }
    t.calculateDeckOrder();
    return t;
}

void BM_HintSearchDealt(benchmark::State& state) {
    std::vector<game::Table> tables;
    for (long seed = 1; seed <= 64; ++seed) tables.push_back(dealtTable(seed));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::findHint(tables[i++ % tables.size()]));
    }
}
BENCHMARK(BM_HintSearchDealt);

void BM_HintSearchWithoutMoves(benchmark::State& state) {
    const game::Table table = tableWithoutMoves();
    if (game::findHint(table).kind != game::Hint::Kind::NoMoves) {
        state.SkipWithError("the table offers a move");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::findHint(table));
    }
}
BENCHMARK(BM_HintSearchWithoutMoves);

void BM_HintDisplay(benchmark::State& state) {
    benchassets::useBuildAssets();
    const std::filesystem::path writable = std::filesystem::temp_directory_path() / "fc-hint-bench";
    std::filesystem::create_directories(writable);
    std::filesystem::remove(writable / "kartendata.data");
    engine::SettingsStore& settings = engine::SettingsStore::shared();
    settings.resetForTests();
    settings.setString("FirstGameCheck", "Magic");
    settings.setInt("SettingSuits", 4);
    settings.setInt("SettingCardFace", 1);
    settings.setInt("SettingCardBack", 1);
    settings.setBool("SettingExpandetHint", true);

    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::RecordingRenderer renderer;
    director.setRenderer(&renderer);
    director.getView().setFrameSize({640, 960});
    director.setDesignResolutionSize(320, 480);
    engine::FileUtils::shared().setWritablePath(writable.string() + "/");
    engine::FileUtils::shared().setSearchPaths({"sd"});
    engine::SpriteFrameCache::shared().removeSpriteFrames();
    game::GameEngine::setSeedSource([] { return 7L; });
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    game::GameEngine* layer = game::GameEngine::createLayer();
    if (!layer) {
        state.SkipWithError("the play layer cannot be created: are the assets generated?");
        director.reset();
        return;
    }
    scene->addChild(layer);
    for (int frame = 0; frame < 90; ++frame) director.mainLoop(kFrame);  // the deal

    for (auto _ : state) {
        layer->pushShowHintFunc();
        director.mainLoop(kFrame);
        layer->terminateHint();
    }
    game::GameEngine::setSeedSource(nullptr);
    director.reset();
    engine::AutoreleasePool::shared().clear();
    std::filesystem::remove_all(writable);
}
BENCHMARK(BM_HintDisplay);

}  // namespace

BENCHMARK_MAIN();
