// Pile places for portrait and landscape, both hands, 1, 2 and 4 free cells, HD factor 1 and 2.

#include <tuple>

#include "play/PlayFixture.h"

namespace playtest {
namespace {

// One combination of screen and settings the layout is checked under. leftHand goes into
// "SettingLeft", freeCells into "SettingSuits", and hd picks both the "isHD" setting and the card
// sheets.
struct LayoutCase {
    bool landscape;
    bool leftHand;
    int freeCells;
    bool hd;
};

// Builds the test's name suffix, for example "LandscapeRight2CellsHd". GoogleTest wants letters,
// digits or underscores and a different name per case, so each field of the case has to appear in
// it.
std::string caseName(const testing::TestParamInfo<LayoutCase>& info) {
    const LayoutCase& c = info.param;
    return std::string(c.landscape ? "Landscape" : "Portrait") + (c.leftHand ? "Left" : "Right") +
           std::to_string(c.freeCells) + "Cells" + (c.hd ? "Hd" : "Sd");
}

// The full cross product: 2 orientations x 2 hands x 3 cell counts x 2 HD factors = 24 cases.
std::vector<LayoutCase> allCases() {
    std::vector<LayoutCase> cases;
    for (bool landscape : {false, true})
        for (bool left : {false, true})
            for (int cells : {1, 2, 4})
                for (bool hd : {false, true}) cases.push_back({landscape, left, cells, hd});
    return cases;
}

class LayoutTest : public PlayFixture, public testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, PlacesThePilesOfTheLayoutInUse) {
    const LayoutCase c = GetParam();
    const float k = c.hd ? 2.f : 1.f;
    // Size, settings and card sheets have to be in place before startDealt(), which creates the
    // layer that is measured below.
    designSize(c.landscape ? 480.f * k : 320.f * k, c.landscape ? 320.f * k : 480.f * k);
    settings().setBool("isHD", c.hd);
    settings().setBool("SettingLeft", c.leftHand);
    settings().setInt("SettingSuits", c.freeCells);
    useAssetSet(c.hd ? "hd" : "sd");
    ASSERT_NE(startDealt(), nullptr);

    EXPECT_EQ(engine->landscapeLayout, c.landscape);
    EXPECT_EQ(engine->handSign, c.leftHand ? -1 : 1);
    EXPECT_EQ(engine->hdFactor, int(k));
    // Both layouts are checked in every case, whichever is in use, so both pairs of sizes are
    // needed. At k = 2 they are 640 x 960 and 960 x 640.
    const float pw = 320.f * k, ph = 480.f * k, lw = 480.f * k, lh = 320.f * k;
    EXPECT_EQ(engine->portraitWidth, pw);
    EXPECT_EQ(engine->landscapeWidth, lw);

    // Only the free cells in play exist, all named places do.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NE(engine->getChildByName("TypeCardStack" + std::to_string(i)), nullptr);
        EXPECT_EQ(engine->getChildByName("FreeCardStack" + std::to_string(i)) != nullptr, i <= c.freeCells) << i;
    }
    for (int i = 1; i <= 8; ++i) ASSERT_NE(engine->getChildByName("CardStack" + std::to_string(i)), nullptr);

    auto place = [&](int pile) { return engine->pilePlace(pile); };
    // Unscaled sizes of the place nodes; they are multiplied by the card scale of either layout
    // wherever a distance on screen is meant.
    const float w = place(1)->getContentSize().width;
    const float h = place(9)->getContentSize().height;

    // A scaled card is 1.07 / 9 of the portrait width and 1.07 / 11.3 of the landscape width.
    EXPECT_NEAR(w * engine->portraitCardScale, pw * 1.07f / 9.f, 1e-3);
    EXPECT_NEAR(w * engine->landscapeCardScale, lw * 1.07f / 11.3f, 1e-3);
    const float scale = c.landscape ? engine->landscapeCardScale : engine->portraitCardScale;
    for (int pile = 1; pile <= 16; ++pile) {
        // Piles 1-8 are columns, 9-12 foundations, 13-16 free cells. With one free cell, 14-16
        // have no place and are skipped.
        if (!place(pile)) continue;
        const game::Point rest = place(pile)->restingPlace(c.landscape);
        EXPECT_EQ(place(pile)->getPosition(), engine::Vec2(rest.x, rest.y)) << pile;
        EXPECT_FLOAT_EQ(place(pile)->getScale(), scale) << pile;
    }

    // Portrait: foundations above the columns at the hand's side, free cells at the other.
    const float sP = engine->portraitCardScale, gP = engine->portraitGap;
    for (int f = 0; f < 4; ++f) {
        // Foundations start at the outer edge and run inwards: above columns 1, 2, 3, 4 for the
        // right hand and 8, 7, 6, 5 for the left. The free cells below mirror this from the
        // opposite edge.
        const int under = c.leftHand ? 8 - f : f + 1;
        EXPECT_NEAR(place(9 + f)->portraitPosition.x, place(under)->portraitPosition.x, 1e-3) << f;
        EXPECT_NEAR(place(9 + f)->portraitPosition.y, ph - h * sP / 2 - gP, 1e-3);
        if (f < c.freeCells) {
            const int cellUnder = c.leftHand ? f + 1 : 8 - f;
            EXPECT_NEAR(place(13 + f)->portraitPosition.x, place(cellUnder)->portraitPosition.x, 1e-3) << f;
        }
    }
    for (int n = 0; n < 8; ++n) {
        // The first card's centre lies one and a half card heights and 18 points (36 at HD factor
        // 2) under the top edge, leaving room for the row of foundations and cells.
        EXPECT_NEAR(place(1 + n)->portraitPosition.y, ph - 1.5f * h * sP - 18.f * k, 1e-3);
        // Columns are symmetric about the middle and never mirrored.
        EXPECT_NEAR(place(1 + n)->portraitPosition.x + place(8 - n)->portraitPosition.x, pw, 1e-3);
        // Pairs 1 with 8, 2 with 7 and so on: their x values add up to the full width.
        EXPECT_NEAR(place(1 + n)->landscapePosition.x + place(8 - n)->landscapePosition.x, lw, 1e-3);
    }

    // Landscape: both rows centred on the inset middle (10 lower at HD factor 1), one above
    // another by a card and a gap; foundations at the hand's edge.
    const float sL = engine->landscapeCardScale, gL = engine->landscapeGap;
    // Gives 16 + 160 - 10 = 166 at HD factor 1 and 16 + 320 = 336 at factor 2.
    const float middle = 16.f + lh / 2 - (c.hd ? 0.f : 10.f);
    // The mean of evenly spaced centres is the middle of the row, so one check serves 1, 2 and 4
    // cells; for a single cell it is that cell's own y.
    auto meanY = [&](int firstPile, int count) {
        float sum = 0;
        for (int i = 0; i < count; ++i) sum += place(firstPile + i)->landscapePosition.y;
        return sum / float(count);
    };
    EXPECT_NEAR(meanY(9, 4), middle, 1e-3);
    EXPECT_NEAR(meanY(13, c.freeCells), middle, 1e-3);
    // y grows upwards, so a higher pile number lies higher on the screen.
    for (int f = 1; f < 4; ++f)
        EXPECT_NEAR(place(9 + f)->landscapePosition.y - place(8 + f)->landscapePosition.y, h * sL + gL, 1e-3);
    // Centre of an edge card: two gaps and half a card in from the side. Foundations and free
    // cells swap sides with the hand.
    const float edge = 2 * gL + w * sL / 2;
    EXPECT_NEAR(place(9)->landscapePosition.x, c.leftHand ? lw - edge : edge, 1e-3);
    EXPECT_NEAR(place(13)->landscapePosition.x, c.leftHand ? edge : lw - edge, 1e-3);

    // Every dealt card rests where its column's place says, row steps lower.
    for (const game::Card& card : engine->table().deck) {
        // Rows count from 1, so row 1 lies on the place itself and row 3 two steps lower.
        const game::Point base = place(card.column)->restingPlace(c.landscape);
        const game::Point rest = c.landscape ? card.landscapePosition : card.portraitPosition;
        EXPECT_FLOAT_EQ(rest.x, base.x);
        EXPECT_FLOAT_EQ(base.y - rest.y, engine->rowStepPoints() * float(card.row - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutTest, testing::ValuesIn(allCases()), caseName);

using LayoutEdgeTest = PlayFixture;

// The free-cell count of 4 comes from the fixture. The landscape height is 640, so the expected
// middle is 50 + 320 = 370, where a device that is no tablet gets 336.
TEST_F(LayoutEdgeTest, LandscapeInsetOnATabletAtHdFactorTwoIsFifty) {
    host.tablet = true;
    designSize(960.f, 640.f);
    settings().setBool("isHD", true);
    useAssetSet("hd");
    ASSERT_NE(start(), nullptr);
    EXPECT_NEAR(engine->pilePlace(13)->landscapePosition.y - engine->pilePlace(9)->landscapePosition.y,
                0.f, 1e-3);  // four cells: rows level
    float sum = 0;
    for (int i = 9; i <= 12; ++i) sum += engine->pilePlace(i)->landscapePosition.y;
    EXPECT_NEAR(sum / 4, 50.f + 320.f, 1e-3);
}

// Pins the tie: with equal sides neither orientation is wider, and landscape has to win.
TEST_F(LayoutEdgeTest, ASquareDesignSizeIsLaidOutAsLandscape) {
    designSize(400.f, 400.f);
    ASSERT_NE(start(), nullptr);
    EXPECT_TRUE(engine->landscapeLayout);
}

}  // namespace
}  // namespace playtest
