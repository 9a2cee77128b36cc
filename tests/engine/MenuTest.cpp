// Menus: the hit test through the item's full transform, claiming and refusing touches,
// the selection following the finger, activation on release, and safety when a handler
// tears down the menu or when the menu leaves the scene with a finger down.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// A 40 x 20 item that logs "sel X", "unsel X" and "act X".
class ProbeItem : public MenuItem {
public:
    static ProbeItem* create(Log& log, const std::string& name) {
        auto* item = initAutoreleased(new ProbeItem(log, name));
        item->setContentSize({40, 20});
        item->setCallback([&log, name](Ref*) { log.push_back("act " + name); });
        return item;
    }
    void selected() override {
        MenuItem::selected();
        log_.push_back("sel " + name_);
    }
    void unselected() override {
        MenuItem::unselected();
        log_.push_back("unsel " + name_);
    }

private:
    ProbeItem(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
    Log& log_;
    std::string name_;
};

// A targeted handler that counts the touches offered to it.
class Bystander : public Ref, public TouchDelegate {
public:
    explicit Bystander(bool claims) : claims_(claims) {}
    bool onTouchBegan(Touch*) override {
        ++offered;
        return claims_;
    }
    Ref* touchDelegateOwner() override { return this; }
    int offered = 0;

private:
    bool claims_;
};

class MenuTest : public EngineFixture {
protected:
    TouchDispatcher& dispatcher() { return director().getTouchDispatcher(); }

    void began(Vec2 at, int id = 1) { dispatcher().touchesBegan({{id, at}}); }
    void moved(Vec2 at, int id = 1) { dispatcher().touchesMoved({{id, at}}); }
    void ended(Vec2 at, int id = 1) { dispatcher().touchesEnded({{id, at}}); }
    void cancelled(Vec2 at, int id = 1) { dispatcher().touchesCancelled({{id, at}}); }
    void tap(Vec2 at) {
        began(at);
        ended(at);
    }

    // A handler behind the menu that claims whatever reaches it.
    Bystander* bystander(int priority = 0, bool claims = true) {
        auto* b = new Bystander(claims);
        b->autorelease();
        dispatcher().addTargetedDelegate(b, priority, false);
        return b;
    }

    // A menu with its lower-left corner at the parent's origin.
    template <class... Items>
    Menu* menuIn(Node* parent, Items*... items) {
        Menu* menu = Menu::create(items...);
        menu->setPosition(0, 0);
        parent->addChild(menu);
        return menu;
    }

    // Item A spans x 20..60 and item B x 100..140, both y 40..60 in the scene.
    Menu* twoItemMenu() {
        a = ProbeItem::create(log, "A");
        a->setPosition(40, 50);
        b = ProbeItem::create(log, "B");
        b->setPosition(120, 50);
        return menuIn(scene, a, b);
    }
    static constexpr Vec2 kOnA{30, 50};
    static constexpr Vec2 kOnB{130, 50};
    static constexpr Vec2 kBetween{80, 50};

    Log log;
    ProbeItem* a = nullptr;
    ProbeItem* b = nullptr;
};

TEST_F(MenuTest, HitTestFollowsTheItemsFullTransform) {
    // The item is 40 x 20 at (50, 0) in a menu at the parent's origin.
    struct Case {
        const char* name;
        Vec2 parentAt;
        float parentRotation;
        Vec2 parentScale;
        Vec2 itemAnchor;
        Vec2 itemScale;
        Vec2 touch;
        bool hit;
    };
    const Vec2 centre{0.5f, 0.5f}, corner{0, 0}, one{1, 1};
    // Plain parent at (100, 100): the item covers x 130..170, y 90..110.
    // Parent turned 90 degrees clockwise at (160, 240): x 150..170, y 170..210.
    // Mirrored parent at (160, 240): x 90..130, y 230..250.
    // Parent scaled 2 at the origin, the item then at (50, 50) in its space: see below.
    // Parent turned 180 degrees and halved at (160, 240): x 125..145, y 235..245.
    const Case cases[] = {
        {"plain inside", {100, 100}, 0, one, centre, one, {150, 100}, true},
        {"plain on the edge", {100, 100}, 0, one, centre, one, {170, 110}, true},
        {"plain just outside", {100, 100}, 0, one, centre, one, {171, 100}, false},
        {"turned inside", {160, 240}, 90, one, centre, one, {160, 200}, true},
        {"turned near its corner", {160, 240}, 90, one, centre, one, {169, 171}, true},
        {"turned just below", {160, 240}, 90, one, centre, one, {160, 169}, false},
        {"turned: where the unturned item lies", {160, 240}, 90, one, centre, one, {210, 240}, false},
        {"mirrored parent inside", {160, 240}, 0, {-1, 1}, centre, one, {110, 240}, true},
        {"mirrored parent just outside", {160, 240}, 0, {-1, 1}, centre, one, {131, 240}, false},
        {"mirrored parent: the unmirrored place", {160, 240}, 0, {-1, 1}, centre, one, {210, 240}, false},
        {"turned and halved inside", {160, 240}, 180, {0.5f, 0.5f}, centre, one, {135, 240}, true},
        {"turned and halved: unturned place", {160, 240}, 180, {0.5f, 0.5f}, centre, one, {185, 240}, false},
        // Mirrored item anchored at its lower-left corner: it covers x 110..150, y 100..120.
        {"mirrored item inside", {100, 100}, 0, one, corner, {-1, 1}, {115, 110}, true},
        {"mirrored item: the unmirrored place", {100, 100}, 0, one, corner, {-1, 1}, {155, 110}, false},
        // An item flattened to scale y 0 (a pop-in effect's first frame) covers nothing.
        {"flattened item on its line", {100, 100}, 0, one, centre, {1, 0}, {150, 100}, false},
        {"flattened item elsewhere", {100, 100}, 0, one, centre, {1, 0}, {5, 5}, false},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        log.clear();
        Node* parent = Node::create();
        parent->setPosition(c.parentAt);
        parent->setRotation(c.parentRotation);
        parent->setScaleX(c.parentScale.x);
        parent->setScaleY(c.parentScale.y);
        scene->addChild(parent);
        ProbeItem* item = ProbeItem::create(log, "I");
        item->setAnchorPoint(c.itemAnchor);
        item->setScaleX(c.itemScale.x);
        item->setScaleY(c.itemScale.y);
        item->setPosition(50, 0);
        menuIn(parent, item);
        tap(c.touch);
        EXPECT_EQ(log, c.hit ? (Log{"sel I", "unsel I", "act I"}) : Log{}) << c.name;
    }
}

TEST_F(MenuTest, HitTestThroughAScaledParent) {
    // Parent scale 2 at the origin; the item at (50, 50) covers x 60..140, y 80..120.
    Node* parent = Node::create();
    parent->setScale(2);
    scene->addChild(parent);
    ProbeItem* item = ProbeItem::create(log, "I");
    item->setPosition(50, 50);
    menuIn(parent, item);
    const struct {
        Vec2 touch;
        bool hit;
    } cases[] = {{{138, 118}, true}, {{62, 82}, true}, {{141, 100}, false}, {{100, 121}, false}};
    for (const auto& c : cases) {
        log.clear();
        tap(c.touch);
        EXPECT_EQ(log, c.hit ? (Log{"sel I", "unsel I", "act I"}) : Log{}) << c.touch.x << "," << c.touch.y;
    }
}

TEST_F(MenuTest, FirstVisibleEnabledItemInChildOrderWins) {
    struct Case {
        const char* name;
        bool firstEnabled, firstVisible, secondEnabled;
        Log expected;
    };
    const Case cases[] = {
        {"both take touches", true, true, true, {"sel first", "unsel first", "act first"}},
        {"first disabled", false, true, true, {"sel second", "unsel second", "act second"}},
        {"first hidden", true, false, true, {"sel second", "unsel second", "act second"}},
        {"neither takes touches", false, true, false, {}},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        log.clear();
        // Same place and size; the second item draws on top but comes later in child order.
        ProbeItem* first = ProbeItem::create(log, "first");
        ProbeItem* second = ProbeItem::create(log, "second");
        first->setPosition(100, 100);
        second->setPosition(110, 100);
        first->setEnabled(c.firstEnabled);
        first->setVisible(c.firstVisible);
        second->setEnabled(c.secondEnabled);
        menuIn(scene, first, second);
        tap({105, 100});
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(MenuTest, ItemsAreAddedAtIncreasingZ) {
    Menu* menu = twoItemMenu();
    ASSERT_EQ(menu->getChildrenCount(), 2u);
    EXPECT_EQ(menu->getChildren()[0], a);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    EXPECT_EQ(b->getLocalZOrder(), 1);
}

TEST_F(MenuTest, ClaimsAtItsPriorityAndSwallows) {
    twoItemMenu();
    Bystander* before = bystander(Menu::kHandlerPriority - 1, false);
    Bystander* after = bystander(Menu::kHandlerPriority + 1);
    tap(kOnA);
    EXPECT_EQ(before->offered, 1);
    EXPECT_EQ(after->offered, 0);
    EXPECT_EQ(log, (Log{"sel A", "unsel A", "act A"}));

    tap(kBetween);  // on no item: not claimed
    EXPECT_EQ(after->offered, 1);
}

TEST_F(MenuTest, RefusesTouchesWhenHiddenOrDisabled) {
    enum class Off { MenuHidden, GrandparentHidden, MenuDisabled };
    const struct {
        const char* name;
        Off off;
    } cases[] = {{"menu hidden", Off::MenuHidden},
                 {"grandparent hidden", Off::GrandparentHidden},
                 {"menu disabled", Off::MenuDisabled}};
    for (const auto& c : cases) {
        scene->removeAllChildren();
        dispatcher().removeAllDelegates();
        log.clear();
        Node* grandparent = Node::create();
        Node* parent = Node::create();
        grandparent->addChild(parent);
        scene->addChild(grandparent);
        a = ProbeItem::create(log, "A");
        a->setPosition(40, 50);
        Menu* menu = menuIn(parent, a);
        switch (c.off) {
            case Off::MenuHidden: menu->setVisible(false); break;
            case Off::GrandparentHidden: grandparent->setVisible(false); break;
            case Off::MenuDisabled: menu->setEnabled(false); break;
        }
        Bystander* behind = bystander();
        tap(kOnA);
        EXPECT_EQ(log, Log{}) << c.name;
        EXPECT_EQ(behind->offered, 1) << c.name;
    }
}

TEST_F(MenuTest, SelectionFollowsTheFingerAndReleaseActivates) {
    enum class Phase { Move, End, Cancel };
    struct Step {
        Phase phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;  // after a touch began on A
        Log expected;
    };
    const Vec2 elsewhereOnA{55, 45};
    const Case cases[] = {
        {"released on the pressed item", {{Phase::End, kOnA}}, {"sel A", "unsel A", "act A"}},
        {"moved within the item", {{Phase::Move, elsewhereOnA}, {Phase::End, elsewhereOnA}},
         {"sel A", "unsel A", "act A"}},
        {"slid onto another item", {{Phase::Move, kOnB}, {Phase::End, kOnB}},
         {"sel A", "unsel A", "sel B", "unsel B", "act B"}},
        {"slid off and released outside", {{Phase::Move, kBetween}, {Phase::End, kBetween}}, {"sel A", "unsel A"}},
        {"slid off and back", {{Phase::Move, kBetween}, {Phase::Move, kOnA}, {Phase::End, kOnA}},
         {"sel A", "unsel A", "sel A", "unsel A", "act A"}},
        {"cancelled", {{Phase::Cancel, kOnA}}, {"sel A", "unsel A"}},
    };
    for (const Case& c : cases) {
        scene->removeAllChildren();
        log.clear();
        Menu* menu = twoItemMenu();
        began(kOnA);
        EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch) << c.name;
        for (const Step& s : c.steps) {
            switch (s.phase) {
                case Phase::Move: moved(s.at); break;
                case Phase::End: ended(s.at); break;
                case Phase::Cancel: cancelled(s.at); break;
            }
        }
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(menu->getState(), Menu::State::Waiting) << c.name;
        EXPECT_EQ(menu->getSelectedItem(), nullptr) << c.name;
    }
}

TEST_F(MenuTest, TracksOneTouchAtATime) {
    twoItemMenu();
    Bystander* behind = bystander();
    began(kOnA, 1);
    began(kOnB, 2);  // a second finger while tracking passes the menu by
    EXPECT_EQ(behind->offered, 1);
    ended(kOnB, 2);
    ended(kOnA, 1);
    EXPECT_EQ(log, (Log{"sel A", "unsel A", "act A"}));

    began(kOnB, 3);  // waiting again
    ended(kOnB, 3);
    EXPECT_EQ(log.back(), "act B");
}

TEST_F(MenuTest, ItemTakenAwayWhileTrackingIsNotActivated) {
    const struct {
        const char* name;
        bool remove;  // otherwise disabled
    } cases[] = {{"removed from the menu", true}, {"disabled", false}};
    for (const auto& c : cases) {
        scene->removeAllChildren();
        log.clear();
        twoItemMenu();
        began(kOnA);
        if (c.remove) {
            a->removeFromParent();
        } else {
            a->setEnabled(false);
        }
        ended(kOnA);
        EXPECT_EQ(log, (Log{"sel A", "unsel A"})) << c.name;
    }
}

// The popup owns the menu and is its item's target; its handler tears things down and
// then writes to its own members, as screen handlers do.
class Popup : public Layer {
public:
    enum class Action { RemoveSelf, RemoveMenu, RemoveItem };

    static Popup* create(Action action, bool& handled, bool& destroyed) {
        return initAutoreleased(new Popup(action, handled, destroyed));
    }

    void close(Ref* sender) {
        auto* item = static_cast<MenuItem*>(sender);
        switch (action_) {
            case Action::RemoveSelf: removeFromParent(); break;
            case Action::RemoveMenu: item->getParent()->removeFromParent(); break;
            case Action::RemoveItem: item->removeFromParent(); break;
        }
        closeCount_++;
        item->itemValue = std::to_string(closeCount_);  // the item is still alive
        handled_ = true;
    }

private:
    Popup(Action action, bool& handled, bool& destroyed) : action_(action), handled_(handled), destroyed_(destroyed) {}
    ~Popup() override { destroyed_ = true; }

    Action action_;
    int closeCount_ = 0;
    bool& handled_;
    bool& destroyed_;
};

TEST_F(MenuTest, HandlerMayRemoveItsMenuItsParentOrItsItem) {
    const struct {
        const char* name;
        Popup::Action action;
        bool popupGone;
    } cases[] = {
        {"removes the menu's parent", Popup::Action::RemoveSelf, true},
        {"removes the menu", Popup::Action::RemoveMenu, false},
        {"removes the item", Popup::Action::RemoveItem, false},
    };
    for (const auto& c : cases) {
        bool handled = false;
        bool destroyed = false;
        Popup* popup = Popup::create(c.action, handled, destroyed);
        scene->addChild(popup);
        MenuItem* item = MenuItem::create(popup, &Popup::close);
        item->setContentSize({40, 20});
        item->setPosition(40, 50);
        menuIn(popup, item);
        step();  // the autorelease pool lets go: the tree holds the only references

        tap(kOnA);
        EXPECT_TRUE(handled) << c.name;
        step();
        EXPECT_EQ(destroyed, c.popupGone) << c.name;

        handled = false;
        tap(kOnA);  // nothing left to fire
        EXPECT_FALSE(handled) << c.name;
        scene->removeAllChildren();  // before the flags go out of scope
    }
}

TEST_F(MenuTest, HandlerMayReplaceItself) {
    std::string seen;
    MenuItem* item = MenuItem::create();
    item->setCallback([item, text = std::string(100, 'x'), &seen](Ref*) {
        item->setCallback(nullptr);
        seen = text;  // a capture of the handler being replaced
    });
    item->setContentSize({40, 20});
    item->setPosition(40, 50);
    menuIn(scene, item);
    tap(kOnA);
    EXPECT_EQ(seen, std::string(100, 'x'));
    EXPECT_FALSE(item->hasHandler());
}

TEST_F(MenuTest, LeavingTheSceneWhileTrackingUnselectsAndForgets) {
    Menu* menu = twoItemMenu();
    RefPtr<Menu> held(menu);
    began(kOnA);
    menu->removeFromParentAndCleanup(false);
    EXPECT_EQ(log, (Log{"sel A", "unsel A"}));
    EXPECT_EQ(menu->getSelectedItem(), nullptr);
    ended(kOnA);  // the old finger lifts: nothing fires
    EXPECT_EQ(log.size(), 2u);

    scene->addChild(menu);  // back in the scene the menu takes touches again
    tap(kOnB);
    EXPECT_EQ(log, (Log{"sel A", "unsel A", "sel B", "unsel B", "act B"}));
}

TEST_F(MenuTest, SceneReplacedWhileTrackingUnselects) {
    twoItemMenu();
    began(kOnA);
    director().replaceScene(Scene::create());
    step();
    EXPECT_EQ(log, (Log{"sel A", "unsel A"}));
    ended(kOnA);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace engine::test
