#include "app/LocalizedString.h"

#include <map>
#include <memory>
#include <mutex>
#include <string_view>

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"
#include "engine/base/SettingsStore.h"
#include "engine/glue/Application.h"

namespace app {
namespace {

using Table = engine::Value::Dictionary;

constexpr const char* kFallbackText = "-";
constexpr const char* kDefaultCode = "en";
constexpr const char* kSupportedCodes[] = {"de", "fr", "it", "es", "ru", "pt", "nl", "ar"};

// Parsed tables by resolved file path. A file that cannot be read is not kept, so it is
// tried again at the next lookup.
class TableCache {
public:
    std::shared_ptr<const Table> tableFor(const std::string& fileName) {
        const std::string path = engine::FileUtils::shared().fullPathForFilename(fileName);
        if (path.empty()) return nullptr;
        {
            std::lock_guard lock(mutex_);
            if (auto found = tables_.find(path); found != tables_.end()) return found->second;
        }
        std::optional<Table> parsed = engine::PropertyList::readDictionary(path);
        if (!parsed) return nullptr;
        auto table = std::make_shared<const Table>(std::move(*parsed));
        std::lock_guard lock(mutex_);
        return tables_.try_emplace(path, std::move(table)).first->second;
    }

    void clear() {
        std::lock_guard lock(mutex_);
        tables_.clear();
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const Table>> tables_;
};

TableCache& tableCache() {
    static TableCache cache;
    return cache;
}

}  // namespace

const char* LocalizedString::languageCode(const std::string& lanfile) {
    for (const char* code : kSupportedCodes) {
        if (lanfile == code) return code;
    }
    return kDefaultCode;
}

std::string LocalizedString::create(const char* key) {
    if (!key) return kFallbackText;
    const std::string code = languageCode(engine::SettingsStore::shared().getString("lanfile"));
    const std::shared_ptr<const Table> table = tableCache().tableFor(code + ".plist");
    if (!table) return kFallbackText;
    const auto entry = table->find(key);
    if (entry == table->end() || !entry->second.isString()) return kFallbackText;
    return entry->second.asString();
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

void LocalizedString::forgetTables() { tableCache().clear(); }

}  // namespace app
