// The text layout both label kinds share: UTF-8 decoding and line breaking.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/TextLayout.h"

namespace engine {
namespace {

std::vector<std::string> brokenLines(const std::string& text, float width) {
    const std::vector<char32_t> points = decodeUtf8(text);
    const auto oneEach = [](char32_t, char32_t) { return 1.f; };
    std::vector<std::string> out;
    for (const TextLine& line : breakLines(points, oneEach, width)) {
        out.emplace_back(text.substr(line.begin, line.end - line.begin));  // ASCII: one byte a point
        EXPECT_EQ(line.width, float(line.end - line.begin)) << text;
    }
    return out;
}

TEST(LabelTextLayoutTest, LinesBreakAtNewlinesSpacesAndWhereAWordMust) {
    using Lines = std::vector<std::string>;
    const struct {
        const char* text;
        float width;
        Lines lines;
    } cases[] = {
        {"aa bb cc", 0.f, {"aa bb cc"}},
        {"aa bb cc", 5.f, {"aa bb", "cc"}},
        {"aa bb cc", 4.f, {"aa", "bb", "cc"}},
        {"aa   bb", 3.f, {"aa", "bb"}},               // every space at the break is dropped
        {"aaaaaaa", 3.f, {"aaa", "aaa", "a"}},         // a long word is broken
        {"ab cdefgh", 4.f, {"ab", "cdef", "gh"}},      // broken at the space, then in the word
        {"  lead", 0.f, {"  lead"}},                   // leading spaces are text
        {"  lead", 4.f, {"  le", "ad"}},
        {"ab  ", 2.f, {"ab  "}},                       // trailing spaces never break a line
        {"a\n\nb", 0.f, {"a", "", "b"}},
        {"a\n", 0.f, {"a", ""}},
        {"", 5.f, {""}},
        {"abc", -1.f, {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(brokenLines(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
}

TEST(LabelTextLayoutTest, KerningOfAPairCountsOnlyInsideALine) {
    const std::vector<char32_t> text = decodeUtf8("AVAV");
    const auto kerned = [](char32_t previous, char32_t current) {
        return 10.f - (previous == U'A' && current == U'V' ? 3.f : 0.f);
    };
    const std::vector<TextLine> lines = breakLines(text, kerned, 20.f);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].width, 17.f);
    EXPECT_EQ(lines[1].width, 17.f) << "the second line starts without the pair V-A kerning";
}

TEST(LabelTextLayoutTest, Utf8DecodesToCodePointsAndReplacesBadBytes) {
    const struct {
        const char* text;
        std::u32string points;
    } cases[] = {
        {"Ab", U"Ab"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x82\xA1", U"\U0001F0A1"},
        {"\xC3", U"\uFFFD"},                         // cut short
        {"\xC3x", U"\uFFFDx"},                       // continuation missing
        {"\xC0\xAF", U"\uFFFD\uFFFD"},               // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},     // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xFF", U"\uFFFD"},
    };
    for (const auto& c : cases) {
        const std::vector<char32_t> decoded = decodeUtf8(c.text);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.points) << c.text;
    }
}

}  // namespace
}  // namespace engine
