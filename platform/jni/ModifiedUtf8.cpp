/*
 * Re-encodes text between the two UTF-8 forms one character at a time. Both directions share
 * decodeNext, whose Dialect decides what input is legal, and appendCodeUnit, whose flag decides
 * how NUL is written. The directions differ in characters above U+FFFF: one splits them into
 * surrogate pairs, the other joins the pairs again.
 */
#include "platform/jni/ModifiedUtf8.h"

#include <cstdint>

namespace platform::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Which forms the decoder accepts beyond shortest-form UTF-8 of scalar values.
struct Dialect {
    bool nulAsTwoBytes;     // C0 80
    bool surrogateCodes;    // three-byte encodings of D800..DFFF
};

constexpr Dialect kStandard{false, false};
constexpr Dialect kModified{true, true};

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Decodes one sequence at text[pos], advancing pos past it (past one byte when malformed).
char32_t decodeNext(std::string_view text, std::size_t& pos, Dialect dialect) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this length; anything below it is an overlong form, such as C1
    // 81 for the letter A (0x41).
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // Checked before the continuation bytes are read, so a sequence cut off at the end never reads
    // past the text.
    if (pos + length > text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if (!isContinuation(b)) {
            ++pos;
            return kReplacement;
        }
        value = (value << 6) | (b & 0x3F);
    }
    // C0 80 decodes to 0, which is below the two-byte minimum, so the modified dialect has to
    // exempt it from the overlong check.
    const bool modifiedNul = dialect.nulAsTwoBytes && length == 2 && value == 0;
    if ((value < minimum && !modifiedNul) || value > 0x10FFFF || (isSurrogate(value) && !dialect.surrogateCodes)) {
        // Skipping only one byte lets decoding pick up again inside the bad sequence. Under
        // kStandard, ED A0 80 therefore gives three replacements, one for each byte.
        ++pos;
        return kReplacement;
    }
    pos += length;
    return value;
}

void appendThreeByte(std::string& out, char32_t c) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// Shortest form of c, except that NUL takes two bytes when modified is set.
void appendCodeUnit(std::string& out, char32_t c, bool modified) {
    if (c == 0 && modified) {
        out += static_cast<char>(0xC0);
        out += static_cast<char>(0x80);
    } else if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        appendThreeByte(out, c);
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string toModifiedUtf8(std::string_view utf8) {
    std::string out;
    // A four-byte character grows to six bytes, hence the extra half. NULs and malformed bytes can
    // grow more, and the string then reallocates.
    out.reserve(utf8.size() + utf8.size() / 2);
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = decodeNext(utf8, pos, kStandard);
        if (c < 0x10000) {
            appendCodeUnit(out, c, true);
            continue;
        }
        // U+1F600 gives offset 0xF600: the high part 0x3D makes D83D and the low part 0x200 makes
        // DE00.
        const char32_t offset = c - 0x10000;
        appendThreeByte(out, 0xD800 + (offset >> 10));
        appendThreeByte(out, 0xDC00 + (offset & 0x3FF));
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified) {
    std::string out;
    out.reserve(modified.size());
    for (std::size_t pos = 0; pos < modified.size();) {
        char32_t c = decodeNext(modified, pos, kModified);
        if (isHighSurrogate(c)) {
            // Looks ahead through a copy of pos, which is taken over only when a low surrogate
            // follows. Otherwise the next sequence stays unread and the loop decodes it on its
            // own.
            std::size_t next = pos;
            const char32_t low = next < modified.size() ? decodeNext(modified, next, kModified) : 0;
            if (isLowSurrogate(low)) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                pos = next;
            } else {
                c = kReplacement;
            }
        } else if (isLowSurrogate(c)) {
            c = kReplacement;
        }
        appendCodeUnit(out, c, false);
    }
    return out;
}

}  // namespace platform::jni
