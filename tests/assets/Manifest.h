#pragma once
// The asset manifest: one entry per line, "frame SHEET NAME", "key NAME", "effect NAME",
// "file PATH" or "setfile PATH"; "#" starts a comment. "{1..9}" and "{a,b}" expand.

#include <string>
#include <vector>

namespace assets_test {

struct ManifestEntry {
    std::string kind;   // frame, key, effect, file, setfile
    std::string sheet;  // frames only
    std::string name;
    int line = 0;
};

// Every expansion of text, in order: "a{1..2}{x,y}" gives a1x, a1y, a2x, a2y.
std::vector<std::string> expandBraces(const std::string& text);

// Entries of the manifest text; a malformed line becomes an entry of kind "error".
std::vector<ManifestEntry> parseManifest(const std::string& text);

}  // namespace assets_test
