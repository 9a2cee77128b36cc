// The bar's behaviour: the slide in and out, the play popup, the button handlers, the
// shared pop-in and the per-frame control states.

#include "app/SoundEffectFast.h"
#include "app/bridge/JNIMethods.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/SettingsStore.h"
#include "engine/nodes/LabelBMFont.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "game/GameEngine.h"
#include "platform/audio/AudioKit.h"
#include "scene/MenuController.h"
#include "scene/MenuEditions.h"
#include "screens/DailyChallenge.h"
#include "screens/Statistik.h"
#include "screens/WinAnimation.h"
#include "settings/Settings.h"

namespace scene {
namespace {

// Slides the bottom bar in and out, opens and closes the play popup, answers the buttons and
// refreshes the controls once a frame. Two flags carry the state: pushHide flips barShown, and
// pushPlay calls pushHide before it flips playPopupOpen, so a raised bar goes down as the popup
// opens and comes back as it closes. Both stop running actions first, because a callback queued by
// the previous animation could otherwise hide nodes that have just been shown again. update
// derives visibility, opacity and position from the flags and the play layer.
constexpr float kSlide = 0.15f;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
void sound(const char* name) { app::SoundEffectFast::createSoundEffect(name, 1); }

// Null pointers are skipped, so callers can list nodes that were not built. The void() arm gives
// both sides of the conditional the same type, which lets the fold take calls that return nothing.
template <class... Nodes>
void stopAll(Nodes*... nodes) {
    ((nodes ? nodes->stopAllActions() : void()), ...);
}

// Null-tolerant like stopAll. It changes visibility alone; buttons that must also stop taking
// presses need a separate setEnabled.
template <class... Nodes>
void showAll(bool visible, Nodes*... nodes) {
    ((nodes ? nodes->setVisible(visible) : void()), ...);
}

}  // namespace

// Unfolds a node vertically to the height scale it has on entry, after the delay. That scale must
// already be the final one: a call while the node is still flattened would take 0 as the target.
void MenuController::startButtonEffect(engine::Node* node, float delay) {
    if (!node) return;
    const float scaleY = node->getScaleY();
    node->setScaleY(0.f);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::EaseInOut::create(engine::ScaleTo::create(0.1f, node->getScaleX(), scaleY), 2.f)));
}

// --- the slide ----------------------------------------------------------------------------

void MenuController::pushHide(engine::Ref*) {
    if (!bottomBar) return;
    // A won game blocks raising the bar, but a bar that is already up can still be lowered.
    if (!barShown && playLayer && playLayer->getGewonnen()) return;
    sound("pushSlide");
    // This also ends the hide button's endless fade, which is why breatheHideButton is started
    // again below. Stopping the button drops a pending hideBarItemsCallFunc too, so a bar raised
    // again in mid-slide keeps its items.
    stopAll(bottomBar, hideButton);
    const float barHeight = bottomBar->getContentSize().height * bottomBar->getScaleY();
    if (!barShown) {
        // Positions are in fractions of the drawn height. For a height of 200 the bar rests at y =
        // 100 when shown and at y = -75 when hidden, so with a centred anchor a strip of 25 stays
        // on screen.
        bottomBar->runAction(engine::MoveTo::create(kSlide, engine::Vec2(designShort * 0.5f, 0.5f * barHeight)));
        if (hideButton) hideButton->runAction(engine::ScaleTo::create(kSlide, hideButton->getScaleX(), hideButtonScaleY));
        // The items appear before the slide so that they ride up with the bar; on the way down
        // they are hidden after it.
        showAll(true, barFiller, playButton, hintButton, undoButton, settingsButton);
        if (gamesButton) {
            gamesButton->setVisible(false);
            gamesButton->setEnabled(false);
        }
    } else {
        bottomBar->runAction(engine::MoveTo::create(kSlide, engine::Vec2(designShort * 0.5f, -0.375f * barHeight)));
        if (hideButton) {
            // The negative scale turns the button upside down as the sign of a lowered bar. The
            // callback waits for the end of the slide so that the bar does not go down empty.
            hideButton->runAction(engine::Sequence::create(
                engine::ScaleTo::create(kSlide, hideButton->getScaleX(), -hideButtonScaleY),
                engine::CallFunc::create(this, &MenuController::hideBarItemsCallFunc)));
        }
    }
    breatheHideButton();
    barShown = !barShown;
}

// Fades between 204 and 127 without end, so stopAllActions must come before a new call or two
// loops would fight over the opacity.
void MenuController::breatheHideButton() {
    if (!hideButton) return;
    hideButton->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseInOut::create(engine::FadeTo::create(0.9f, 204), 2.f),
                                 engine::EaseInOut::create(engine::FadeTo::create(0.9f, 127), 2.f))));
}

void MenuController::hideBarItemsCallFunc() {
    showAll(false, barFiller, playButton, hintButton, undoButton, gamesButton, settingsButton);
}

// --- the play popup -----------------------------------------------------------------------

void MenuController::fitPlayPopupBackdrop(float width, float height) {
    if (!playPopupBackdrop) return;
    // Sizes the backdrop in the bar's coordinates, dividing by the bar's scale to cancel it. With
    // both bar scales and buttonScale at 0.5, scaleY becomes 10 and scaleX 1 before the divisor.
    // Needs bottomBar, which pushPlay has checked.
    playPopupBackdrop->setScale(1.f);
    playPopupBackdrop->setScaleY(1.f / ((bottomBar->getScaleY() / buttonScale) / 10.f));
    playPopupBackdrop->setScaleX(1.f / (bottomBar->getScaleX() / buttonScale));
    playPopupBackdrop->setPosition(bottomBar->getContentSize().width * 0.5f, height * 0.5f);
    const float divisor = hdAssets ? 1.2f : width < height ? 1.53f : 1.76f;
    playPopupBackdrop->setScaleX(playPopupBackdrop->getScaleX() / divisor);
}

void MenuController::pushPlay(engine::Ref*) {
    if (!bottomBar) return;
    fitPlayPopupBackdrop(designShort, designLong);
    // In these editions the statistics item is greyed and disabled while the stored "isSpiderette"
    // flag is set. It is worked out at each press, so a changed setting shows the next time the
    // popup opens.
    if (statisticItem && isKlondikeEdition(bundleId)) {
        const bool easy = store().getBool("isSpiderette");
        statisticItem->setEnabled(!easy);
        statisticItem->setColor(easy ? engine::Color3B{120, 120, 120} : engine::Color3B{255, 255, 255});
    }
    pushHide(this);
    sound("Button");
    // Cancels what the last opening or closing left running, above all the backdrop's
    // hidePlayPopupCallFunc, which would hide a popup reopened during the fade.
    stopAll(playPopupHeadline, newGameItem, replayItem, statisticItem, challengeItem, cancelItem, playPopupDimmer,
            playPopupBackdrop);
    if (!playPopupOpen) {
        openPlayPopup();
    } else {
        closePlayPopup();
    }
    playPopupOpen = !playPopupOpen;
}

void MenuController::openPlayPopup() {
    // Must precede the headline, whose text is chosen from the "LastGameMode" value stored here.
    if (klondikeOrFreeCell) store().setBool("LastGameMode", store().getInt("TmpGameMode") == 2);
    playPopupHeadline->setString(gameName(store().getBool("LastGameMode")));
    if (headlineGraphic) headlineGraphic->setPosition(playPopupHeadline->getContentSize().width * 0.5f, 38.f * hdFactor);
    engine::Node* items[] = {newGameItem, replayItem, statisticItem, challengeItem, cancelItem};
    // Shrinks the popup on smaller assets: 0.65 where designShort is below designLong, 0.55
    // otherwise.
    const float f = hdAssets ? 1.f : designShort < designLong ? 0.65f : 0.55f;
    const float w = bottomBar->getContentSize().width;
    // Dividing by the bar's scale turns a height in design units into the bar's own units, putting
    // the block around 67% of designLong.
    const float y0 = designLong * 0.67f / bottomBar->getScaleY();
    const float s = buttonSpacing;
    // Starts the node transparent and cancels the bar's scale, so that headlineScale, buttonScale
    // and f alone decide the drawn size. This also restores the full scaleY that startButtonEffect
    // reads later.
    auto fit = [&](engine::Node* node) {
        node->setOpacity(0);
        node->setScaleX(headlineScale / (bottomBar->getScaleX() / buttonScale) * f);
        node->setScaleY(headlineScale / (bottomBar->getScaleY() / buttonScale) * f);
    };
    fit(playPopupHeadline);
    playPopupHeadline->setPosition(w * 0.5f, 3.f * s * 0.85f * f + 44.f * hdFactor + y0);
    // With a spacing of 100, f = 1 and hdFactor = 2, the rows lie at +100, -70, -240, -410 and
    // -580 from y0, and the headline at +343. A missing item leaves its row empty; the others do
    // not move up.
    for (int i = 0; i < 5; ++i) {
        if (!items[i]) continue;
        fit(items[i]);
        items[i]->setPosition(w * 0.5f, 50.f * hdFactor - 2.f * i * s * 0.85f * f + y0);
    }
    // Builds a new action per call, so no two nodes share one.
    auto fadeIn = [] { return engine::EaseOut::create(engine::FadeTo::create(0.15f, 255), 1.5f); };
    playPopupHeadline->runAction(fadeIn());
    for (engine::Node* node : items)
        if (node) node->runAction(fadeIn());
    // Shown only after their opacity is 0, so the headline and items do not flash at full
    // strength.
    showAll(true, playPopupHeadline, headlineGraphic, newGameItem, replayItem, statisticItem, challengeItem,
            cancelItem, playPopupDimmer, playPopupBackdrop);
    if (playPopupDimmer) {
        playPopupDimmer->runAction(engine::Sequence::create(
            engine::FadeTo::create(0.15f, 242), engine::DelayTime::create(0.2f),
            engine::CallFunc::create([this] { playPopupDimmerCallFunc(242); })));
        playPopupDimmer->setEnabled(true);
    }
    if (playPopupBackdrop) playPopupBackdrop->runAction(fadeIn());
    // The items are flattened at once and unfold one after another, the first just after the 0.15
    // s fade. The last ends at 0.25 + 0.1 = 0.35 s, when the dimmer's callback also fires.
    const float delays[] = {0.17f, 0.19f, 0.21f, 0.23f, 0.25f};
    for (int i = 0; i < 5; ++i) startButtonEffect(items[i], delays[i]);
}

void MenuController::closePlayPopup() {
    const float x = bottomBar->getContentSize().width * 0.5f;
    playPopupHeadline->setPosition(x, -130.f * hdFactor);
    engine::Node* items[] = {newGameItem, replayItem, statisticItem, challengeItem, cancelItem};
    // The headline and items jump below the bar's origin at once, without an animation. With
    // hdFactor 2 the items go to y = -260, -440, -620, -800 and -980.
    for (int i = 0; i < 5; ++i)
        if (items[i]) items[i]->setPosition(x - 25.f * hdFactor, (-130.f - 90.f * i) * hdFactor);
    if (playPopupDimmer) {
        playPopupDimmer->runAction(engine::Sequence::create(
            engine::FadeTo::create(0.15f, 0), engine::DelayTime::create(0.2f),
            engine::CallFunc::create([this] { playPopupDimmerCallFunc(0); })));
        // Disabled right away, so the dimmer takes no presses while it fades.
        playPopupDimmer->setEnabled(false);
    }
    // The popup is hidden when the backdrop has faded; without a backdrop there is no fade to wait
    // for.
    if (playPopupBackdrop) {
        playPopupBackdrop->runAction(
            engine::Sequence::create(engine::EaseOut::create(engine::FadeTo::create(0.15f, 0), 1.5f),
                                     engine::CallFunc::create(this, &MenuController::hidePlayPopupCallFunc)));
    } else {
        hidePlayPopupCallFunc();
    }
}

void MenuController::playPopupDimmerCallFunc(float opacity) {
    // The value must lie within 0 to 255 to survive the cast.
    if (playPopupDimmer) playPopupDimmer->setOpacity(static_cast<std::uint8_t>(opacity));
}

void MenuController::hidePlayPopupCallFunc() {
    if (playPopupBackdrop) playPopupBackdrop->setOpacity(0);
    showAll(false, playPopupHeadline, headlineGraphic, newGameItem, replayItem, statisticItem, challengeItem,
            cancelItem, playPopupDimmer, playPopupBackdrop);
}

// --- button handlers ----------------------------------------------------------------------

void MenuController::pushUndo(engine::Ref*) {
    if (playLayer && playLayer->dragActive) return;
    // The opacity serves as the enabled state: updateUndoButton sets 216 when a move can be undone
    // and 51 when not, and 127.5 separates the two. Changing those values means checking this
    // limit.
    if (!undoButton || undoButton->getOpacity() < 127.5f) return;
    if (playLayer && playLayer->finishing) return;
    if (screens::WinAnimation::sharedInstance()) return;
    if (!playLayer) return;
    sound("pushUndo");
    playLayer->pushUndoFkt();
}

void MenuController::pushHint(engine::Ref*) {
    sound("Button");
    if (playLayer) playLayer->pushShowHintFunc();
}

void MenuController::pushSettingsFast(engine::Ref*) {
    if (settingsRefused()) return;
    // A card still held is let go before the settings cover the table.
    if (playLayer) playLayer->cancelDrag();
    if (barShown) pushHide(this);
    // Set after the slide, so the flag reads as shown even though the bar is down: the quick
    // buttons stay hidden and the next pushHide takes the lowering branch.
    barShown = 1;
    sound("Button");
    settingsLayer->setVisible(true);
    settingsLayer->showSettings(true);
}

void MenuController::pushWinableGameVideo(engine::Ref*) {
    sound("Button");
    if (playLayer) playLayer->startGameBot();
    pushHide(this);
    if (hideButton) {
        // With the button disabled the bar cannot be called back by it, and updateQuickControls
        // keeps the quick undo button hidden as well.
        hideButton->setEnabled(false);
        hideButton->setVisible(false);
    }
    showAll(false, timeLabel, scoreCaption, scoreLabel, movesCaption, movesLabel);
}

// The games-services dashboard, with the stored scores sent first. The bar keeps the games
// button hidden and disabled in this edition.
void MenuController::pushGameCenter(engine::Ref*) {
    pushHide(this);
    sound("Button");
    sendScores();
    app::JNIMethods::openDashboardJNI();
}

void MenuController::showStarButton(bool shown) {
    if (!starButton) return;
    starButton->setVisible(shown);
    starButton->setEnabled(shown);
}

// --- per frame ------------------------------------------------------------------------------

void MenuController::update(float) {
    // Runs even before loading is finished; the calls below wait for loaded.
    CkUpdate();
    if (!loaded) return;
    updateBanner();
    updateQuickControls();
    updateUndoButton();
    changePlayButton();
}

void MenuController::updateBanner() {
    // The popup must be open, and then either condition is enough: "Inches" above 5, or at least
    // seven played games together with a non-zero orientation. One of the two calls below goes out
    // per frame, so repeats are normal.
    const bool show = playPopupOpen && (store().getInt("Inches") > 5 ||
                                        (playedGamesCount > 6 && app::JNIMethods::getCurrentOrientation()));
    if (show) {
        app::JNIMethods::showAd();
    } else {
        app::JNIMethods::hideAd();
    }
    if (adBackdrop) adBackdrop->setVisible(false);
}

bool MenuController::anyScreenOpen() const {
    // A layer that does not exist counts as closed. updateTime relies on this too, to hold the
    // clock.
    return (statistikLayer && statistikLayer->isOpen()) || (settingsLayer && settingsLayer->isOpen()) ||
           (dailyChallengeLayer && dailyChallengeLayer->isOpen());
}

void MenuController::updateQuickControls() {
    if (anyScreenOpen() || playPopupOpen || popupUp() || gameOver || barShown) {
        showAll(false, quickSettingsButton, quickUndoButton);
        return;
    }
    if (quickSettingsButton) {
        quickSettingsButton->setVisible(false);
        quickSettingsButton->setEnabled(false);
    }
    if (!quickUndoButton) return;
    if (freeCellEdition && !hdAssets) {
        quickUndoButton->setVisible(false);
        return;
    }
    // A disabled hide button marks a popup or the running game bot, so it rules out quick undo as
    // well as an empty undo state does.
    quickUndoButton->setVisible(playLayer && playLayer->getUndoState() > 0 && hideButton && hideButton->isEnabled());
}

void MenuController::updateUndoButton() {
    const bool possible = playLayer && playLayer->getUndoState() > 0;
    // pushUndo reads this opacity to decide whether a press counts.
    if (undoButton) undoButton->setOpacity(possible ? 216 : 51);
    if (undoLabel) undoLabel->setOpacity(possible ? 255 : 51);
}

void MenuController::changePlayButton() {
    // Runs each frame on tall screens, so positions set elsewhere for these controls do not last
    // there.
    if (!tallScreen) return;
    const float w = bottomBar ? bottomBar->getContentSize().width : 0.f;
    if (bottomUIVariant != 0) {
        // With hdFactor 2 and handSign 1, a settings button at x = 100 puts the play button at
        // 170; in the other variant a hint button at 500 puts it at 430. A negative handSign swaps
        // the sides.
        if (playButton && settingsButton)
            playButton->setPositionX(settingsButton->getPositionX() + 35.f * hdFactor * handSign);
        if (playLabel && playButton) playLabel->setPositionX(playButton->getPositionX());
        showStarButton(false);
        if (hideButton) hideButton->setPosition(w * 0.5f, 120.f * hdFactor);
    } else {
        if (playButton && hintButton) playButton->setPositionX(hintButton->getPositionX() - 35.f * hdFactor * handSign);
        if (playLabel && playButton) playLabel->setPositionX(playButton->getPositionX());
        showStarButton(winableGameActive);
        if (hideButton) hideButton->setPosition(w * 0.5f, 113.f * hdFactor);
    }
}

}  // namespace scene
