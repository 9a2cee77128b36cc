/*
 * Turns UTF-8 into code points and cuts them into lines for labels. The lines from breakLines are
 * index ranges into the decoded vector, not copies, so that vector has to be kept unchanged while
 * they are in use. Widths come from the caller's advance function; widestLine and alignedOffset
 * then help to place the lines in a box.
 */
#include "engine/nodes/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the sequence a lead byte starts, 0 for a byte that cannot lead.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could start just overlong forms, and leads above F4 would pass 10FFFF, so they are
    // refused here.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of a complete, well-formed sequence, or kReplacement.
char32_t decodeSequence(std::string_view bytes) {
    static constexpr char32_t kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Both tables are indexed by the sequence length. For C3 A9 the lead gives 3, and (3 << 6) |
    // 0x29 is 0xE9.
    char32_t cp = static_cast<unsigned char>(bytes[0]) & kLeadMask[bytes.size()];
    for (size_t i = 1; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // A value below the smallest for its length is overlong: E0 80 80 decodes to 0, under 0x800.
    if (cp < kSmallest[bytes.size()] || cp > 0x10FFFF || surrogate) return kReplacement;
    return cp;
}

float measure(const std::vector<char32_t>& text, size_t begin, size_t end, const AdvanceFunction& advance) {
    float width = 0.f;
    for (size_t i = begin; i < end; ++i) width += advance(i > begin ? text[i - 1] : 0, text[i]);
    return width;
}

}  // namespace

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        if (length == 0 || i + length > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        const char32_t cp = decodeSequence(text.substr(i, length));
        out.push_back(cp);
        // A bad sequence gives up one byte, so what follows is not swallowed: C3 41 becomes U+FFFD
        // and then "A".
        i += cp == kReplacement ? 1 : length;
    }
    return out;
}

std::vector<TextLine> breakLines(const std::vector<char32_t>& text, const AdvanceFunction& advance,
                                 float maxWidth) {
    const bool wraps = std::isfinite(maxWidth) && maxWidth > 0.f;
    std::vector<TextLine> lines;
    size_t start = 0;
    size_t breakSpace = 0;  // the first space after the current line's last word; 0: none
    float pen = 0.f;
    const auto finish = [&](size_t end) { lines.push_back({start, end, measure(text, start, end, advance)}); };

    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\n') {
            // The newline belongs to neither line; "a\n" gives "a" and an empty second line.
            finish(i);
            start = i + 1;
            breakSpace = 0;
            pen = 0.f;
            continue;
        }
        // Spaces do not trigger a wrap and may run past maxWidth. The loop below needs i > start,
        // so a line keeps at least one code point and a glyph wider than maxWidth cannot loop for
        // ever.
        float step = advance(i > start ? text[i - 1] : 0, c);
        // A break at a space may leave the rest of the word too wide still: break again.
        while (wraps && c != U' ' && i > start && pen + step > maxWidth) {
            // With advances of 10 and maxWidth 50, "aaa bbb" overflows at index 5: the line ends
            // at 3, the next starts at 4, and pen is measured again as 10.
            const size_t end = breakSpace ? breakSpace : i;
            finish(end);
            start = breakSpace ? breakSpace + 1 : i;
            while (start < i && text[start] == U' ') ++start;
            breakSpace = 0;
            pen = measure(text, start, i, advance);
            step = advance(i > start ? text[i - 1] : 0, c);
        }
        // Just the first space of a run is noted, so the whole run drops out at a break. Since i >
        // start, the index is at least 1 and 0 can mean none.
        if (c == U' ' && i > start && text[i - 1] != U' ') breakSpace = i;
        pen += step;
    }
    finish(text.size());
    return lines;
}

float widestLine(const std::vector<TextLine>& lines) {
    float widest = 0.f;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    return widest;
}

float alignedOffset(TextAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        // The result is negative for a line wider than its box: 100 and 120 give -10, so it sticks
        // out equally on both sides.
        case TextAlignment::Center: return (boxWidth - lineWidth) * 0.5f;
        case TextAlignment::Right: return boxWidth - lineWidth;
        case TextAlignment::Left: break;
    }
    return 0.f;
}

}  // namespace engine
