/*
 * Reads a property list from the writable directory and hands back its string array, or nothing as
 * soon as one check fails. It keeps no state, so each call starts again from the file check.
 */
#include "game/SelectedDateRecord.h"

#include "engine/base/FileUtils.h"
#include "engine/base/PropertyList.h"

namespace game {

std::optional<std::vector<std::string>> SelectedDateRecord::selectedDate() {
    const std::string path = engine::FileUtils::shared().getWritablePath() + "selectedDate.plist";
    if (!engine::FileUtils::shared().isFileExist(path)) return std::nullopt;
    const std::optional<engine::Value::Dictionary> root = engine::PropertyList::readDictionary(path);
    if (!root) return std::nullopt;
    const auto array = root->find("Array");
    if (array == root->end() || !array->second.isArray()) return std::nullopt;
    std::vector<std::string> strings;
    for (const engine::Value& v : array->second.asArray()) {
        // One entry of another type discards the strings gathered before it.
        if (!v.isString()) return std::nullopt;
        strings.push_back(v.asString());
    }
    return strings;
}

}  // namespace game
