// The sized bitmap-font label: its scale by font size, its wrap width and later changes.

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/nodes/BMFontConfiguration.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine_base/TestFiles.h"
#include "widgets/SizedLabel.h"

namespace widgets::test {
namespace {

using engine::LabelBMFont;

// 'A' advances 10, a space 5; lines are 10 high.
constexpr const char* kFont = R"(info face="Sized Test" size=10
common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1
page id=0 file="sized.png"
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0
char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=10 page=0
)";

class SizedLabelTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        ASSERT_TRUE(engine::Image(16, 16, std::vector<uint8_t>(16 * 16 * 4, 255)).savePng(dir / "sized.png"));
        std::ofstream(dir / "sized.fnt", std::ios::binary) << kFont;
    }
    void TearDown() override {
        engine::BMFontConfiguration::purgeCache();
        engine::TextureCache::shared().removeAllTextures();
        WidgetFixture::TearDown();
    }
    std::string font() const { return dir / "sized.fnt"; }

    // `words` words of "AAAA" (40 units) separated by spaces (5 units).
    static std::string words(int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += (i ? " AAAA" : "AAAA");
        return text;
    }

    testfiles::TempDir dir;
};

TEST_F(SizedLabelTest, ScaleFollowsTheFontSize) {
    const struct {
        float size;
        float scale;
    } cases[] = {
        {62.f, 1.0625f},
        {31.f, 0.53125f},
        {20.f, 20.f * 1.0625f / 62.f},
        {0.f, 1.f},            // refused: unscaled
        {-12.f, 1.f},          // refused
        {std::nanf(""), 1.f},  // refused
    };
    for (const auto& c : cases) {
        LabelBMFont* label = SizedLabel::create("A", font(), c.size);
        ASSERT_NE(label, nullptr) << c.size;
        EXPECT_FLOAT_EQ(label->getScaleX(), c.scale) << c.size;
        EXPECT_FLOAT_EQ(label->getScaleY(), c.scale) << c.size;
    }
}

TEST_F(SizedLabelTest, WrapsAtAThousandUnscaledUnitsUntilTheWidthIsSet) {
    // 23 words are 23 x 40 + 22 x 5 = 1030 units: two lines at 1000, whatever the scale.
    LabelBMFont* label = SizedLabel::create(words(23), font(), 31.f, engine::TextAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getWidth(), SizedLabel::kWrapWidth);
    EXPECT_EQ(label->getAlignment(), engine::TextAlignment::Center);
    EXPECT_EQ(label->getContentSize().height, 20.f);
    EXPECT_EQ(SizedLabel::create(words(22), font(), 31.f)->getContentSize().height, 10.f);  // 985 units

    label->setWidth(85.f);  // two words a line, in unscaled units
    EXPECT_EQ(label->getContentSize().height, 120.f);
    EXPECT_FLOAT_EQ(label->getScale(), 0.53125f);

    label->setScale(2.f);  // replaces the size's scale
    EXPECT_EQ(label->getScaleX(), 2.f);
    EXPECT_EQ(label->getWidth(), 85.f);
}

TEST_F(SizedLabelTest, MissingFontGivesNull) {
    EXPECT_EQ(SizedLabel::create("A", dir / "none.fnt", 30.f), nullptr);
}

}  // namespace
}  // namespace widgets::test
