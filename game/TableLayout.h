#pragma once
// The geometry of the table: card scale and gap of both layouts from the design size, and
// the resting places of the pile places in portrait and landscape.

#include <limits>

#include "game/model/MoveRules.h"

namespace game {

struct CardScales {
    float portraitCardScale = 1.0f;
    float portraitGap = 0.0f;
    float landscapeCardScale = 1.0f;
    float landscapeGap = 0.0f;
};

struct PlaceSize {
    float width = 0.0f;
    float height = 0.0f;
};

// The height band of the play layer, in its own coordinates, that the screen shows uncovered
// in landscape: above the bottom bar, below the top edge. Unbounded by default.
struct VisibleBand {
    float bottom = -std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();
};

struct LayoutInput {
    float portraitWidth = 0.0f;   // the short side of the design size
    float portraitHeight = 0.0f;  // the long side
    float landscapeWidth = 0.0f;  // the long side
    float landscapeHeight = 0.0f; // the short side
    PlaceSize column;             // content size of an empty column / free-cell place
    PlaceSize foundation;         // content size of a foundation place
    int hdFactor = 1;
    int handSign = 1;             // +1 right hand, -1 left hand
    int freeCellCount = 4;
    bool tablet = false;
    VisibleBand landscapeBand;    // where the landscape rows of foundations and free cells must lie
};

// Eight columns and nine gaps fill the portrait width; 10.3 card widths and 11.3 gaps the
// landscape width. A card width that is not positive gives scale 1 and gap 0.
CardScales calculateCardSize(float portraitWidth, float landscapeWidth, float cardWidth);

// The landscape scale at which the side row of four places, with its three gaps, fits the
// band: the scale of the width where that row already fits or the band is unbounded, else
// the smaller scale (the gap is kept). The whole landscape table takes it, so every card on
// a foundation or free cell shows whole.
CardScales fitLandscapeRows(CardScales scales, float placeHeight, const VisibleBand& band);

// Resting places of piles 1-16 (index 0 unused); free cells beyond freeCellCount stay at
// (0, 0). Foundations and free cells are mirrored for the left hand, the columns are not.
// A landscape row that leaves the visible band is moved just enough to lie inside it; a row
// still taller than the band (scales not fitted) is spread over it with its places
// overlapping evenly. A band lower than one place is ignored.
PilePlaces placePiles(const LayoutInput& in, const CardScales& scales);

// The inset of the landscape rows: 16 on a phone, 25 x hdFactor on a tablet.
float landscapeInset(bool tablet, int hdFactor);

}  // namespace game
