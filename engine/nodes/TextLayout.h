#pragma once
// Text as labels lay it out: UTF-8 decoded to code points, and broken into lines at
// explicit newlines and, when a wrap width is given, at spaces (a word wider than the
// width is broken where it must). The spaces a line is broken at belong to no line;
// other spaces, leading ones included, are kept.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

// Malformed, overlong or surrogate sequences become U+FFFD, one per bad byte.
std::vector<char32_t> decodeUtf8(std::string_view text);

struct TextLine {
    size_t begin = 0;  // index of the first code point
    size_t end = 0;    // one past the last
    float width = 0.f;
};

// The advance of `current` placed after `previous` (0 at the start of a line): its own
// advance plus the pair's kerning.
using AdvanceFunction = std::function<float(char32_t previous, char32_t current)>;

// At least one line, also for an empty text. maxWidth <= 0 (or not finite) wraps nothing.
std::vector<TextLine> breakLines(const std::vector<char32_t>& text, const AdvanceFunction& advance,
                                 float maxWidth);

// Width of the widest line.
float widestLine(const std::vector<TextLine>& lines);

// Where a line of `lineWidth` starts inside a box of `boxWidth`.
float alignedOffset(TextAlignment alignment, float boxWidth, float lineWidth);

}  // namespace engine
