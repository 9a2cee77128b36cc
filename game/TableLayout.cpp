/*
 * Turns the design size into card scales and gaps, and those into centre points for the pile
 * places in both orientations. calculateCardSize comes first, fitLandscapeRows can then shrink the
 * landscape scale, and placePiles takes the result as given. Heights grow upwards, so a top row is
 * measured down from the layout height.
 */
#include "game/TableLayout.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Factor A and gap factor B that centre the landscape column of free cells.
struct CellCentring {
    float a;
    float b;
};

// The factors keep the middle of the row on one line for each count. With two cells, place height
// H and gap G, the centres lie (H + G) / 2 below and above that line.
CellCentring cellCentring(int freeCellCount) {
    switch (freeCellCount) {
        case 1: return {0.5f, 0.0f};
        case 2: return {1.0f, 0.5f};
        default: return {2.0f, 1.5f};
    }
}

// A vertical row of places: centre of the lowest one and the step to the next.
struct Row {
    float first;
    float step;
};

Row fitRow(Row row, int count, float height, const VisibleBand& band) {
    const float room = band.top - band.bottom;
    if (count <= 0 || !(room >= height)) return row;
    const float span = height + static_cast<float>(count - 1) * row.step;
    // Only a count above one gets here: a single place spans just its height, which is already
    // known to fit, so the division is never by zero. Four places of 100 with step 110 span 430;
    // in a band from 0 to 400 they start at 50 with step 100.
    if (span > room) return {band.bottom + height / 2.0f, (room - height) / static_cast<float>(count - 1)};
    const float lowest = row.first - height / 2.0f;
    const float highest = lowest + span;
    if (lowest < band.bottom) row.first += band.bottom - lowest;
    else if (highest > band.top) row.first -= highest - band.top;
    return row;
}

}  // namespace

float landscapeInset(bool tablet, int hdFactor) { return tablet ? 25.0f * static_cast<float>(hdFactor) : 16.0f; }

CardScales calculateCardSize(float portraitWidth, float landscapeWidth, float cardWidth) {
    CardScales s;
    if (!(cardWidth > 0.0f)) return s;
    // The factor 1.07 takes its extra width from the gaps. Width 900 with cards 100 wide gives
    // scale 1.07; eight cards take 856, and the remaining 44 split into nine gaps of about 4.9.
    s.portraitCardScale = (portraitWidth / 9.0f) / cardWidth * 1.07f;
    s.portraitGap = (portraitWidth - 8.0f * cardWidth * s.portraitCardScale) / 9.0f;
    s.landscapeCardScale = (landscapeWidth / 11.3f) / cardWidth * 1.07f;
    s.landscapeGap = (landscapeWidth - 10.3f * cardWidth * s.landscapeCardScale) / 11.3f;
    return s;
}

CardScales fitLandscapeRows(CardScales scales, float placeHeight, const VisibleBand& band) {
    const float room = band.top - band.bottom;
    const float gaps = 3.0f * scales.landscapeGap;
    // A band no taller than the gaps would give a scale of zero or less, so the scale is kept.
    // Otherwise room 630, gap 10 and place height 200 allow at most 600 / 800 = 0.75.
    if (!(placeHeight > 0.0f) || !std::isfinite(room) || !(room > gaps)) return scales;
    const float fitting = (room - gaps) / (4.0f * placeHeight);
    scales.landscapeCardScale = std::min(scales.landscapeCardScale, fitting);
    return scales;
}

PilePlaces placePiles(const LayoutInput& in, const CardScales& sc) {
    PilePlaces places{};
    const float hs = static_cast<float>(in.handSign < 0 ? -1 : 1);
    const float k = static_cast<float>(in.hdFactor);
    const float pw = in.portraitWidth, ph = in.portraitHeight;
    const float lw = in.landscapeWidth, lh = in.landscapeHeight;
    const float sP = sc.portraitCardScale, gP = sc.portraitGap;
    const float sL = sc.landscapeCardScale, gL = sc.landscapeGap;
    const float inset = landscapeInset(in.tablet, in.hdFactor) - (in.hdFactor == 1 ? 10.0f : 0.0f);
    const CellCentring cells = cellCentring(in.freeCellCount);

    // Foundations and free cells use the size of the foundation place.
    const float w = in.foundation.width, h = in.foundation.height;
    const float placeHeight = h * sL;
    const float rowBase = inset + lh / 2.0f + placeHeight / 2.0f;
    const Row foundations = fitRow({rowBase - 2.0f * placeHeight - 1.5f * gL, placeHeight + gL}, 4, placeHeight,
                                   in.landscapeBand);
    const Row freeCells = fitRow({rowBase - cells.a * placeHeight - cells.b * gL, placeHeight + gL},
                                 std::clamp(in.freeCellCount, 0, 4), placeHeight, in.landscapeBand);
    for (int f = 0; f < 4; ++f) {
        const float ff = static_cast<float>(f);
        const float rowX = gP + w * sP * (ff + 0.5f) + ff * gP;
        const float topY = ph - h * sP / 2.0f - gP;
        const float edgeX = 2.0f * gL + w * sL / 2.0f;
        PlacePositions& foundation = places[kFirstFoundation + f];
        // With hs 1 the x is rowX itself, with hs -1 it is pw - rowX, the mirror image. The free
        // cells use the opposite signs, so the two groups take opposite sides.
        foundation.portrait = {pw / 2.0f * (1.0f - hs) + hs * rowX, topY};
        foundation.landscape = {lw / 2.0f * (1.0f - hs) + hs * edgeX, foundations.first + ff * foundations.step};
        if (f >= in.freeCellCount) continue;
        PlacePositions& cell = places[kFirstFreeCell + f];
        cell.portrait = {pw / 2.0f * (1.0f + hs) - hs * rowX, topY};
        cell.landscape = {lw / 2.0f * (1.0f + hs) - hs * edgeX, freeCells.first + ff * freeCells.step};
    }

    const float cw = in.column.width, ch = in.column.height;
    for (int n = 0; n < kColumns; ++n) {
        const float nf = static_cast<float>(n);
        PlacePositions& column = places[1 + n];
        column.portrait = {(nf + 1.0f) * gP + cw * sP * (nf + 0.5f), ph - 1.5f * ch * sP - 18.0f * k};
        column.landscape = {lw / 2.0f + (nf - 3.5f) * (cw * sL + gL), lh - ch * sL / 2.0f - 3.0f * gL};
    }
    return places;
}

}  // namespace game
