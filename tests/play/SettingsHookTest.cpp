// The settings hooks: each refreshes the layer's copy of its setting; the card back and card
// face hooks re-frame exactly the cards' children they name.

#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

class SettingsHookTest : public PlayFixture {
protected:
    static engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::shared(); }
    // The cast is unchecked, so the name must belong to a sprite; a name the card does not have
    // gives null, which shows() reports as false.
    static engine::Sprite* child(engine::Node* card, const char* name) {
        return static_cast<engine::Sprite*>(card->getChildByName(name));
    }
    // Whether the sprite shows the frame of that name now in the cache.
    static bool shows(const engine::Sprite* sprite, const std::string& frame) {
        // The frame is looked up at each call, so after a change of sheet the sprite is compared
        // with the new frame and not with one remembered from before.
        return sprite && sprite->isFrameDisplayed(frames().getSpriteFrameByName(frame));
    }
};

TEST_F(SettingsHookTest, EachHookRefreshesTheCopyOfTheSettingItReads) {
    // Plain function pointers are enough here because the lambdas capture nothing.
    struct Case {
        const char* key;
        void (*hook)(GameEngine&);
        bool (*copy)(const GameEngine&);
    };
    const Case cases[] = {
        {"SettingAutoHint", [](GameEngine& e) { e.pushAutoHint(); }, [](const GameEngine& e) { return e.autoHint; }},
        {"SettingAutoComplete", [](GameEngine& e) { e.pushAutoComplete(); },
         [](const GameEngine& e) { return e.autoComplete; }},
        {"SettingShowMoves", [](GameEngine& e) { e.pushShowMoves(); }, [](const GameEngine& e) { return e.showMoves; }},
        {"SettingDarkenRow", [](GameEngine& e) { e.pushDarkenRow(); },
         [](const GameEngine& e) { return e.darkenRowTint; }},
    };
    ASSERT_NE(startDealt(), nullptr);
    for (const Case& c : cases) {
        // Three values make the setting change both ways whatever it was at the start, so a hook
        // that does nothing fails. The setting is written first because the hook takes no argument
        // and reads it from the store.
        for (bool value : {true, false, true}) {
            settings().setBool(c.key, value);
            c.hook(*engine);
            EXPECT_EQ(c.copy(*engine), value) << c.key;
        }
    }
    // This hook gets its value as an argument, so no setting is written for it.
    for (bool value : {true, false}) {
        engine->pushAnimation(value);
        EXPECT_EQ(engine->dragAnimation, value);
    }
}

TEST_F(SettingsHookTest, DarkenRowReTintsTheBlockedCardsAndKeepsTheScoringMode) {
    ASSERT_NE(startDealt(), nullptr);
    const int mode = engine->pointsMode;
    // The second pass has to bring the cards tinted by the first back to plain white.
    for (bool tint : {true, false}) {
        settings().setBool("SettingDarkenRow", tint);
        engine->pushDarkenRow();
        int blocked = 0;
        for (int i = 0; i < 52; ++i) {
            const bool dark = engine->table().deck[i].blocked && tint;
            // Counts the blocked cards whether or not the tint is on; with none of them the colour
            // checks would prove nothing.
            blocked += engine->table().deck[i].blocked;
            EXPECT_EQ(engine->cardSprite(i)->getColor(), (dark ? engine::Color3B{170, 170, 170} : engine::Color3B{255, 255, 255}));
        }
        EXPECT_GT(blocked, 0);
        EXPECT_EQ(engine->pointsMode, mode);
    }
}

TEST_F(SettingsHookTest, ANewCardBackReachesOnlyTheFaceDownCardsAndTheNextDeal) {
    // Uses start() and not startDealt(), because the cards must still be on their way when the
    // back changes.
    ASSERT_NE(start(), nullptr);
    step(30);  // mid-deal: the first cards are turned, the last still face down
    engine->pushCardBack(3);
    int faceDown = 0;
    for (int i = 0; i < 52; ++i) {
        const bool down = child(engine->cardSprite(i), "Back")->isVisible();
        faceDown += down;
        // Compared with down, not just with true: a card already turned must keep its old back for
        // now.
        EXPECT_EQ(shows(child(engine->cardSprite(i), "Back"), "cardBack_3.png"), down) << i;
    }
    // Both kinds of card must be present, or one half of the comparison above was never tried.
    ASSERT_GT(faceDown, 0);
    ASSERT_LT(faceDown, 52);

    engine->replayGame();
    // The cards that had kept the old back are face down again in the new deal, so now all 52 must
    // show the new one.
    for (int i = 0; i < 52; ++i) EXPECT_TRUE(shows(child(engine->cardSprite(i), "Back"), "cardBack_3.png")) << i;

    engine->pushCardBack(12);  // no such back: nothing changes
    EXPECT_EQ(engine->cardBackNumber, 3);
}

TEST_F(SettingsHookTest, ANewCardFaceReFramesEveryCardAndItsChildrenFromTheNewSheet) {
    // Loaded before the change of face, so that the check near the end can tell whether the change
    // dropped frames that are not its own.
    ASSERT_TRUE(frames().addSpriteFramesWithFile("SolitaireSheet.plist"));  // another screen's sheet
    ASSERT_NE(startDealt(), nullptr);
    std::vector<engine::Vec2> before;
    for (int i = 0; i < 52; ++i) before.push_back(spritePos(i));
    // A hint is put up first so that the change of face has an effect to take down.
    engine->pushShowHintFunc();
    ASSERT_TRUE(engine->hintShowing);

    engine->pushCardFace(2);
    engine::Texture2D* sheet = engine::textureForImageFile("Kartendeck_2.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(engine->getCardBatch()->getTexture(), sheet);
    EXPECT_EQ(engine->cardFaceNumber, 2);
    EXPECT_FALSE(engine->hintShowing);
    EXPECT_EQ(engine->getCardBatch()->getChildByName("HintEffect"), nullptr);
    for (int i = 0; i < 52; ++i) {
        engine::Sprite* card = engine->cardSprite(i);
        const game::Card& model = engine->table().deck[i];
        // The name is built from rank and suit and carries no deck number: its "_1" stays although
        // face 2 is in use. Only the texture check below tells the new sheet from the old.
        const std::string face = std::to_string(model.typen) + "_" + game::suitWord(model.symbol) + "_1.png";
        EXPECT_TRUE(shows(card, face)) << i;
        EXPECT_EQ(card->getTexture(), sheet) << i;
        // The back keeps its number, 1, and only its sheet changes.
        EXPECT_TRUE(shows(child(card, "Back"), "cardBack_1.png")) << i;
        EXPECT_TRUE(shows(child(card, "Shadow"), "cardShadow.png")) << i;
        if (model.typen == 1) {
            EXPECT_TRUE(shows(child(card, "FirstHint"), "Hinteffect.png")) << i;
        }
        // Covers the children not named above as well; the cast relies on every child of a card
        // being a sprite.
        for (engine::Node* n : card->getChildren()) EXPECT_EQ(static_cast<engine::Sprite*>(n)->getTexture(), sheet) << i;
        // A new frame may not move a card, so the position must match exactly.
        EXPECT_EQ(spritePos(i), before[i]) << i;
    }
    EXPECT_TRUE(frames().hasSpriteFrame("bottomBar.png"));  // still there for the other screen

    // A refused number must leave both the stored number and the batch's texture alone, so both
    // are checked.
    engine->pushCardFace(9);  // no such deck: nothing changes
    EXPECT_EQ(engine->cardFaceNumber, 2);
    EXPECT_EQ(engine->getCardBatch()->getTexture(), sheet);
}

}  // namespace
}  // namespace playtest
