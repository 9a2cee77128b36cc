#pragma once
// The win flow through the real main scene and play layer: a made-up position near the end
// resumed by a restarted main scene, signed-in games services that record every submission
// and increment, and the activity's calls of the win popup recorded.

#include <chrono>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "tests/app/ServicesWait.h"
#include "app/StateManager.h"
#include "engine/nodes/LabelTTF.h"
#include "platform/gpg/GameServices.h"
#include "platform/gpg/ProgressStore.h"
#include "platform/gpg/TestingControl.h"
#include "platform/log/AndroidLog.h"
#include "scene/SceneFixture.h"
#include "play/MadeUpPosition.h"

namespace winflowtest {

using gpg::testing::Control;
using scene::MenuController;
using winflow::Placed;
using scenetest::screenCalls;

inline constexpr const char* kFreeCell = "at.qvl.Tessaroon";
inline constexpr int C = 1, S = 2, H = 3, D = 4;

class WinFlowTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        gpg::ProgressStore::SetDirectory(writablePath(""));
        Control::Reset();
        for (const char* method : {"sharePopUpFriends", "loadNewInterstitial"}) {
            platform::jni::setHostHandler(method, [this, method](std::span<const platform::jni::HostArg>) {
                activityLog.push_back(method);
                return false;
            });
        }
        platform::jni::setHostHandler("isOnDevice", [this](std::span<const platform::jni::HostArg> args) {
            const auto* id = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
            return id && installed.count(*id) > 0;
        });
    }

    void TearDown() override {
        for (const char* method : {"sharePopUpFriends", "loadNewInterstitial", "isOnDevice"})
            platform::jni::setHostHandler(method, nullptr);
        app::StateManager::ReleaseServices();
        Control::Reset();
        gpg::ProgressStore::SetDirectory("");
        SceneTest::TearDown();
    }

    // Signs the player in and waits (bounded) for the sign-in's own fetches; the record of
    // submissions starts empty afterwards.
    void signIn() {
        app::StateManager::InitServices(gpg::AndroidPlatformConfiguration{}, nullptr, nullptr);
        ASSERT_TRUE(apptest::waitForSignIn());
        ASSERT_TRUE(apptest::waitForLog(log_, "Achievement response status"));
        Control::Reset();
    }


    // Loads the main scene, then lays the position on its table as the save file and restarts
    // the main scene, which resumes it. Tap-to-move and the automatic finish are on.
    // ints are stored before the game is resumed.
    MenuController* resumeNearTheEnd(const std::vector<Placed>& out, const std::map<std::string, int>& ints = {}) {
        launchLoaded();
        game::GameEngine* layer = play();
        if (!layer) return nullptr;
        const auto deck = winflow::layOut(winflow::allHomeBut(out), layer->pilePlaces(), layer->rowStepPoints());
        if (!winflow::writeSaveFile(saveFilePath(), deck)) return nullptr;
        store().setInt("UndoCounter", 0);
        store().setBool("SettingTapToMove", true);
        store().setBool("SettingAutoComplete", true);
        for (const auto& [key, value] : ints) store().setInt(key, value);
        return restartMainScene();
    }

    // The main scene loaded, the win effect started on it, then the popup built and its
    // buttons popped in.
    MenuController* launchWithWinPopup() {
        MenuController* m = launchLoaded();
        m->gewonnen();
        stepSeconds(2.9f + 0.5f);
        return m;
    }

    void tapCard(int rank, int suit) {
        const int index = winflow::indexOf(play()->table().deck, rank, suit);
        ASSERT_GE(index, 0);
        tapOn(play()->cardSprite(index));
    }

    // Frames stepped until the condition holds (at most `limit`), or -1.
    template <class Condition>
    int framesUntil(Condition done, int limit = 900) {
        for (int frames = 1; frames <= limit; ++frames) {
            step();
            if (done()) return frames;
        }
        return -1;
    }

    static engine::Node* popupChild(const std::string& name) {
        return menu()->winPopup ? findNamed(menu()->winPopup, name) : nullptr;
    }
    static engine::Node* findNamed(engine::Node* node, const std::string& name) {
        for (engine::Node* child : node->getChildren()) {
            if (child->getNamed() == name) return child;
            if (engine::Node* found = findNamed(child, name)) return found;
        }
        return nullptr;
    }
    static std::string labelOf(const std::string& name) {
        auto* label = dynamic_cast<engine::LabelTTF*>(popupChild(name));
        return label ? label->getString() : "<none>";
    }

    static std::vector<std::string> submittedBoards() {
        std::vector<std::string> ids;
        for (const auto& s : Control::Submissions()) ids.push_back(s.leaderboardId);
        return ids;
    }
    static std::vector<std::pair<std::string, std::uint32_t>> increments() {
        std::vector<std::pair<std::string, std::uint32_t>> list;
        for (const auto& i : Control::Increments()) list.emplace_back(i.achievementId, i.steps);
        return list;
    }
    static std::string board(const std::string& name) { return std::string(kFreeCell) + ".leaderboard." + name; }
    static std::string achievement(const std::string& name) { return std::string(kFreeCell) + ".achievement." + name; }

    std::vector<std::string> activityLog;
    std::set<std::string> installed;
    platform::LogCapture log_;
};

}  // namespace winflowtest
