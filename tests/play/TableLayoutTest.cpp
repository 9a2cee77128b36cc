// The landscape rows of foundations and free cells inside the visible band of the play layer.

#include <gtest/gtest.h>

#include <string>

#include "game/TableLayout.h"
#include "play/PlayFixture.h"

namespace {

using game::LayoutInput;
using game::PilePlaces;
using game::VisibleBand;

// The hd table of a 1920 x 1080 window: 1137.78 x 640 design points, 120 x 168 card art.
LayoutInput hdLandscape(int freeCells, int handSign = 1) {
    LayoutInput in;
    in.portraitWidth = 640.f;
    in.portraitHeight = 1137.78f;
    in.landscapeWidth = 1137.78f;
    in.landscapeHeight = 640.f;
    in.column = {120.f, 168.f};
    in.foundation = {120.f, 168.f};
    in.hdFactor = 2;
    in.handSign = handSign;
    in.freeCellCount = freeCells;
    return in;
}

game::CardScales scalesOf(const LayoutInput& in) {
    return game::calculateCardSize(in.portraitWidth, in.landscapeWidth, in.column.width);
}

float placeHeight(const LayoutInput& in) { return in.foundation.height * scalesOf(in).landscapeCardScale; }

struct BandCase {
    const char* name;
    int freeCells;
    VisibleBand band;
};

class LandscapeBandTest : public testing::TestWithParam<BandCase> {};

// Every place lies inside the band, in its order, no place hidden behind the next; a row
// that fits keeps its step, and one that is moved at all touches the edge it was moved to;
// a taller row fills the band with an even step.
TEST_P(LandscapeBandTest, SideRowsLieInsideTheBand) {
    const BandCase& c = GetParam();
    for (int hand : {1, -1}) {
        SCOPED_TRACE(hand > 0 ? "right hand" : "left hand");
        LayoutInput in = hdLandscape(c.freeCells, hand);
        const PilePlaces free = game::placePiles(in, scalesOf(in));
        in.landscapeBand = c.band;
        const PilePlaces fitted = game::placePiles(in, scalesOf(in));
        const float h = placeHeight(in);
        const float gap = scalesOf(in).landscapeGap;

        for (int pile = 1; pile <= 16; ++pile) {
            EXPECT_EQ(fitted[pile].portrait, free[pile].portrait) << pile;
            EXPECT_FLOAT_EQ(fitted[pile].landscape.x, free[pile].landscape.x) << pile;
            if (game::isTableau(pile)) {
                EXPECT_EQ(fitted[pile].landscape, free[pile].landscape) << pile;
            }
        }
        for (const auto& [first, count] : {std::pair{game::kFirstFoundation, 4}, std::pair{game::kFirstFreeCell, c.freeCells}}) {
            SCOPED_TRACE(first == game::kFirstFoundation ? "foundations" : "free cells");
            const bool spread = float(count) * h + float(count - 1) * gap > c.band.top - c.band.bottom;
            const float lowest = fitted[first].landscape.y - h / 2.f;
            const float highest = fitted[first + count - 1].landscape.y + h / 2.f;
            EXPECT_GE(lowest, c.band.bottom - 1e-3f);
            EXPECT_LE(highest, c.band.top + 1e-3f);
            for (int i = 1; i < count; ++i) {
                const float step = fitted[first + i].landscape.y - fitted[first + i - 1].landscape.y;
                EXPECT_GT(step, 0.f) << i;
                if (spread) {
                    EXPECT_LT(step, h + gap) << i;
                    EXPECT_NEAR(step, fitted[first + 1].landscape.y - fitted[first].landscape.y, 1e-3) << "uneven";
                } else {
                    EXPECT_NEAR(step, h + gap, 1e-3) << i;
                }
            }
            const float shift = fitted[first].landscape.y - free[first].landscape.y;
            if (spread) {
                EXPECT_NEAR(lowest, c.band.bottom, 1e-3);
                EXPECT_NEAR(highest, c.band.top, 1e-3);
            } else if (shift > 1e-3f) {
                EXPECT_NEAR(lowest, c.band.bottom, 1e-3);
            } else if (shift < -1e-3f) {
                EXPECT_NEAR(highest, c.band.top, 1e-3);
            }
        }
    }
}

// The hd row of four needs about 611 points; the shown bar and the lowered layer leave 539.
INSTANTIATE_TEST_SUITE_P(
    Bands, LandscapeBandTest,
    testing::Values(BandCase{"RoomyBandKeepsTheRows", 4, {0.f, 700.f}},
                    BandCase{"BarBelowLiftsOneCell", 1, {300.f, 690.f}},
                    BandCase{"LowTopLowersTwoCells", 2, {0.f, 420.f}},
                    BandCase{"HdBarSpreadsFourPlaces", 4, {151.f, 690.f}},
                    BandCase{"HdBarLiftsTwoCells", 2, {151.f, 690.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LandscapeBandEdgeTest, ABandLowerThanOnePlaceLeavesTheRowsAsTheyWere) {
    LayoutInput in = hdLandscape(4);
    const PilePlaces free = game::placePiles(in, scalesOf(in));
    in.landscapeBand = {200.f, 200.f + placeHeight(in) - 1.f};
    const PilePlaces fitted = game::placePiles(in, scalesOf(in));
    for (int pile = 1; pile <= 16; ++pile) EXPECT_EQ(fitted[pile].landscape, free[pile].landscape) << pile;
}

// A card resting on a free cell moves with the place when a relayout lifts the row.
using RelayoutTest = playtest::PlayFixture;

TEST_F(RelayoutTest, ACardOnAFreeCellFollowsItsPlaceIntoTheBand) {
    designSize(480.f, 320.f);
    useAssetSet("sd");
    ASSERT_NE(startDealt(), nullptr);
    dragTopCardTo(1, game::kFirstFreeCell);
    const int card = top(game::kFirstFreeCell);
    ASSERT_GE(card, 0);
    const float before = engine->pilePlace(game::kFirstFreeCell)->landscapePosition.y;

    host.band = {before + 40.f, 400.f};
    engine->updateRotationNew(1, 1);
    const game::Point place = engine->pilePlace(game::kFirstFreeCell)->landscapePosition;
    EXPECT_GT(place.y, before);
    EXPECT_EQ(engine->table().deck[card].landscapePosition, place);
    EXPECT_EQ(spritePos(card), engine::Vec2(place.x, place.y));
}

}  // namespace
