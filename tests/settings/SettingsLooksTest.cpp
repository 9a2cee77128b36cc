// The stored card face, card back and background as every reader takes them: a value out of
// range reads as the settings defaults' value in the main scene, the play layer and the
// settings page alike, is repaired in the store, and every preview shows a frame that exists.

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>

#include "engine/base/Ref.h"
#include "game/LookSettings.h"
#include "settings/SettingsFixture.h"

namespace settingstest {
namespace {

using settings::SettingsScrollView;

struct Look {
    const char* name;
    const game::LookSetting* setting;
    const char* previewFormat;
    engine::Sprite* SettingsScrollView::*preview;
    friend void PrintTo(const Look& l, std::ostream* os) { *os << l.name; }
};

const Look kLooks[] = {
    {"CardFace", &game::kCardFaceLook, "cardFacePreview_%d.png", &SettingsScrollView::cardFacePreview},
    {"CardBack", &game::kCardBackLook, "cardBackPreview_%d.png", &SettingsScrollView::cardBackPreview},
    {"Background", &game::kBackgroundLook, "BackgroundMini_%d.png", &SettingsScrollView::backgroundPreview},
};

std::string formatted(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

class StoredLookTest : public SettingsTest, public ::testing::WithParamInterface<std::tuple<Look, int>> {
protected:
    const Look& look() const { return std::get<0>(GetParam()); }
    int stored() const { return std::get<1>(GetParam()); }
    int expected() const { return look().setting->accepts(stored()) ? stored() : look().setting->fallback; }

    // What the main scene or the play layer took, for the key under test.
    int sceneReading() const {
        if (look().setting == &game::kCardFaceLook) return play()->cardFaceNumber;
        if (look().setting == &game::kCardBackLook) return play()->cardBackNumber;
        const std::string file = std::filesystem::path(menu()->backgroundSprite->getTexture()->filePath()).filename();
        return std::stoi(file.substr(file.find('_') + 1));
    }
    void expectPreview(const SettingsScrollView* shown) const {
        const engine::Sprite* preview = shown->*look().preview;
        ASSERT_NE(preview, nullptr) << "a preview of a frame that exists";
        EXPECT_TRUE(shows(preview, formatted(look().previewFormat, expected()).c_str()));
    }
    void expectStored() const { EXPECT_EQ(store().getInt(look().setting->key), expected()); }
};

TEST_P(StoredLookTest, ReadsAsTheDefaultForEveryReaderAndIsRepaired) {
    {
        SCOPED_TRACE("loading: the main scene and the play layer read it first");
        launchWith({{look().setting->key, stored()}});
        ASSERT_NE(play(), nullptr);
        EXPECT_EQ(sceneReading(), expected());
        expectStored();
        expectPreview(page());
    }
    if (look().setting != &game::kBackgroundLook) {
        SCOPED_TRACE("a new play layer");
        store().setInt(look().setting->key, stored());
        menu()->pushNewGame(nullptr);
        step();
        ASSERT_NE(play(), nullptr);
        EXPECT_EQ(sceneReading(), expected());
        expectStored();
    }
    {
        SCOPED_TRACE("a new settings page");
        store().setInt(look().setting->key, stored());
        engine::RefPtr<SettingsScrollView> fresh(SettingsScrollView::createLayer());
        ASSERT_NE(fresh.get(), nullptr);
        expectPreview(fresh.get());
        expectStored();
    }
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLookTest,
                         ::testing::Combine(::testing::ValuesIn(kLooks), ::testing::Values(0, 7, -1, 10, 21, 9999)),
                         [](const auto& info) {
                             const int n = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + (n < 0 ? "Minus" : "") +
                                    std::to_string(n < 0 ? -n : n);
                         });

// The player's own image without a stored path: the default background and its preview.
TEST_F(SettingsTest, AnOwnBackgroundWithoutAPathPreviewsTheDefault) {
    launchWith({{"SettingBackground", game::kCustomBackgroundNumber}});
    ASSERT_NE(page()->backgroundPreview, nullptr);
    EXPECT_TRUE(shows(page()->backgroundPreview, "BackgroundMini_1.png"));
    EXPECT_FALSE(menu()->customBackground);
}

}  // namespace
}  // namespace settingstest
