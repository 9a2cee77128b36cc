// The statistics page: the rows it builds from the store, the glyph merge into one shared
// label, the scroll bar's fade and the top of the page at every opening.

#include <map>
#include <string>
#include <vector>

#include "app/Edition.h"
#include "scene/WinRecords.h"
#include "screens/StatistikFixture.h"

namespace screenstest {
namespace {

using Values = std::vector<std::string>;

TEST_F(StatistikTest, EveryVariantShowsItsOwnStoredValues) {
    launchWith();
    const std::map<std::string, int> keys = {
        {"AllWins", 3},          {"playedGames", 4},      {"AllScore", 1234},     {"yukonPunkte", 77},
        {"OneCardTime", 0},      {"TwoCardTime", 95},     {"FourCardTime", 80},   {"totalTime", 61},
        {"totalMoves", 1000},    {"longestSiegesserie", 6}, {"tenWinsHints", 2},  {"fiveWinsUndo", 1},
        {"OneCardWins", 2},      {"playedGamesOne", -5},  {"OneCardScore", 500},  {"TwoCardWins", 1},
        {"playedGamesTwo", 2},   {"TwoCardScore", 300},   {"FourCardWins", 0},    {"playedGamesFour", 0},
        {"FourCardScore", 0},    {"yukonWins", 1},        {"yukonPlayedGames", 3}, {"yukonTime", 4503},
    };
    for (const auto& [key, value] : keys) store().setInt(key, value);
    openFromPopup();
    ASSERT_TRUE(screen()->isOpen());
    const Values expected = {
        // all games: won, played, ratio, score, Easy score, best time, total time, moves, average,
        // longest streak, wins without hints, wins without undo
        "3", "4", "75.0%", "1234", "77", "1:20", "1:01", "1000", "250", "6", "2", "1",
        "2", "0", "0.0%", "500", "0:00",    // one free cell: a negative played count shows 0
        "1", "2", "50.0%", "300", "1:35",   // two free cells
        "0", "0", "0.0%", "0", "1:20",      // four free cells
        "1", "3", "33.3%", "77", "75:03",   // Easy
    };
    EXPECT_EQ(shownValues(), expected);
}

// Easy wins as the win bookkeeping records them: those with 2 free cells go to keys of their
// own, the others to the Easy variant's; the Easy section and the Easy score show them all.
TEST_F(StatistikTest, TheEasySectionShowsEasyWinsWithEveryFreeCellCount) {
    struct Case {
        const char* name;
        std::vector<scene::WonGame> easyWinsByCells[3];  // 1, 2 and 4 free cells
        Values easy;                                     // won, played, ratio, score, best time
        std::string easyScore;                           // the first section's Easy score
    };
    const std::string fc = app::kPackageId;
    const Case cases[] = {
        {"two cells only", {{}, {{40, 100, "", fc}}, {}}, {"1", "4", "25.0%", "40", "1:40"}, "40"},
        {"all counts",
         {{{30, 50, "", fc}}, {{70, 200, "", fc}, {20, 45, "", fc}}, {{60, 90, "", fc}}},
         {"4", "4", "100.0%", "70", "0:45"},
         "70"},
        {"no two-cell win", {{{30, 50, "", fc}}, {}, {}}, {"1", "4", "25.0%", "30", "0:50"}, "30"},
    };
    launchWith();
    const char* records[] = {"yukonWins", "yukonPunkte", "yukonTime", "TwoCardWinsModeTwo",
                             "TwoCardScoreModeTwo", "TwoCardTimeModeTwo"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* key : records) store().setInt(key, 0);
        store().setInt("yukonPlayedGames", 4);
        const int cells[3] = {1, 2, 4};
        for (int i = 0; i < 3; ++i)
            for (const scene::WonGame& win : c.easyWinsByCells[i])
                scene::WinRecords::saveToLeaderboard(cells[i], true, win);
        openFromPopup();
        ASSERT_TRUE(screen()->isOpen());
        const Values shown = shownValues();
        ASSERT_EQ(shown.size(), 32u);
        EXPECT_EQ(Values(shown.end() - 5, shown.end()), c.easy);
        EXPECT_EQ(shown[4], c.easyScore);
        screen()->pushCloseStatistics(nullptr);
        stepSeconds(0.5f);
    }
}

TEST_F(StatistikTest, EveryBuildLeavesOneSharedLabelWithTheGlyphsOfAllNames) {
    launchWith();
    auto check = [](const char* when) -> size_t {
        SCOPED_TRACE(when);
        const auto shared = emptyLabels();
        EXPECT_EQ(shared.size(), 1u);
        if (shared.size() != 1u) return 0;
        EXPECT_EQ(shared.front(), page()->sharedLabel);
        // Titles and names (anchor (0, 0.5)) gave their glyphs away and are gone.
        for (const engine::Node* child : page()->contentLayer->getChildren()) {
            const auto* label = dynamic_cast<const engine::LabelBMFont*>(child);
            if (label) {
                EXPECT_NE(label->getAnchorPoint(), engine::Vec2(0.f, 0.5f)) << label->getString();
            }
        }
        return page()->sharedLabel->getChildrenCount();
    };
    const size_t built = check("at stage two");
    EXPECT_GT(built, 100u);  // five titles and twenty-eight names
    openFromPopup();
    EXPECT_EQ(check("opened"), built);
    page()->openStatistik();
    EXPECT_EQ(check("built again"), built);
    tapOn(screen()->deleteItem);
    stepSeconds(0.3f);
    tapOn(screen()->noItem);
    EXPECT_EQ(check("after No"), built);
    page()->refreshStatistikValues();
    EXPECT_EQ(check("refreshed"), built);
}

TEST_F(StatistikTest, ARebuildMakesTheScrollBarAnewInsideTheContent) {
    launchWith();
    openFromPopup();
    const engine::RefPtr<engine::LayerColor> before(page()->scrollBar);
    page()->openStatistik();
    ASSERT_NE(page()->scrollBar, nullptr);
    EXPECT_NE(page()->scrollBar, before.get());
    EXPECT_EQ(page()->scrollBar->getParent(), page()->contentLayer);
    EXPECT_EQ(before->getParent(), nullptr);
    step(3);  // the tick reads the new bar
    EXPECT_FLOAT_EQ(page()->scrollBar->getPositionY(), -page()->contentLayer->getPositionY() * 1.35f);
}

TEST_F(StatistikTest, ScrollBarFadesInWhileTheFingerIsDownAndOutOnceItLifts) {
    launchWith();
    openFromPopup();
    ASSERT_EQ(page()->scrollBar->getOpacity(), 0);
    const engine::Vec2 onPage = drawnCentre(page()->scrollView);
    const std::vector<int> fadeIn = {17, 34, 51, 68, 85, 102, 119, 136, 153, 170, 187, 204, 221, 229, 229, 229};
    const std::vector<int> fadeOut = {211, 193, 175, 157, 139, 121, 103, 85, 67, 49, 31, 13, 0, 0};
    std::vector<int> seen;
    press(onPage);  // one tick per frame
    seen.push_back(page()->scrollBar->getOpacity());
    for (size_t i = 1; i < fadeIn.size(); ++i) {
        step();
        seen.push_back(page()->scrollBar->getOpacity());
    }
    EXPECT_EQ(seen, fadeIn);
    seen.clear();
    release(onPage);  // no move: no glide
    seen.push_back(page()->scrollBar->getOpacity());
    for (size_t i = 1; i < fadeOut.size(); ++i) {
        step();
        seen.push_back(page()->scrollBar->getOpacity());
    }
    EXPECT_EQ(seen, fadeOut);
}

TEST_F(StatistikTest, TheBarStaysShownWhileTheContentGlidesAndTravelsWithIt) {
    launchWith();
    openFromPopup();
    const engine::Vec2 start = drawnCentre(page()->scrollView);
    const float top = page()->contentLayer->getPositionY();
    press(start);
    step(14);  // fully shown
    for (int i = 1; i <= 8; ++i) moveTo(start + engine::Vec2(0.f, 12.f * i));
    release(start + engine::Vec2(0.f, 96.f));
    EXPECT_GT(page()->contentLayer->getPositionY(), top);  // the content moved up
    // The release frame's tick may come before the glide's first one sets `decelerating`:
    // one step down, then up again.
    step(2);
    int frames = 0;
    while (page()->scrollView->decelerating && frames < 600) {
        step();
        ++frames;
        EXPECT_EQ(page()->scrollBar->getOpacity(), 229) << "frame " << frames << " of the glide";
    }
    EXPECT_GT(frames, 5);
    stepSeconds(0.5f);
    EXPECT_EQ(page()->scrollBar->getOpacity(), 0);
    EXPECT_FLOAT_EQ(page()->scrollBar->getPositionY(), -page()->contentLayer->getPositionY() * 1.35f);
}

TEST_F(StatistikTest, EveryOpeningShowsTheTopOfThePage) {
    launchWith();
    openFromPopup();
    const float h = 2.f;
    widgets::ScrollView* view = page()->scrollView;
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 240.f * h - 860.8f * h);  // the top of the content
    EXPECT_EQ(view->getPosition(), engine::Vec2(0.f, 50.f * h));
    view->setContentOffset({0.f, -100.f}, false);
    tapOn(screen()->closeItem);
    ASSERT_FALSE(screen()->isOpen());
    openFromPopup();
    ASSERT_TRUE(screen()->isOpen());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 240.f * h - 860.8f * h);
}

}  // namespace
}  // namespace screenstest
