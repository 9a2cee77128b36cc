// The settings page's picker pages (backgrounds, card backs, card faces), the about page,
// and the player's own background image.
//
// A page opens by sliding the whole page layer one page width to the left (25h less on a
// long landscape screen, where a black strip covers the seam) and shows beside it. Only one
// slide runs at a time, to an absolute target; its end callback removes the page it was
// started for. The page's clip stays where the view rests, so a sliding page draws only
// inside the panel.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LocalizedString.h"
#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "app/bridge/NativeHooks.h"
#include "app/CardGameApp.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FileUtils.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/base/Writer.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "game/GameEngine.h"
#include "game/LookSettings.h"
#include "scene/MenuController.h"
#include "screens/DailyChallenge.h"
#include "settings/Settings.h"
#include "settings/SettingsScrollView.h"
#include "widgets/BatchMenuItem.h"
#include "widgets/ScrollMenu.h"
#include "widgets/ScrollView.h"
#include "widgets/SizedLabel.h"

namespace settings {
namespace {

constexpr const char* kBitmapFont = "arial.fnt";
constexpr float kSlideTime = 0.2f;
constexpr float kFadeTime = 0.6f;
constexpr float kCustomDelay = 0.01f;
// Both the own-image tile's itemValue and the number stored under "SettingBackground" for it. The
// numbered tiles run from 1 to 8, so 20 cannot be mistaken for one of them.
constexpr int kCustomTile = 20;
// Takes the place of a locked back's own number in its itemValue. Real backs run from 1 to 9, so
// pushSelectCardBack can tell a locked tile by this value alone.
constexpr int kLockedBack = 100;
constexpr std::uint8_t kLockedShade = 89;
constexpr const char* kCustomFile = "CustomBackground.png";

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound() { app::SoundEffectFast::createSoundEffect("Button", 1); }
std::string text(const char* key) { return app::LocalizedString::create(key); }
scene::MenuController* menu() { return scene::MenuController::sharedInstance(); }

// The pattern must hold exactly one int conversion. A name longer than 63 characters is cut off,
// not overrun.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

// The tile's value from its itemValue text; -1 for anything else.
int tileValue(engine::Ref* sender) {
    const auto* item = dynamic_cast<engine::MenuItem*>(sender);
    if (!item) return -1;
    int value = -1;
    const std::string& s = item->itemValue;
    // The whole text has to be the number: "20" gives 20, while "20a" stops before the end and an
    // empty text is a parse error, so both give -1. Callers reject values below 1, which covers -1
    // too.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() ? value : -1;
}

// The image handed over by the activity and not yet applied. Any thread.
struct PendingImage {
    std::mutex mutex;
    std::shared_ptr<const app::CustomBackgroundImage> image;
};

// A function-local static is constructed on first use, and that is thread-safe, so whichever
// thread comes first may create the slot.
PendingImage& pending() {
    static PendingImage slot;
    return slot;
}

// The answer may be out of date once the lock is released. It serves only as an early way out;
// changeToCustomThreadSafe tests the image it really takes.
bool hasPendingImage() {
    std::lock_guard lock(pending().mutex);
    return pending().image != nullptr;
}

std::shared_ptr<const app::CustomBackgroundImage> takePendingImage() {
    std::lock_guard lock(pending().mutex);
    // Moving from a shared_ptr leaves it null, so taking the image also empties the slot and a
    // second taker gets null.
    return std::move(pending().image);
}

// The frame loop was stopped for the platform's image picker.
std::atomic<bool> g_stoppedForPicker{false};

// Turned clockwise by 90 degrees, as the sprite shows it.
engine::Image turnedClockwise(const engine::Image& image) {
    const int w = image.width(), h = image.height();
    // The cast comes first so that the whole product is computed in size_t; as int it could
    // overflow for a large image.
    std::vector<std::uint8_t> out(static_cast<size_t>(w) * h * 4);
    const std::vector<std::uint8_t>& in = image.pixels();
    // The result is h wide and w high, so y runs over w rows and x over h columns.
    for (int y = 0; y < w; ++y)
        for (int x = 0; x < h; ++x) {
            // Column y of the source, read from the bottom up, becomes row y of the result. For a
            // 3 x 2 image, target (0, 0) reads source row 1, column 0, byte 12: the bottom left
            // pixel moves to the top left. Target (1, 0) reads row 0, column 0, so the top left
            // pixel moves to the top right.
            const size_t from = (static_cast<size_t>(h - 1 - x) * w + y) * 4;
            const size_t to = (static_cast<size_t>(y) * h + x) * 4;
            std::copy_n(in.begin() + static_cast<std::ptrdiff_t>(from), 4, out.begin() + static_cast<std::ptrdiff_t>(to));
        }
    return engine::Image(h, w, std::move(out));
}

// The image as the screen shows it (turned when asked), no larger than what covers the
// screen's pixels.
engine::Image atScreenSize(engine::Image image, bool rotated, engine::Size frame) {
    // The turn has to come before measuring, because width and height are compared with the
    // frame's sides as the player sees them.
    if (rotated) image = turnedClockwise(image);
    const float w = static_cast<float>(image.width()), h = static_cast<float>(image.height());
    // The larger ratio is the one at which both sides still cover the frame. A 4000 x 3000 image
    // on a 2000 x 1000 frame gives max(0.5, 0.33) = 0.5, so the longer side goes down to 2000.
    const float cover = std::max(frame.width / w, frame.height / h);
    // An image is never enlarged: from a ratio of 1 up it is returned as it is. The negated
    // comparison also catches NaN and a frame without size.
    if (!(cover > 0.f) || cover >= 1.f) return image;
    // Rounded up, so that the fraction lost in the conversion to int does not leave the image a
    // pixel short of the frame.
    const int side = static_cast<int>(std::ceil(std::max(w, h) * cover));
    return image.scaledToFit(std::max(side, 1));
}

// The image shown last on the table; a kept file that is no longer the one shown changes no key.
std::uint64_t g_shownImage = 0;

// The settings point at the kept file, unless the table has shown something else meanwhile.
void pointSettingsAt(const std::string& path, std::uint64_t shown) {
    const scene::MenuController* m = scene::MenuController::sharedInstance();
    // With images 4 and 5 picked in quick succession, the task for 4 finds g_shownImage at 5 and
    // leaves the keys alone; the task for 5 writes them. The table must also still be showing a
    // custom background.
    if (shown != g_shownImage || !m || !m->customBackground) return;
    engine::SettingsStore::shared().setInt("SettingBackground", kCustomTile);
    engine::SettingsStore::shared().setString("BackgroundImage", path);
}

// On the writer thread: the image as the screen shows it, at most screen size, kept as a PNG;
// the keys follow on the frame loop once the file is written.
void keepCustomImage(std::shared_ptr<const app::CustomBackgroundImage> image, std::uint64_t shown) {
    // Frame size and path are read here and captured by value, so the writer's job does not touch
    // the director or the page.
    const engine::Size frame = engine::Director::getInstance().getView().getFrameSize();
    const std::string path = SettingsScrollView::customBackgroundPath();
    // The job shares ownership of the image, which keeps the pixels alive until they are encoded,
    // even after the caller has let go of them.
    engine::Writer::shared().submit([image = std::move(image), frame, path, shown] {
        const std::optional<engine::Image> pixels =
            engine::Image::fromPixels(image->pixels.data(), engine::PixelFormat::RGBA8888, image->width, image->height);
        // The test for missing pixels comes first, so the optional is only dereferenced when it
        // holds an image. On either failure the job ends before the post, and the stored keys keep
        // their earlier values.
        if (!pixels || !engine::FileUtils::shared().writeFileAtomically(
                           path, atScreenSize(*pixels, image->rotation != 0, frame).encodePng())) {
            engine::log("picked background could not be kept in %s; shown until the app ends", path.c_str());
            return false;
        }
        // Posted only after a successful write, so the keys are not pointed at a file that failed
        // to be written. The task captures no page and may run after the page is gone.
        engine::FrameQueue::shared().post([path, shown] { pointSettingsAt(path, shown); });
        return true;
    });
}

}  // namespace

// --- geometry -----------------------------------------------------------------------------

bool SettingsScrollView::tallLandscape() const {
    // Both sides are compared strictly, so a square window counts as neither tall landscape nor
    // tall portrait. Without an application object the answer is false as well.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    return application && application->aspectRatio >= 2.f && win.width > win.height;
}

bool SettingsScrollView::tallPortrait() const {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const app::CardGameApp* application = app::CardGameApp::sharedInstance();
    return application && application->aspectRatio >= 2.f && win.width < win.height;
}

// With pw_ = 400 and h() = 1 a long landscape screen slides by 375, which leaves layer position
// 400 showing at x = 25. The edge cover made in beginPage hides that remainder.
float SettingsScrollView::slideDistance() const { return tallLandscape() ? pw_ - 25.f * h() : pw_; }

// The y the tile rows count down from: a little above the view's top.
float SettingsScrollView::pageTop() const {
    return scrollView->getPositionY() + scrollView->getViewSize().height + 25.f * h();
}

bool SettingsScrollView::frameOpen() const {
    const Settings* frame = Settings::sharedInstance();
    return frame && frame->isOpen();
}

// --- openers ------------------------------------------------------------------------------

void SettingsScrollView::addPickerOpeners(float top) {
    // The three openers sit 40h apart under the given top. They are kept in fields because
    // enableOpeners switches them as a group around a slide.
    const float x = cx() + 45.f * h();
    backgroundOpener = addItem(toggleBatch, "moreBacks.png", &SettingsScrollView::pushBackground,
                               {x, top - 45.f * h()}, 0.52f);
    cardBackOpener = addItem(toggleBatch, "moreBacks.png", &SettingsScrollView::pushCardBack,
                             {x, top - 85.f * h()}, 0.52f);
    cardFaceOpener = addItem(toggleBatch, "moreBacks.png", &SettingsScrollView::pushCardFace,
                             {x, top - 125.f * h()}, 0.52f);
}

void SettingsScrollView::enableOpeners(bool enabled) const {
    for (widgets::BatchMenuItem* opener : {backgroundOpener, cardBackOpener, cardFaceOpener})
        if (opener) opener->setEnabled(enabled);
}

// --- slides -------------------------------------------------------------------------------

void SettingsScrollView::slideTo(float x, std::function<void()> ended) {
    // Has to come first, since it clears slideEnded_. It also discards the end of the slide being
    // replaced; a caller that needs that end to run calls finishSlide beforehand, as pushBack
    // does.
    stopSlide();
    // Remembered outside the action so that endSlide can put the layer exactly there, whether the
    // move ran through or was cut short by finishSlide.
    slideTargetX_ = x;
    slideEnded_ = std::move(ended);
    slideAction_ = engine::Sequence::create(engine::MoveTo::create(kSlideTime, {x, getPositionY()}),
                                            engine::CallFunc::create([this] { endSlide(); }));
    runAction(slideAction_);
}

// Finishes the running slide at once: the layer at its target, its end run.
void SettingsScrollView::finishSlide() {
    if (!slideAction_) return;
    // Stopped before endSlide is called, so that the sequence's own CallFunc cannot run the end a
    // second time.
    stopAction(slideAction_);
    endSlide();
}

void SettingsScrollView::endSlide() {
    // Cleared before the callback runs, so that the callback finds no slide running and may start
    // a new one.
    slideAction_ = nullptr;
    setPositionX(slideTargetX_);
    // Moved into a local because the callback may itself call slideTo, which assigns slideEnded_.
    // A moved-from std::function has an unspecified value, hence the explicit null on the next
    // line.
    std::function<void()> ended = std::move(slideEnded_);
    slideEnded_ = nullptr;
    if (ended) ended();
}

// Stops the running slide where it is; its end does not run.
void SettingsScrollView::stopSlide() {
    if (!slideAction_) return;
    engine::Action* running = slideAction_;
    slideAction_ = nullptr;
    slideEnded_ = nullptr;
    stopAction(running);
}

// The first steps every page shares: the slide in, the page node and the edge cover.
bool SettingsScrollView::beginPage() {
    // Refuses while a page exists or a slide runs; during a slide back pickerPage stays set until
    // the end callback. Nothing has been changed when this returns false, so the openers simply
    // return.
    if (modeLocked() || pickerPage || slideAction_) return false;
    sound();
    // Off until the slide in has ended; the callback passed to slideTo turns them on again. The
    // main list's touch stays off for as long as the page shows.
    enableOpeners(false);
    scrollView->setTouchEnabled(false);
    if (tallLandscape()) {
        // It reaches from pw_ - 70h to pw_ + 5h. After a slide of pw_ - 25h that is -45h to 30h on
        // the screen, which covers the 25h of the main page left in view.
        edgeCover = engine::LayerColor::create(engine::Color4B{0, 0, 0, 255}, 75.f * h(),
                                               scrollView->getViewSize().height);
        if (edgeCover) {
            edgeCover->setPosition(pw_ - 70.f * h(), scrollView->getPositionY());
            addChild(edgeCover, 9999);
        }
    }
    slideTo(-slideDistance(), [this] { enableOpeners(true); });
    pickerPage = engine::Node::create();
    addChild(pickerPage, 7);
    if (tallPortrait()) pickerPage->setPositionY(-50.f * h());
    pickerTiles.clear();
    return true;
}

// Reaches only the children present at the moment of the call, so the page builders call it after
// adding their content. Opacity is separate from visibility: a hidden child fades too but stays
// hidden.
void SettingsScrollView::fadeInPage() {
    for (engine::Node* child : pickerPage->getChildren()) {
        child->setOpacity(0);
        child->runAction(engine::FadeIn::create(kFadeTime));
    }
}

void SettingsScrollView::pushBack(engine::Ref*) {
    if (newGameMode) return;
    // Completes a slide still under way. If the page was opening, this lets the openers be enabled
    // again; if it was already sliding back, the page is removed here, pickerPage becomes null and
    // no second slide starts.
    finishSlide();
    Settings* frame = Settings::sharedInstance();
    if (pickerPage) {
        // The callback holds a reference, so the node is still valid when the slide ends, and it
        // names this very page, whatever pickerPage points to by then.
        engine::RefPtr<engine::Node> page(pickerPage);
        slideTo(0.f, [this, page] { pushBackCallFunc(page.get()); });
    }
    scrollView->setTouchEnabled(frameOpen() && !modeLocked());
    // State 0 is the main page; the builders set 1 for backgrounds, 2 for card backs, 3 for card
    // faces and 4 for the about page.
    if (frame) frame->setState(0);
}

void SettingsScrollView::pushBackCallFunc(engine::Node* page) {
    // A null argument stands for the current page. With no page at all, the removal is skipped and
    // only the fields are reset.
    if (!page) page = pickerPage;
    if (page) {
        page->removeAllChildrenWithCleanup(true);
        page->removeFromParentAndCleanup(true);
    }
    // The shared fields belong to the current page, so they are reset only when that is the one
    // removed.
    if (page == pickerPage) {
        pickerPage = nullptr;
        pickerFrame = nullptr;
        pickerTiles.clear();
        if (edgeCover) edgeCover->removeFromParentAndCleanup(true);
        edgeCover = nullptr;
    }
    scrollView->setTouchEnabled(frameOpen() && !modeLocked());
}

// A relayout: the page goes at once and the frame shows the main page.
void SettingsScrollView::closeSubPageAtOnce() {
    // Drops the slide's end callback instead of running it, so the steps below do its work by
    // hand: remove the page, put the layer back to 0 and enable the openers.
    stopSlide();
    if (pickerPage) pushBackCallFunc(pickerPage);
    setPositionX(0.f);
    enableOpeners(true);
    Settings* frame = Settings::sharedInstance();
    if (frame && frame->frameState != 0) {
        scrollView->setTouchEnabled(frameOpen() && !modeLocked());
        frame->setState(0);
    }
}

// --- tiles --------------------------------------------------------------------------------

// A tile: its frame at z 7 and its item alone in a menu bound to the view at z 6.
engine::MenuItemSprite* SettingsScrollView::addTile(const std::string& image, Handler handler, int value,
                                                    engine::Vec2 at, float scale, float rotation, float frameScale,
                                                    bool frameShown) {
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("backgroundFrame.png")) {
        frame->setVisible(frameShown);
        frame->setPosition(at);
        frame->setScale(frameScale);
        frame->setRotation(rotation);
        pickerPage->addChild(frame, 7);
    }
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(image);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(image);
    // Callers that go on to use the item have to test for null, which means one of its two sprites
    // could not be made.
    if (!normal || !selected) return nullptr;
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, selected, this, handler);
    // The number travels as decimal text: tileValue parses it on a tap, and placePickerFrame
    // compares it as text.
    item->itemValue = std::to_string(value);
    item->setPosition(at);
    item->setScale(scale);
    item->setRotation(rotation);
    widgets::ScrollMenu* holder = widgets::ScrollMenu::createAtOrigin(item);
    pickerPage->addChild(holder, 6);
    holder->setIsChildFromScrollView(scrollView);
    pickerTiles.push_back(item);
    return item;
}

engine::LabelBMFont* SettingsScrollView::addPageLabel(const std::string& string, float size, engine::Vec2 anchor,
                                                      engine::Vec2 at, float wrapWidth, int z) {
    engine::LabelBMFont* label = makeLabel(string, size, anchor, at, wrapWidth);
    if (!label) return nullptr;
    pickerPage->addChild(label, z);
    return label;
}

// The frame marker onto the shown tile of the value; hidden at the page's origin when no
// tile has it.
void SettingsScrollView::placePickerFrame(int value) {
    // A locked back carries "100", so a stored look of 7 finds no tile while back 7 is locked, and
    // the marker is hidden. The own-image tile is likewise passed over while it is invisible.
    const std::string wanted = std::to_string(value);
    for (engine::MenuItemSprite* tile : pickerTiles) {
        if (tile->itemValue != wanted || !tile->isVisible()) continue;
        moveFrameOnto(tile);
        return;
    }
    if (!pickerFrame) return;
    pickerFrame->setPosition(0.f, 0.f);
    pickerFrame->setVisible(false);
}

void SettingsScrollView::moveFrameOnto(engine::Ref* sender) {
    const auto* tile = dynamic_cast<engine::Node*>(sender);
    if (!pickerFrame || !tile) return;
    // The tile's position is copied unchanged, since addTile uses the same point for the item in
    // its menu and for the frame sprite on the page.
    pickerFrame->setPosition(tile->getPosition());
    pickerFrame->setVisible(true);
}

// --- the three pickers --------------------------------------------------------------------

void SettingsScrollView::pushBackground(engine::Ref*) {
    if (!beginPage()) return;
    const float u = h(), top = pageTop();
    pickerFrame = engine::Sprite::createWithSpriteFrameName("selectedFrame.png");
    if (pickerFrame) {
        pickerFrame->setScale(0.8f);
        pickerPage->addChild(pickerFrame, 8);
    }
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            // Tiles are numbered down the columns: i is the column, j the row. i = 2, j = 3 gives
            // d = 6 at x = 1.5 pw_ + u and y = top - 215u.
            const int d = 3 * (i - 1) + j;
            // The column offsets are taken from 1.5 pw_, the middle of the second page width,
            // because the page lies to the right of the main page in the same layer.
            const engine::Vec2 at{1.5f * pw_ - 60.f * u + 61.f * u * static_cast<float>(i - 1),
                                  top - 35.f * u - 60.f * u * static_cast<float>(j)};
            // Eight of the nine cells are numbered backgrounds; the last one, i = j = 3, goes to
            // the player's own image.
            if (d <= 8) {
                addTile(numbered("BackgroundMini_%d.png", d), &SettingsScrollView::pushSelectBackground, d, at,
                        1.22f * 0.8f, 0.f, 0.8f);
                continue;
            }
            // The player's own image: built hidden and disabled, its frame hidden too.
            engine::MenuItemSprite* custom = addTile("customBackground.png", &SettingsScrollView::pushSelectBackground,
                                                     kCustomTile, at, 0.8f, 0.f, 0.8f, false);
            if (!custom) continue;
            if (engine::LabelBMFont* caption = widgets::SizedLabel::create(text("gallery"), kBitmapFont, 13.f * u)) {
                caption->setAnchorPoint({0.5f, 0.5f});
                caption->setColor(engine::Color3B{255, 255, 255});
                // The caption is a child of the tile, so this point is in the tile's own
                // coordinates and the caption is hidden along with it.
                caption->setPosition(custom->getContentSize().width * 0.5f, 30.f * u);
                custom->addChild(caption, 1);
            }
            custom->setVisible(false);
            custom->setEnabled(false);
        }
    // Needs the finished tiles, because it looks the stored value up in pickerTiles.
    placePickerFrame(game::readLook(game::kBackgroundLook));
    fadeInPage();
    if (Settings* frame = Settings::sharedInstance()) frame->setState(1);
}

void SettingsScrollView::pushCardBack(engine::Ref*) {
    if (!beginPage()) return;
    const float u = h(), top = pageTop();
    // Raised to at least 0, so that the progress share and the "crowns / needed" text never go
    // negative.
    const int crowns = std::max(0, store().getInt("EwigKronen"));
    pickerFrame = engine::Sprite::createWithSpriteFrameName("selectedFrame.png");
    if (pickerFrame) {
        pickerFrame->setRotation(90.f);
        pickerFrame->setScale(0.9f);
        pickerPage->addChild(pickerFrame, 8);
    }
    for (int c = 0; c <= 2; ++c)
        for (int r = 1; r <= 3; ++r) {
            // Numbered down the columns from 1 to 9: c = 2, r = 1 gives 7.
            const int k = 3 * c + r;
            const int threshold = screens::DailyChallenge::crownThreshold(k);
            const engine::Vec2 at{1.2f * pw_ + 65.f * u * static_cast<float>(c),
                                  top - 30.f * u - 65.f * u * static_cast<float>(r)};
            engine::MenuItemSprite* tile = addTile(numbered("cardBackPreview_%d.png", k),
                                                   &SettingsScrollView::pushSelectCardBack, k, at, 0.9f, -90.f, 0.9f);
            if (!tile) continue;
            tile->setTag(100);
            tile->setIsNormalDarkMenu(true);
            // A threshold of 0 or below is met by any count of crowns.
            if (crowns >= threshold) continue;
            tile->setCascadeColorEnabled(true);
            tile->setColor(engine::Color3B{kLockedShade, kLockedShade, kLockedShade});
            // From here on a tap leads to the daily challenge instead of choosing the back, and
            // the marker cannot land on this tile.
            tile->itemValue = std::to_string(kLockedBack);
            addLockedBackProgress(k, crowns, threshold, at);
        }
    placePickerFrame(game::readLook(game::kCardBackLook));
    addPageLabel("Card designs: Mara Lindqvist", 10.f, {0.f, 0.5f}, {1.2f * pw_, top - 265.f * u}, 0.f, 1);
    fadeInPage();
    if (Settings* frame = Settings::sharedInstance()) frame->setState(2);
}

// The earned part of a locked back's image over its darkened tile, with "crowns / needed".
void SettingsScrollView::addLockedBackProgress(int back, int crowns, int threshold, engine::Vec2 at) {
    const float u = h();
    if (engine::ProgressTimer* bar =
            engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName(numbered("cardBackPreview_%d.png", back)))) {
        bar->setType(engine::ProgressTimer::Type::Bar);
        bar->setMidpoint({0.f, 1.f});
        // The bar varies only along the image's own y axis; the quarter turn below makes that
        // horizontal on the screen.
        bar->setBarChangeRate({0.f, 1.f});
        bar->setPosition(at);
        bar->setRotation(-90.f);
        bar->setScale(0.9f);
        // A tile gets here only with 0 <= crowns < threshold, so the divisor is at least 1 and the
        // result stays below 100. With 15 of 50 crowns the bar shows 30 percent.
        bar->setPercentage(static_cast<float>(crowns) / static_cast<float>(threshold) * 100.f);
        pickerPage->addChild(bar, 6);
    }
    if (engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, 127}, 46.f * u, 17.f * u)) {
        // Makes the position below refer to the anchor set on the next line, so the strip is
        // centred on the tile's x.
        shade->ignoreAnchorPointForPosition(false);
        shade->setAnchorPoint({0.5f, 0.5f});
        shade->setPosition(at.x, at.y - 20.f * u);
        pickerPage->addChild(shade, 6);
    }
    if (engine::Sprite* crown = engine::Sprite::createWithSpriteFrameName("singleKrone.png")) {
        crown->setScale(0.35f);
        crown->setPosition(at.x + 14.f * u, at.y - 20.f * u);
        pickerPage->addChild(crown, 6);
    }
    char count[32];
    // Two ints of at most 11 characters each, the separator and the terminator need 26 bytes, so
    // 32 always suffice.
    std::snprintf(count, sizeof count, "%d / %d", crowns, threshold);
    // Anchored at its right edge, so longer counts grow to the left and away from the crown, whose
    // centre is 8u further right.
    addPageLabel(count, 8.f, {1.f, 0.5f}, {at.x + 6.f * u, at.y - 20.5f * u}, 200.f, 7);
}

void SettingsScrollView::pushCardFace(engine::Ref*) {
    if (!beginPage()) return;
    const float u = h(), top = pageTop();
    pickerFrame = engine::Sprite::createWithSpriteFrameName("selectedFrame.png");
    if (pickerFrame) pickerPage->addChild(pickerFrame, 8);
    for (int c = 0; c <= 1; ++c)
        for (int r = 1; r <= 3; ++r) {
            // Two columns of three, numbered downwards: c = 1, r = 2 gives 5 at x = 1.5 pw_ + 40u
            // and y = top - 160u.
            const int v = 3 * c + r;
            const engine::Vec2 at{1.5f * pw_ - 40.f * u + 80.f * u * static_cast<float>(c),
                                  top - 30.f * u - 65.f * u * static_cast<float>(r)};
            addTile(numbered("cardFacePreview_%d.png", v), &SettingsScrollView::pushSelectCardFace, v, at, 1.f, 0.f,
                    1.f);
        }
    placePickerFrame(game::readLook(game::kCardFaceLook));
    addPageLabel("Card faces: Mara Lindqvist", 10.f, {0.5f, 0.5f}, {1.5f * pw_ - 40.f * u, top - 260.f * u}, 0.f, 1);
    fadeInPage();
    if (Settings* frame = Settings::sharedInstance()) frame->setState(3);
}

// --- choosing -----------------------------------------------------------------------------

void SettingsScrollView::pushSelectBackground(engine::Ref* sender) {
    if (newGameMode) return;
    sound();
    const int value = tileValue(sender);
    // No background is stored on this path. The keys follow only after an image has arrived,
    // become a texture and been written to its file.
    if (value == kCustomTile) {
        store().setBool("RealNoRotStart", true);
        imagePickerOpen = 1;
        app::JNIMethods::openImagePicker();
        moveFrameOnto(sender);
        return;
    }
    // Turns away the -1 of an unreadable tile before anything is stored or the marker moves.
    if (value < 1) return;
    moveFrameOnto(sender);
    // Stored whether or not a menu controller or a preview exists; those two only bring what is
    // already on screen up to date.
    store().setInt("SettingBackground", value);
    if (scene::MenuController* m = menu()) m->pushBackground(value);
    if (backgroundPreview) backgroundPreview->setSpriteFrame(numbered("BackgroundMini_%d.png", value));
}

void SettingsScrollView::pushSelectCardBack(engine::Ref* sender) {
    if (newGameMode) return;
    moveFrameOnto(sender);
    const int value = tileValue(sender);
    sound();
    // A locked back stores nothing. The tap opens the challenge, closes the settings frame and
    // sends the page back to the main one.
    if (value == kLockedBack) {
        if (scene::MenuController* m = menu()) m->pushChallenge(this);
        if (Settings* frame = Settings::sharedInstance()) frame->pushCloseFast();
        pushBack(this);
        return;
    }
    if (value < 1) return;
    store().setInt("SettingCardBack", value);
    if (game::GameEngine* layer = game::GameEngine::sharedInstance()) layer->pushCardBack(value);
    if (cardBackPreview) cardBackPreview->setSpriteFrame(numbered("cardBackPreview_%d.png", value));
}

void SettingsScrollView::pushSelectCardFace(engine::Ref* sender) {
    if (newGameMode) return;
    sound();
    moveFrameOnto(sender);
    const int value = tileValue(sender);
    if (value < 1) return;
    store().setInt("SettingCardFace", value);
    if (game::GameEngine* layer = game::GameEngine::sharedInstance()) layer->pushCardFace(value);
    // The bound matches the six preview images that pushCardFace builds its tiles from.
    if (cardFacePreview && value <= 6) cardFacePreview->setSpriteFrame(numbered("cardFacePreview_%d.png", value));
}

// --- the about page -----------------------------------------------------------------------

void SettingsScrollView::pushAbout(engine::Ref*) {
    if (!beginPage()) return;
    const float u = h(), top = pageTop();
    const float left = 1.5f * pw_ - 80.f * u, right = 1.5f * pw_ + 90.f * u;
    struct Line {
        std::string text;
        bool heading;
        // Offsets count from the page's top and not from the line before, so a hidden line leaves
        // the others where they are.
        float below;  // under the page's top, in h
        bool shown = true;
    };
    const Line lines[] = {
        {text("Development") + ":", true, 80.f},
        {"Jonas Berger", false, 105.f},
        {"Lena Hofmann", false, 125.f},
        {text("Android") + ":", true, 170.f},
        {"Tomas Novak", false, 195.f},
        {text("Windows") + ":", true, 240.f, false},
        {"Ines Duarte", false, 215.f},
    };
    // Headings are anchored at their left edge and names at their right edge, in two columns 170u
    // apart. This page has no tiles and no marker.
    for (const Line& line : lines) {
        engine::LabelBMFont* label =
            line.heading ? addPageLabel(line.text, 11.f, {0.f, 0.5f}, {left, top - line.below * u}, 300.f, 7)
                         : addPageLabel(line.text, 13.f, {1.f, 0.5f}, {right, top - line.below * u}, 250.f, 7);
        if (label) label->setVisible(line.shown);
    }
    fadeInPage();
    if (Settings* frame = Settings::sharedInstance()) frame->setState(4);
}

// --- the player's own background ----------------------------------------------------------

std::string SettingsScrollView::customBackgroundPath() {
    // One fixed name, so each newly kept image replaces the one before it.
    return engine::FileUtils::shared().getWritablePath() + kCustomFile;
}

// Only fills the slot and posts a task, so it may be called from any thread; the texture and the
// nodes are left to the frame loop.
void SettingsScrollView::setCustomBG(std::shared_ptr<const app::CustomBackgroundImage> image) {
    if (!image) return;
    {
        std::lock_guard lock(pending().mutex);
        std::swap(pending().image, image);  // the older one is freed below, outside the lock
    }
    image.reset();
    // Every image posts; the first task due takes the latest image and the others find none.
    engine::FrameQueue::shared().postDelayed(kCustomDelay, [] {
        if (!hasPendingImage()) return;
        SettingsScrollView* page = sharedInstance();
        // Without both objects the image is taken and dropped below, so that it does not turn up
        // on a settings screen opened later.
        if (page && Settings::sharedInstance()) {
            page->changeToCustomThreadSafe();
            return;
        }
        takePendingImage();
        engine::log("picked background arrived before the settings screen exists; not applied");
    });
    // The exchange lets just one caller see true, so the loop is restarted once per stop even when
    // several images arrive, and a loop stopped for another reason is left alone.
    if (g_stoppedForPicker.exchange(false)) engine::Director::getInstance().startAnimation();
}

void SettingsScrollView::changeToCustomThreadSafe() {
    const std::shared_ptr<const app::CustomBackgroundImage> image = takePendingImage();
    // Null when an earlier task has already taken the image. If no texture could be made, the
    // preview and the marker stay as they were.
    if (!image || !applyCustomImage(image)) return;
    imagePickerOpen = 0;
    if (backgroundPreview) backgroundPreview->setSpriteFrame("customBackground.png");
    // The background tiles exist only in state 1; on the other pages the value 20 would match
    // nothing and hide their marker.
    if (pickerPage && Settings::sharedInstance() && Settings::sharedInstance()->frameState == 1)
        placePickerFrame(kCustomTile);
}

// The texture on the table at once; the file written by the writer thread, and only then the
// keys. False when no texture could be made.
bool SettingsScrollView::applyCustomImage(const std::shared_ptr<const app::CustomBackgroundImage>& image) {
    const engine::Size size(static_cast<float>(image->width), static_cast<float>(image->height));
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();  // the RefPtr holds the only reference
    if (!texture->initWithData(image->pixels.data(), engine::PixelFormat::RGBA8888, image->width, image->height,
                               size)) {
        engine::log("picked background of %d x %d could not become a texture", image->width, image->height);
        return false;
    }
    customTexture = texture;
    // The table gets the unturned texture and the turn as a flag, whereas the kept file has the
    // turn worked into its pixels.
    if (scene::MenuController* m = menu()) m->showCustomTexture(texture.get(), image->rotation != 0);
    // Counted up only once the texture exists, so a failed image does not stop the keys of the
    // previous one from being written.
    keepCustomImage(image, ++g_shownImage);
    return true;
}

// The flag records that the loop was stopped here, and setCustomBG relies on it to start the loop
// again when an image comes in.
void SettingsScrollView::openImagePicker() {
    g_stoppedForPicker = true;
    engine::Director::getInstance().stopAnimation();
    app::JNIMethods::hideAd();
    imagePickerOpen = 1;
}

}  // namespace settings
