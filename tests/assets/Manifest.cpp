/*
 * Turns manifest text into a flat list of entries. Each line loses its comment, is split into
 * kind, optional sheet and name, and the name is expanded into one entry per combination.
 * Expansion handles the first brace group and recurses on the text behind it, so the leftmost
 * group varies slowest. Malformed lines stay in the list with their number, so the caller can
 * report them.
 */
#include "Manifest.h"

#include <sstream>

namespace assets_test {
namespace {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> alternatives(const std::string& body) {
    std::vector<std::string> out;
    const auto dots = body.find("..");
    // A comma makes the body a list even if it contains dots. "1..3" gives 1, 2, 3; for "a..b"
    // stoi throws, and the body becomes a single item.
    if (dots != std::string::npos && body.find(',') == std::string::npos) {
        try {
            const int from = std::stoi(body.substr(0, dots));
            const int to = std::stoi(body.substr(dots + 2));
            for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
            return out;
        } catch (...) {
            // not a numeric range: fall through and treat it as a list
        }
    }
    std::string item;
    std::istringstream in(body);
    while (std::getline(in, item, ',')) out.push_back(item);
    // getline gives no item after a final comma, so the empty alternative is added here: "a,"
    // means "a" or nothing.
    if (!body.empty() && body.back() == ',') out.emplace_back();
    return out;
}

}  // namespace

std::vector<std::string> expandBraces(const std::string& text) {
    const auto open = text.find('{');
    if (open == std::string::npos) return {text};
    const auto close = text.find('}', open);
    if (close == std::string::npos) return {text};
    const std::string head = text.substr(0, open);
    std::vector<std::string> out;
    for (const auto& alt : alternatives(text.substr(open + 1, close - open - 1)))
        for (const auto& tail : expandBraces(text.substr(close + 1))) out.push_back(head + alt + tail);
    return out;
}

std::vector<ManifestEntry> parseManifest(const std::string& text) {
    std::vector<ManifestEntry> entries;
    std::istringstream in(text);
    std::string raw;
    // Counting in the loop header includes skipped blank and comment lines, so numbers match the
    // file.
    for (int line = 1; std::getline(in, raw); ++line) {
        // Without a "#", find returns npos and substr keeps the whole line.
        const std::string content = trim(raw.substr(0, raw.find('#')));
        if (content.empty()) continue;
        const auto space = content.find_first_of(" \t");
        const std::string kind = content.substr(0, space);
        std::string rest = space == std::string::npos ? "" : trim(content.substr(space));
        std::string sheet;
        if (kind == "frame") {
            const auto s = rest.find_first_of(" \t");
            sheet = rest.substr(0, s);
            rest = s == std::string::npos ? "" : trim(rest.substr(s));
        }
        const bool known = kind == "frame" || kind == "key" || kind == "effect" || kind == "file" || kind == "setfile";
        if (!known || rest.empty()) {
            entries.push_back({"error", "", content, line});
            continue;
        }
        for (auto& name : expandBraces(rest)) entries.push_back({kind, sheet, std::move(name), line});
    }
    return entries;
}

}  // namespace assets_test
