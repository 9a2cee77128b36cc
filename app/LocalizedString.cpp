/*
 * Turns a text key into a text of the stored language with the help of two caches. create asks
 * StoredLanguage for the slot of the current code and then TextTables for the text in that slot's
 * table, which is read from its property list when first needed. Each cache compares a counter,
 * the store's change count or the file search generation, to notice that it is out of date. The
 * slot sits in an atomic and the tables behind a mutex. A missing table or key ends in the
 * fallback text, not in an error.
 */
#include "app/LocalizedString.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/SettingsStore.h"
#include "engine/glue/Application.h"

namespace app {
namespace {

constexpr const char* kFallbackText = "-";
constexpr const char* kDefaultCode = "en";
constexpr const char* kSupportedCodes[] = {"de", "fr", "it", "es", "ru", "pt", "nl", "ar"};
constexpr size_t kCodeCount = std::size(kSupportedCodes) + 1;  // slot 0 is the default

// "de" gives 1 and "ar" gives 8; other text, "en" included, gives 0.
size_t codeSlot(const std::string& lanfile) {
    for (size_t i = 0; i < std::size(kSupportedCodes); ++i) {
        if (lanfile == kSupportedCodes[i]) return i + 1;
    }
    return 0;
}

const char* codeOfSlot(size_t slot) { return slot == 0 ? kDefaultCode : kSupportedCodes[slot - 1]; }

// is_transparent together with std::equal_to<> lets find take a string_view, so a lookup builds no
// temporary std::string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
// The texts of one table; entries that hold no text are left out.
using Texts = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

std::optional<Texts> readTexts(const std::string& path) {
    std::optional<engine::Value::Dictionary> table = engine::PropertyList::readDictionary(path);
    if (!table) return std::nullopt;
    Texts texts;
    texts.reserve(table->size());
    for (auto& [key, value] : *table) {
        if (value.isString()) texts.emplace(key, value.asString());
    }
    return texts;
}

// The stored language's slot, read from the store again only after the store has changed.
class StoredLanguage {
public:
    size_t slot() {
        const engine::SettingsStore& store = engine::SettingsStore::shared();
        // Should the store change between the two reads, the new value is kept under the older
        // count and the next call merely reads once more. The other order could keep an old value
        // under the new count.
        const uint64_t changes = store.changeCount();  // read before the value it vouches for
        const uint64_t kept = kept_.load(std::memory_order_acquire);
        if (kept != kNothingKept && kept >> kSlotBits == changes) return kept & kSlotMask;
        const size_t slot = codeSlot(store.getString("lanfile"));
        // Count 5 and slot 3 become 5 * 16 + 3 = 83; shifting right by four bits gives 5 back and
        // the mask gives 3. With both in one word, no thread sees the count of one update beside
        // the slot of another.
        kept_.store(changes << kSlotBits | slot, std::memory_order_release);
        return slot;
    }
    void forget() { kept_.store(kNothingKept, std::memory_order_release); }

private:
    static constexpr int kSlotBits = 4;
    static constexpr uint64_t kSlotMask = (1u << kSlotBits) - 1;
    // As a packed word this would be count 0 with slot 15, and the assertion below keeps real
    // slots under 15.
    static constexpr uint64_t kNothingKept = kSlotMask;  // no slot has this number
    static_assert(kCodeCount < kSlotMask);
    std::atomic<uint64_t> kept_{kNothingKept};
};

// The parsed table of each language code, found through the search paths once and kept
// until the search paths change. A table that cannot be read is not kept, so it is tried
// again at the next lookup.
class TextTables {
public:
    std::string lookup(size_t slot, std::string_view key) {
        const uint64_t searchGeneration = engine::FileUtils::shared().searchGeneration();
        {
            std::lock_guard lock(mutex_);
            dropIfSearchChangedLocked(searchGeneration);
            // The text is returned as a copy, so it outlives a table dropped after the lock is
            // released.
            if (tables_[slot]) return textIn(*tables_[slot], key);
        }
        // Finding and parsing happen without the lock, so other lookups need not wait for the
        // file. Two threads may parse the same table; the first to store it wins and the other's
        // copy is discarded.
        const std::string path = engine::FileUtils::shared().fullPathForFilename(std::string(codeOfSlot(slot)) + ".plist");
        std::optional<Texts> texts = path.empty() ? std::nullopt : readTexts(path);
        if (!texts) return kFallbackText;
        std::lock_guard lock(mutex_);
        // Uses the generation read at the start: if the paths changed during parsing, the table is
        // kept under the old number and a lookup with the new one drops it.
        dropIfSearchChangedLocked(searchGeneration);
        if (!tables_[slot]) tables_[slot] = std::move(texts);
        return textIn(*tables_[slot], key);
    }

    void clear() {
        std::lock_guard lock(mutex_);
        for (std::optional<Texts>& table : tables_) table.reset();
    }

private:
    static std::string textIn(const Texts& texts, std::string_view key) {
        const auto entry = texts.find(key);
        return entry == texts.end() ? kFallbackText : entry->second;
    }
    void dropIfSearchChangedLocked(uint64_t searchGeneration) {
        if (searchGeneration == searchGeneration_) return;
        for (std::optional<Texts>& table : tables_) table.reset();
        searchGeneration_ = searchGeneration;
    }

    std::mutex mutex_;
    std::array<std::optional<Texts>, kCodeCount> tables_;
    uint64_t searchGeneration_ = 0;
};

// Built at the first call, which the language makes safe when several threads arrive together.
StoredLanguage& storedLanguage() {
    static StoredLanguage language;
    return language;
}

TextTables& textTables() {
    static TextTables tables;
    return tables;
}

}  // namespace

const char* LocalizedString::languageCode(const std::string& lanfile) { return codeOfSlot(codeSlot(lanfile)); }

std::string LocalizedString::create(const char* key) {
    if (!key) return kFallbackText;
    return textTables().lookup(storedLanguage().slot(), key);
}

const char* LocalizedString::getSystemLang() {
    using engine::LanguageType;
    switch (engine::Application::getCurrentLanguage()) {
        case LanguageType::French: return "fr";
        case LanguageType::Italian: return "it";
        case LanguageType::German: return "de";
        case LanguageType::Spanish: return "es";
        case LanguageType::Dutch: return "nl";
        case LanguageType::Russian: return "ru";
        case LanguageType::Portuguese: return "pt";
        case LanguageType::Arabic: return "ar";
        default: return kDefaultCode;
    }
}

void LocalizedString::forgetTables() {
    textTables().clear();
    storedLanguage().forget();
}

}  // namespace app
