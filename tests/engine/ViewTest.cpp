// Exact-fit design resolution, scissor clipping in design points, and the draw-call count
// of the recording renderer.

#include "EngineFixture.h"
#include "engine/scene/View.h"

namespace engine::test {
namespace {

class ViewTest : public EngineFixture {
protected:
    // Returns a reference, so setters called through it change the director's own view and a later
    // call reads the changed state.
    View& view() { return director().getView(); }
};

TEST_F(ViewTest, ExactFitScalesEachAxisOnItsOwn) {
    view().setFrameSize({1080, 1920});
    view().setDesignResolutionSize(320, 480);
    EXPECT_FLOAT_EQ(view().getScaleX(), 3.375f);
    EXPECT_FLOAT_EQ(view().getScaleY(), 4.f);
    EXPECT_EQ(view().getViewPortRect(), (PixelRect{0, 0, 1080, 1920}));
    // Window y counts down from the top while design y counts up from the bottom, so window y 0
    // lands at 480. For x, 540 / 3.375 = 160.
    EXPECT_EQ(view().windowToDesign(540, 0), Vec2(160, 480));

    view().setDesignResolutionSize(0, 480);  // refused: the last good size stays
    view().setDesignResolutionSize(320, -1);
    EXPECT_EQ(view().getDesignResolutionSize(), Size(320, 480));
}

TEST_F(ViewTest, ZeroFrameMapsTouchesToTheOriginInsteadOfInfinity) {
    // A frame of 0 by 0 leaves no usable scale to divide a touch by, so the origin is the expected
    // answer.
    view().setFrameSize({0, 0});
    EXPECT_EQ(view().windowToDesign(10, 10), Vec2(0, 0));
}

TEST_F(ViewTest, ScissorChangesRecordedDuringAFrame) {
    // The scissor calls sit in draw() so that they run inside the frame that step() renders.
    class Clipper : public Node {
    public:
        void draw(Renderer&, const AffineTransform&) override {
            View& v = Director::getInstance().getView();
            v.setScissorInPoints(10, 20, 100, 50);  // stored; clipping still off
            v.enableScissor();
            v.setScissorInPoints(1.25f, 2, 3, 4);
            v.disableScissor();
        }
    };
    auto* clipper = new Clipper();
    clipper->autorelease();
    scene->addChild(clipper);
    step();
    const auto& changes = renderer.scissorChanges();
    // Four calls give three records: the first rectangle is held back until clipping is on, then
    // enabling, moving and disabling add one each.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_TRUE(changes[0].enabled);
    // One design point is two pixels here, so {10, 20, 100, 50} becomes {20, 40, 200, 100}.
    EXPECT_EQ((PixelRect{changes[0].x, changes[0].y, changes[0].width, changes[0].height}), (PixelRect{20, 40, 200, 100}));
    EXPECT_TRUE(changes[1].enabled);
    // 1.25 points are 2.5 pixels, recorded as the whole pixel 3.
    EXPECT_EQ((PixelRect{changes[1].x, changes[1].y, changes[1].width, changes[1].height}), (PixelRect{3, 4, 6, 8}));
    EXPECT_FALSE(changes[2].enabled);
    // The getter still answers in points with the fraction kept, even after clipping was turned
    // off.
    EXPECT_EQ(Director::getInstance().getView().getScissorRect(), Rect(1.25f, 2, 3, 4));
}

TEST(RecordingRendererTest, DrawCallsMergeRunsOfTextureBlendAndScissor) {
    auto* texA = reinterpret_cast<Texture2D*>(0x10);  // identities only, never dereferenced
    auto* texB = reinterpret_cast<Texture2D*>(0x20);
    struct Step {
        enum Kind { Quad, Scissor } kind;
        Texture2D* texture;
        BlendMode blend;
        bool scissorOn;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int drawCalls;
    };
    const Step a{Step::Quad, texA, BlendMode::Premultiplied, false};
    const Step b{Step::Quad, texB, BlendMode::Premultiplied, false};
    const Step aAdd{Step::Quad, texA, BlendMode::Additive, false};
    const Step colour{Step::Quad, nullptr, BlendMode::Straight, false};
    // For a scissor step the loop reads scissorOn alone; texture and blend are fillers.
    const Step clipOn{Step::Scissor, nullptr, BlendMode::Straight, true};
    const Step clipOff{Step::Scissor, nullptr, BlendMode::Straight, false};
    // A draw call ends when texture, blend or scissor state differs from the quad before it, so a,
    // b, a costs 3 although texA comes back.
    const std::vector<Case> cases = {
        {"one texture", {a, a, a}, 1},
        {"alternating textures", {a, b, a}, 3},
        {"blend change", {a, aAdd, a}, 3},
        {"coloured quads merge", {colour, colour}, 1},
        {"scissor splits a run", {a, clipOn, a, clipOff, a}, 3},
        {"scissor off while off keeps the run", {a, clipOff, a}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRenderer r;
        r.beginFrame({});
        for (const Step& s : c.steps) {
            if (s.kind == Step::Scissor) {
                r.setScissor(s.scissorOn, 0, 0, 10, 10);
            } else {
                DrawCommand d;
                d.texture = s.texture;
                d.blend = s.blend;
                r.submit(d);
            }
        }
        r.endFrame();
        // The count is read after endFrame(), once the last run is closed.
        EXPECT_EQ(r.lastFrameStats().drawCalls, c.drawCalls);
    }
}

TEST(RecordingRendererTest, KeepsTagsAfterTheSourceStringIsGone) {
    RecordingRenderer r;
    r.beginFrame({});
    {
        // The string dies with this block, so the lookup below succeeds only if submit() kept its
        // own copy of the text.
        std::string name = "card.png";
        DrawCommand d;
        d.tag = name.c_str();
        r.submit(d);
    }
    r.endFrame();
    EXPECT_EQ(r.commandsTagged("card.png").size(), 1u);
}

}  // namespace
}  // namespace engine::test
