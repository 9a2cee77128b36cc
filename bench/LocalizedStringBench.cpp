// Text lookup of one key: parsing the language table at every lookup against the table kept
// per file after the first lookup.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/LocalizedString.h"
#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/SettingsStore.h"

namespace {

// A table of the size of the game's own (a few hundred texts) in a temporary folder.
class LanguageFolder {
public:
    LanguageFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "fc-bench-lan-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        engine::Value::Dictionary table;
        for (int i = 0; i < 300; ++i)
            table.emplace("key" + std::to_string(i), engine::Value("Text number " + std::to_string(i) + " of the table"));
        engine::PropertyList::writeFile(engine::Value(std::move(table)), (path_ / "fr.plist").string());
        engine::FileUtils::shared().setSearchPaths({path_.string()});
        engine::SettingsStore::shared().resetForTests();
        engine::SettingsStore::shared().setString("lanfile", "fr");
    }
    ~LanguageFolder() { std::filesystem::remove_all(path_); }

private:
    std::filesystem::path path_;
};

void BM_LookupParsingTheTableEachTime(benchmark::State& state) {
    LanguageFolder folder;
    for (auto _ : state) {
        app::LocalizedString::forgetTables();
        benchmark::DoNotOptimize(app::LocalizedString::create("key150"));
    }
}
BENCHMARK(BM_LookupParsingTheTableEachTime);

void BM_LookupInTheKeptTable(benchmark::State& state) {
    LanguageFolder folder;
    app::LocalizedString::forgetTables();
    for (auto _ : state) benchmark::DoNotOptimize(app::LocalizedString::create("key150"));
}
BENCHMARK(BM_LookupInTheKeptTable);

}  // namespace

BENCHMARK_MAIN();
