// The native methods that reach the main scene: the new-game request 0.2 s later on the frame
// loop, one game for requests made before its timer fires, and the bottom-bar variant.

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "app/NativeHookWiring.h"
#include "engine/scene/Scene.h"
#include "scene/MenuController.h"
#include "tests/app/AppFixture.h"

extern "C" {
void Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(JNIEnv* env, jobject self, jboolean replay);
void Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(JNIEnv* env, jobject self, jint variant);
}

namespace {

using apptest::AppTest;

// The main scene with its new-game handlers recorded.
class RecordingMenu : public scene::MenuController {
public:
    static RecordingMenu* create() { return engine::initAutoreleased(new RecordingMenu()); }
    void pushReplayGame(engine::Ref*) override { calls.push_back("replay"); }
    void pushNewGameWithoutChallenge() override { calls.push_back("new game"); }
    std::vector<std::string> calls;
};

class NativeHookWiringTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        app::installNativeHooks();
        launch();
        menu_ = RecordingMenu::create();
        director().getRunningScene()->addChild(menu_);
        ASSERT_EQ(scene::MenuController::sharedInstance(), menu_);
    }
    static void requestNewGame(bool replay) {
        Java_at_qvl_Tessaroon_AppActivity_nativeStartNewGame(nullptr, nullptr, replay ? JNI_TRUE : JNI_FALSE);
    }
    // A main scene again, after dropRunningScene: a new running scene with a recording menu.
    RecordingMenu* newMainScene() {
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        RecordingMenu* menu = RecordingMenu::create();
        scene->addChild(menu);
        return menu;
    }
    RecordingMenu* menu_ = nullptr;
};

TEST_F(NativeHookWiringTest, NewGameRequestRunsOnTheMainScene200msLater) {
    struct Case { bool replay; const char* call; };
    for (const Case& c : {Case{true, "replay"}, {false, "new game"}}) {
        menu_->calls.clear();
        requestNewGame(c.replay);
        step(11);  // 0.183 s
        EXPECT_TRUE(menu_->calls.empty());
        step(2);
        EXPECT_EQ(menu_->calls, std::vector<std::string>{c.call});
    }
}

TEST_F(NativeHookWiringTest, RequestsBeforeTheTimerFiresGiveOneGame) {
    requestNewGame(false);
    step(3);
    requestNewGame(false);
    stepSeconds(1.f);
    EXPECT_EQ(menu_->calls, std::vector<std::string>{"new game"});
    requestNewGame(true);  // a later request is served again
    stepSeconds(1.f);
    EXPECT_EQ(menu_->calls, (std::vector<std::string>{"new game", "replay"}));
}

// A request made while there is no main scene is lost, even when a main scene exists by the
// time its timer would fire; one whose main scene goes before then reaches nothing (run under
// the sanitizers, a call on the gone scene fails).
TEST_F(NativeHookWiringTest, RequestWithoutMainSceneDoesNothing) {
    dropRunningScene();
    ASSERT_EQ(scene::MenuController::sharedInstance(), nullptr);
    requestNewGame(true);
    RecordingMenu* later = newMainScene();
    ASSERT_EQ(scene::MenuController::sharedInstance(), later);
    stepSeconds(1.f);
    EXPECT_TRUE(later->calls.empty());

    requestNewGame(false);
    dropRunningScene();  // the recording scene goes with it
    stepSeconds(1.f);    // the timer fires on no main scene: nothing to call, nothing breaks
    EXPECT_EQ(scene::MenuController::sharedInstance(), nullptr);
}

// The variant is written on the caller's thread at once; the bar reads it when it next
// places the play button. Without a main scene the call is lost.
TEST_F(NativeHookWiringTest, BottomUIVariantIsWrittenAtOnceInAByte) {
    Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(nullptr, nullptr, 300);
    EXPECT_EQ(menu_->bottomUIVariant, 44);
    std::thread([] { Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(nullptr, nullptr, 1); }).join();
    EXPECT_EQ(menu_->bottomUIVariant, 1);

    dropRunningScene();
    Java_at_qvl_Tessaroon_AppActivity_nativeChangeBottomUI(nullptr, nullptr, 2);  // lost
    RecordingMenu* later = newMainScene();
    step();
    EXPECT_EQ(later->bottomUIVariant, 0);
}

}  // namespace
