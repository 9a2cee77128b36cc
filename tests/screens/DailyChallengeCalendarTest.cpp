// The daily-challenge calendar: the month grid, month navigation and which cells and arrows
// react, crowns and the trophy, and what selecting and playing a day writes.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/LocalizedString.h"
#include "engine/base/SettingsStore.h"
#include "screens/DailyChallengeFixture.h"

namespace screenstest {
namespace {

using app::records::CompletedDay;
using app::records::SelectedDate;

// One month and the grid it must give. The row count follows from the other numbers as
// (firstWeekday + days) / 7, rounded up: 6 + 31 = 37 needs 6 rows, while 0 + 28 fits exactly in 4.
struct GridCase {
    const char* name;
    int year, month;
    int firstWeekday;  // 0 = Sunday
    int days;
    int rows;
};

// Found by googletest through the namespace of GridCase, so a failing case is reported by name
// instead of as raw bytes.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class MonthGrid : public DailyChallengeTest, public ::testing::WithParamInterface<GridCase> {};

// Shown on its last day, so every cell is built and enabled.
TEST_P(MonthGrid, PlacesTheFirstOnItsWeekdayAndFillsItsRows) {
    const GridCase& c = GetParam();
    setToday(c.year, c.month, c.days);
    // The start day defaults to the 1st of the shown month, so neither the start limit nor today
    // disables a cell.
    launchWith(c.year, c.month);
    openFromPopup();
    EXPECT_EQ(screen()->firstWeekday, c.firstWeekday);
    EXPECT_EQ(screen()->daysInShownMonth, c.days);
    std::set<float> rows;
    std::set<float> columns;
    // Runs to 31 whatever the month's length, because the slots past the last day must be null:
    // for February 2026 these are days 29 to 31.
    for (int day = 1; day <= 31; ++day) {
        engine::MenuItemSprite* item = screen()->dayCells[static_cast<size_t>(day - 1)];
        if (day > c.days) {
            EXPECT_EQ(item, nullptr) << day;
            continue;
        }
        ASSERT_NE(item, nullptr) << day;
        EXPECT_TRUE(item->isEnabled()) << day;
        // Distinct coordinates stand for rows and columns. This relies on cells of one row sharing
        // exactly the same y, so a cell even slightly out of line would count as an extra row.
        rows.insert(item->getPosition().y);
        columns.insert(item->getPosition().x);
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(c.rows));
    EXPECT_EQ(columns.size(), 7u);
    // The 1st sits in its weekday's column (Sunday first) of the top row.
    const float step = (*columns.rbegin() - *columns.begin()) / 6.f;
    // Seven columns have six gaps, so weekday 0 lands on the leftmost x and weekday 6 on the
    // rightmost.
    EXPECT_FLOAT_EQ(cell(1)->getPosition().x, *columns.begin() + step * static_cast<float>(c.firstWeekday));
    // The y axis points up, so the largest y in the ordered set is the top row.
    EXPECT_FLOAT_EQ(cell(1)->getPosition().y, *rows.rbegin());
}

// 2100 divides by 100 but not by 400, so its February has 28 days; a plain divide-by-four rule
// would give 29 and fail. The lambda's names become part of the test names and must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthGrid,
    ::testing::Values(GridCase{"ThirtyOneDaysFromSaturday", 2026, 8, 6, 31, 6},
                      GridCase{"CommonFebruaryFromSunday", 2026, 2, 0, 28, 4},
                      GridCase{"LeapFebruary", 2024, 2, 4, 29, 5},
                      GridCase{"February2100IsCommon", 2100, 2, 1, 28, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// A disabled arrow stays on screen at half opacity, so both the enabled flag and the opacity are
// checked; either could go stale alone when the month changes.
void expectArrows(const screens::DailyChallenge* s, bool back, bool forward) {
    EXPECT_EQ(s->monthBackItem->isEnabled(), back);
    EXPECT_EQ(s->monthBackItem->getOpacity(), back ? 255 : 127);
    EXPECT_EQ(s->monthForwardItem->isEnabled(), forward);
    EXPECT_EQ(s->monthForwardItem->getOpacity(), forward ? 255 : 127);
}

TEST_F(DailyChallengeTest, TheArrowsCrossTheYearAndStopAtTheStartMonthAndToday) {
    setToday(2027, 1, 15);
    // From November 2026 to January 2027 there are three months to show: one at each limit and one
    // between them with both arrows live.
    launchWith(2026, 11);
    openFromPopup();
    EXPECT_EQ(screen()->monthTitleText, "January 2027");
    expectArrows(screen(), true, false);

    press(screen()->monthBackItem);
    EXPECT_EQ(screen()->monthTitleText, "December 2026");
    // The screen counts months from 1, unlike the stored start day, whose month counts from 0.
    EXPECT_EQ(screen()->shownMonth, 12);
    expectArrows(screen(), true, true);

    press(screen()->monthBackItem);
    EXPECT_EQ(screen()->monthTitleText, "November 2026");
    expectArrows(screen(), false, true);
    press(screen()->monthBackItem);  // disabled: nothing happens
    EXPECT_EQ(screen()->monthTitleText, "November 2026");

    press(screen()->monthForwardItem);
    press(screen()->monthForwardItem);
    EXPECT_EQ(screen()->monthTitleText, "January 2027");
    EXPECT_EQ(screen()->shownYear, 2027);
    expectArrows(screen(), true, false);
    // January holds today, so forward is disabled here and the press must not lead on to February.
    press(screen()->monthForwardItem);
    EXPECT_EQ(screen()->monthTitleText, "January 2027");
}

// Checks one day's cell and label; days count from 1, the arrays from 0. A failed ASSERT leaves
// only this helper, so the caller's loop still goes on to the next day. The colour check ties the
// dark grey to disabled cells, and an enabled label may have any other colour.
void expectCell(int day, bool enabled) {
    engine::MenuItemSprite* item = screens::DailyChallenge::sharedInstance()->dayCells[static_cast<size_t>(day - 1)];
    const engine::LabelBMFont* label = screens::DailyChallenge::sharedInstance()->dayLabels[static_cast<size_t>(day - 1)];
    ASSERT_NE(item, nullptr) << day;
    EXPECT_EQ(item->isEnabled(), enabled) << day;
    EXPECT_EQ(item->getOpacity(), enabled ? 255 : 12) << day;
    ASSERT_NE(label, nullptr) << day;
    EXPECT_EQ(label->getColor() == engine::Color3B(55, 55, 55), !enabled) << day;
}

TEST_F(DailyChallengeTest, CellsBeforeTheStartDayAndAfterTodayAreDisabled) {
    setToday(2026, 3, 18);
    // The calendar starts on 10 January 2026. The completed 2 January lies before that and must
    // still come out disabled in the January loop below.
    launchWith(2026, 1, {{2, 1, 2026, 0}}, 0, 10);
    openFromPopup();
    for (int day = 1; day <= 31; ++day) expectCell(day, day <= 18);
    press(cell(25));  // disabled: the selection stays today
    EXPECT_EQ(screen()->selectedDay, 18);

    press(screen()->monthBackItem);  // February: a month between
    for (int day = 1; day <= 28; ++day) expectCell(day, true);
    press(screen()->monthBackItem);  // January, the start month from day 10
    for (int day = 1; day <= 31; ++day) expectCell(day, day >= 10);
}

TEST_F(DailyChallengeTest, CompletedDaysWearCrownsAndOnlyAFullMonthShowsTheTrophy) {
    std::vector<CompletedDay> days;
    // The fourth value decides the crown: 12 gives the big one, 0 the plain one.
    for (int d = 1; d <= 28; ++d) days.push_back({d, 2, 2026, d == 3 ? 12 : 0});
    days.push_back({4, 3, 2026, 12});
    days.push_back({5, 3, 2026, 0});
    // Matches 5 March in day and month, so if the year were ignored it would raise March's count
    // from 2 to 3.
    days.push_back({5, 3, 2025, 12});  // another year
    setToday(2026, 3, 31);
    // The total of 31 is stored on its own as EwigKronen; it is not derived from the 31 completed
    // days written beside it.
    launchWith(2026, 2, days, 31);
    openFromPopup();

    EXPECT_TRUE(shows(screen()->dayCrowns[3], "BigChallengeCrown.png"));
    EXPECT_TRUE(shows(screen()->dayCrowns[4], "ChallengeCrown.png"));
    EXPECT_EQ(screen()->dayCrowns[5], nullptr);
    EXPECT_FALSE(screen()->dayLabels[3]->isVisible());  // the number hides under the crown
    EXPECT_TRUE(screen()->dayLabels[5]->isVisible());
    // Today, the 31st, is the selected day, so this frame on the 4th comes from its completion and
    // not from a selection. A missing image makes shows() return false, which fails the check
    // instead of crashing.
    EXPECT_TRUE(shows(cell(4)->getNormalImage() ? static_cast<engine::Sprite*>(cell(4)->getNormalImage()) : nullptr,
                      "SelectedChallenge.png"));
    EXPECT_EQ(cell(4)->itemFlag, 1);
    EXPECT_EQ(cell(6)->itemFlag, 0);
    EXPECT_TRUE(cell(4)->isEnabled());  // a completed day can be played again
    EXPECT_TRUE(shows(screen()->trophySprite, "noTrophy.png"));
    EXPECT_EQ(screen()->trophySprite->getOpacity(), 89);
    EXPECT_EQ(screen()->monthCrownCount, 2);
    // The expected text goes through the same lookup as the screen's, so the check holds in
    // whichever language is in force.
    EXPECT_EQ(screen()->monthCounterLabel->getString(), app::LocalizedString::create("Monat") + "   2");
    EXPECT_EQ(screen()->crownCounterLabel->getString(), "31   " + app::LocalizedString::create("Ewig"));

    // All 28 days of February 2026 are completed, which turns the faded placeholder into the full
    // trophy.
    press(screen()->monthBackItem);
    EXPECT_TRUE(shows(screen()->trophySprite, "Trophy.png"));
    EXPECT_EQ(screen()->trophySprite->getOpacity(), 255);
    EXPECT_TRUE(shows(screen()->dayCrowns[2], "BigChallengeCrown.png"));
    EXPECT_EQ(screen()->monthCrownCount, 28);
}

TEST_F(DailyChallengeTest, NegativeCrownsReadAsNone) {
    launchWith(2026, 3, {}, -7);
    openFromPopup();
    EXPECT_EQ(screen()->crownCount, 0);
    EXPECT_EQ(screen()->crownCounterLabel->getString(), "0   " + app::LocalizedString::create("Ewig"));
}

TEST_F(DailyChallengeTest, OpeningAndTappingLeaveSelectedDateAloneAndPlayWritesIt) {
    setToday(2026, 3, 18);
    launchWith(2026, 1, {{7, 3, 2026, 12}});
    // A known record, different from each day tapped below, so that a write by opening or tapping
    // would show. The last field is the day of the year: 31 + 2 = 33.
    const SelectedDate before{2, 2, 2026, 1, 33};
    ASSERT_TRUE(app::records::writeSelectedDate(before).succeeded());
    openFromPopup();
    EXPECT_EQ(screen()->selectedDateText, "18. March");
    EXPECT_EQ(screen()->challengePlayLabel->getString(), app::LocalizedString::create("play"));

    press(cell(7));
    EXPECT_EQ(screen()->selectedDateLabel->getString(), "7. March");
    EXPECT_EQ(screen()->challengePlayLabel->getString(), app::LocalizedString::create("complete"));
    press(screen()->monthBackItem);
    press(cell(11));
    EXPECT_EQ(screen()->selectedDateLabel->getString(), "11. February");
    // Two taps and a month change have altered the labels, yet the record is still the one written
    // before opening.
    EXPECT_EQ(selectedDate(), before);

    press(screen()->challengePlayItem);
    EXPECT_FALSE(screen()->isOpen());
    // Day of the year 42 is January's 31 days plus 11.
    EXPECT_EQ(selectedDate(), (SelectedDate{11, 2, 2026, 1, 42}));
    // A past day stores 1 here, today's challenge stores 2, and the value stays 0 when no daily
    // game starts.
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 1);
    EXPECT_TRUE(play()->dailyRound);

    // Looking at the calendar during the past day's game moves it to no other day.
    stepSeconds(1.f);
    openFromPopup();
    press(cell(18));
    // Closing without playing drops the tapped 18th, so the running game keeps its own date.
    press(screen()->calendarCloseItem);
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_EQ(selectedDate(), (SelectedDate{11, 2, 2026, 1, 42}));
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 1);
}

TEST_F(DailyChallengeTest, PlayingTodayMakesATodaysChallenge) {
    setToday(2026, 12, 31);
    launchWith(2026, 12);
    openFromPopup();
    // No cell is tapped first: opening has already selected today, so play writes 31 December, day
    // 365 of a common year.
    press(screen()->challengePlayItem);
    EXPECT_EQ(selectedDate(), (SelectedDate{31, 12, 2026, 1, 365}));
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 2);
    EXPECT_TRUE(play()->dailyRound);
    EXPECT_TRUE(play()->isTouchEnabled());
    EXPECT_TRUE(menu()->isTouchEnabled());
}

TEST_F(DailyChallengeTest, AFailedWriteStartsNoDailyGame) {
    launchWith(2026, 3);
    // Kept to compare by address: after the failed write the same GameEngine object must still be
    // in play.
    const game::GameEngine* before = play();
    openFromPopup();
    // A directory in the record's place makes the write fail.
    std::filesystem::create_directories(app::records::recordPath(app::records::kSelectedDate));
    press(screen()->challengePlayItem);
    EXPECT_EQ(play(), before);
    EXPECT_EQ(store().getInt("dailyChallengeRunde"), 0);
    // Removes the obstacle so that the path can hold a record again.
    std::filesystem::remove_all(app::records::recordPath(app::records::kSelectedDate));
}

TEST_F(DailyChallengeTest, ClosingForgetsEveryNodeItMade) {
    launchWith(2026, 3);
    openFromPopup();
    EXPECT_FALSE(play()->isTouchEnabled());
    press(screen()->calendarCloseItem);
    EXPECT_FALSE(screen()->isOpen());
    EXPECT_TRUE(screen()->getChildren().empty());
    // The casts give pointers of different types one common type for the list. They are read after
    // the close, so a member left pointing at a removed node would show up as non-null.
    for (const void* node : {static_cast<const void*>(screen()->selectedDateLabel),
                             static_cast<const void*>(screen()->challengePlayLabel),
                             static_cast<const void*>(screen()->challengeTextLabel),
                             static_cast<const void*>(screen()->monthBackItem),
                             static_cast<const void*>(screen()->calendarMenu),
                             static_cast<const void*>(screen()->challengePlayItem),
                             static_cast<const void*>(screen()->rewardItem),
                             static_cast<const void*>(screen()->trophySprite), static_cast<const void*>(cell(1))})
        EXPECT_EQ(node, nullptr);
    EXPECT_TRUE(play()->isTouchEnabled());
    stepSeconds(0.5f);
    EXPECT_TRUE(menu()->playPopupOpen);  // back where the calendar was opened from
}

TEST_F(DailyChallengeTest, AStartDayThatDoesNotParseIsRebuiltFromTheEarliestCompletedMonth) {
    setToday(2026, 3, 18);
    launchWith(2026, 3, {{9, 11, 2025, 0}, {2, 1, 2026, 12}});
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the calendar opens.
    std::ofstream(app::records::recordPath(app::records::kStartDay)) << "not a property list";
    // Without this, an older readable copy of the start day could hide the damage.
    std::filesystem::remove(app::records::previousGenerationPath(app::records::kStartDay));
    openFromPopup();
    // The stored month counts from 0 and the year from 1900, so this is 1 November 2025: the first
    // of the month, not the 9th that was completed. The screen holds the same month as 11 and
    // 2025.
    EXPECT_EQ(app::records::readStartDay(), (app::records::StartDay{1, 10, 125}));
    EXPECT_EQ(screen()->startMonth, 11);
    EXPECT_EQ(screen()->startYear, 2025);
}

TEST_F(DailyChallengeTest, OpeningDuringADragPutsTheDraggedCardBackFirst) {
    launchWith(2026, 3);
    game::GameEngine* table = play();
    const int top = table->table().topIndex(1);
    ASSERT_GE(top, 0);
    game::CardSprite* card = table->cardSprite(top);
    const engine::Vec2 resting = card->getPosition();
    // The sprite's position is relative to its parent, and the touch needs a point in the world.
    engine::Vec2 at = card->getParent()->convertToWorldSpace(resting);
    at.y -= table->hitRaise();
    const int finger = 5;
    auto& touches = director().getTouchDispatcher();
    const engine::Vec2 down = toWindow(at), moved = toWindow({at.x + 60.f, at.y + 80.f});
    touches.handleTouchesBegin(&finger, &down.x, &down.y, 1);
    step();
    touches.handleTouchesMove(&finger, &moved.x, &moved.y, 1);
    step();
    // Without a drag under way the checks below would pass without proving anything.
    ASSERT_TRUE(table->dragActive);

    // Called directly because finger 5 is still down on the card.
    menu()->pushChallenge(nullptr);
    EXPECT_TRUE(screen()->isOpen());
    EXPECT_FALSE(table->dragActive);
    EXPECT_EQ(card->getPosition(), resting);
    // Counted after the opening, so lifting the finger later must not add a move or shift the
    // card.
    const int moves = menu()->moves;
    touches.handleTouchesEnd(&finger, &moved.x, &moved.y, 1);
    stepSeconds(0.5f);
    EXPECT_EQ(menu()->moves, moves);
    EXPECT_EQ(card->getPosition(), resting);
}

}  // namespace
}  // namespace screenstest
