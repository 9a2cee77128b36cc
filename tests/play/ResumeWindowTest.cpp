// A game saved in one window and resumed in another: the stored resting places belong to the
// old window's design size and asset set, so the resume lays every card out again from its
// pile and row.

#include <string>

#include "play/PositionFixture.h"

namespace playtest {
namespace {

// The design size and asset set the launch chooses for a window.
struct Window {
    float designWidth, designHeight;
    bool hd;
};
constexpr Window kHd540x960{640.f, 1137.78f, true};
constexpr Window kHd600x960{750.f, 1200.f, true};
constexpr Window kHd960x540{1137.78f, 640.f, true};  // also 1920 x 1080
constexpr Window kSd480x800{192.f, 320.f, false};
constexpr Window kSd800x480{320.f, 192.f, false};

struct ResumeWindowCase {
    const char* name;
    Window saved, resumed;
};

// Columns, two foundations and three free cells.
const Position kSpreadPosition = {
    {1, "4c 5c 6c 7c 8c 9c Tc Jc Qc Kc"}, {2, "As 5s 6s 7s 8s 9s Ts Js Qs Ks 4s"},
    {3, "Ah 5h 6h 7h 8h 9h Th Jh Qh Kh"}, {4, "3d 4d 5d 6d 7d 8d 9d Td Jd Qd Kd"},
    {5, "3h"}, {6, "2s"}, {7, "2h"}, {8, "2d"}, {9, "Ac 2c"}, {10, "Ad"}, {13, "3c"}, {14, "3s"}, {15, "4h"}};

class ResumeWindowTest : public PositionFixture, public testing::WithParamInterface<ResumeWindowCase> {
protected:
    void openWindow(const Window& w) {
        designSize(w.designWidth, w.designHeight);
        useAssetSet(w.hd ? "hd" : "sd");
        settings().setBool("isHD", w.hd);
    }
};

TEST_P(ResumeWindowTest, EveryCardLiesOnThePlaceOfItsPileAndRow) {
    const ResumeWindowCase& c = GetParam();
    openWindow(c.saved);
    ASSERT_NE(startOnHistory({kSpreadPosition}), nullptr);  // saved with the first window's places

    openWindow(c.resumed);
    ASSERT_NE(start(), nullptr);
    step(1);
    ASSERT_FALSE(engine->dealing);
    const engine::Size design = director().getWinSize();
    ASSERT_EQ(engine->landscapeLayout, design.width > design.height);
    const float step = engine->rowStepPoints();
    for (int i = 0; i < 52; ++i) {
        const game::Card& card = engine->table().deck[i];
        SCOPED_TRACE("pile " + std::to_string(card.column) + " row " + std::to_string(card.row));
        const game::CardSprite* place = engine->pilePlace(card.column);
        ASSERT_NE(place, nullptr);
        const float below = game::isTableau(card.column) ? float(card.row - 1) * step : 0.f;
        const engine::Vec2 expected = place->getPosition() - engine::Vec2(0.f, below);
        EXPECT_EQ(spritePos(i), expected);
        // Both resting places follow the layout in use, so a turn of the window keeps them.
        for (bool landscape : {false, true}) {
            const game::Point rest = place->restingPlace(landscape);
            EXPECT_EQ(card.restingPlace(landscape), (game::Point{rest.x, rest.y - below})) << landscape;
        }
        const engine::Vec2 at = spritePos(i);
        EXPECT_TRUE(at.x > 0.f && at.x < design.width && at.y > 0.f && at.y < design.height)
            << at.x << ", " << at.y << " outside " << design.width << " x " << design.height;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResumeWindowTest,
    testing::Values(ResumeWindowCase{"Hd540x960ToSd480x800", kHd540x960, kSd480x800},
                    ResumeWindowCase{"Sd480x800ToHd540x960", kSd480x800, kHd540x960},
                    ResumeWindowCase{"Hd540x960ToHd600x960", kHd540x960, kHd600x960},
                    ResumeWindowCase{"Hd540x960ToHd960x540", kHd540x960, kHd960x540},
                    ResumeWindowCase{"Hd960x540ToSd480x800", kHd960x540, kSd480x800},
                    ResumeWindowCase{"Sd800x480ToHd1920x1080", kSd800x480, kHd960x540},
                    ResumeWindowCase{"Hd1920x1080ToSd800x480", kHd960x540, kSd800x480}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playtest
