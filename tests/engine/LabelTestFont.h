#pragma once
// A tiny bitmap font written by label tests: a .fnt file and its 32 x 16 page, transparent
// but for the glyph rectangles, which are solid white.
//
// Line height 8. Glyph rectangles (x, y, w, h) on the page, yoffset and advance:
//   'A' (0, 0, 4, 6) yoff 1, adv 5     'B' (4, 0, 4, 6) yoff 1, adv 5, kerning A-B -1
//   'W' (8, 0, 8, 6) yoff 1, adv 9     ' ' no image, adv 3
//   U+00E9 (16, 0, 4, 8) yoff 0, adv 5

#include <fstream>
#include <string>
#include <vector>

#include "engine/renderer/Image.h"

namespace labeltest {

inline constexpr const char* kTinyFont = R"(info face="Tiny Test" size=8 bold=0 padding=0,0,0,0
common lineHeight=8 base=7 scaleW=32 scaleH=16 pages=1 packed=0
page id=0 file="tiny.png"
chars count=5
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15
char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15
char id=66 x=4 y=0 width=4 height=6 xoffset=0 yoffset=1 xadvance=5 page=0 chnl=15
char id=87 x=8 y=0 width=8 height=6 xoffset=0 yoffset=1 xadvance=9 page=0 chnl=15
char id=233 x=16 y=0 width=4 height=8 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-1
)";

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A page of width x height pixels, white over the glyph rectangles of the tiny font.
inline bool writePage(const std::string& path, int width = 32, int height = 16) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    const auto paint = [&](int x0, int y0, int w, int h) {
        for (int y = y0; y < y0 + h && y < height; ++y)
            for (int x = x0; x < x0 + w && x < width; ++x)
                for (int i = 0; i < 4; ++i) rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + size_t(i)] = 255;
    };
    paint(0, 0, 8, 6);   // A, B
    paint(8, 0, 8, 6);   // W
    paint(16, 0, 4, 8);  // e acute
    return engine::Image(width, height, std::move(rgba)).savePng(path);
}

}  // namespace labeltest
