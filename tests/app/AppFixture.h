#pragma once
// Shared fixture of the application-shell tests: a private writable directory and asset
// folder, an in-memory settings store, the Director drawing into a RecordingRenderer, a
// view backend that records what the surface entry asks of it, and whole frames of 1/60 s.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/LocalizedString.h"
#include "app/StateManager.h"
#include "app/SurfaceInit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/FrameQueue.h"
#include "engine/base/PropertyList.h"
#include "engine/base/Ref.h"
#include "engine/base/SettingsStore.h"
#include "engine/glue/Application.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

namespace apptest {

inline constexpr float kFrame = 1.f / 60.f;

// Stands in for the renderer glue: the view "exists" once created; frames draw into a
// RecordingRenderer.
class RecordingViewBackend : public app::ViewBackend {
public:
    bool hasView() const override { return created; }
    void createView(int width, int height) override {
        ++createCalls;
        auto& director = engine::Director::getInstance();
        director.getView().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        if (created) return;
        director.setRenderer(&renderer);
        created = true;
    }
    void reloadGraphics() override { ++reloadCalls; }

    engine::RecordingRenderer renderer;
    bool created = false;
    int createCalls = 0;
    int reloadCalls = 0;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "fc-app-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "writable");
        std::filesystem::create_directories(root_ / "lan");
        engine::FileUtils::shared().setWritablePath((root_ / "writable").string());
        resetShell();
        engine::Application::setCurrentLanguage(engine::LanguageType::English);
    }

    void TearDown() override {
        resetShell();
        engine::Director::getInstance().setRenderer(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
    static engine::Director& director() { return engine::Director::getInstance(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director().mainLoop(kFrame);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.f + 0.5f)); }

    // The main scene goes away (the running scene is torn down and released).
    static void dropRunningScene() {
        engine::Director::getInstance().reset();
        engine::AutoreleasePool::shared().clear();
    }

    // Writes a language table "<code>.plist" into the fixture's "lan" folder.
    void writeLanguageTable(const std::string& code, const std::map<std::string, std::string>& texts) {
        engine::Value::Dictionary table;
        for (const auto& [key, text] : texts) table.emplace(key, engine::Value(text));
        ASSERT_TRUE(engine::PropertyList::writeFile(engine::Value(std::move(table)), languageTablePath(code)));
    }
    std::string languageTablePath(const std::string& code) const { return (root_ / "lan" / (code + ".plist")).string(); }
    // Lookups find the fixture's tables.
    void searchFixtureTables() const { engine::FileUtils::shared().setSearchPaths({(root_ / "lan").string()}); }

    std::string writablePath(const std::string& name) const { return (root_ / "writable" / name).string(); }

    // The first surface: creates the view and the application object, which launches.
    void launch(int width = 1080, int height = 1920) { app::surfaceInit(view_, width, height); }

    RecordingViewBackend view_;
    std::filesystem::path root_;

private:
    static void resetShell() {
        app::destroyApplicationObject();
        engine::Director::getInstance().reset();
        engine::FrameQueue::shared().clear();
        engine::AutoreleasePool::shared().clear();
        engine::SettingsStore::shared().resetForTests();
        engine::FileUtils::shared().setSearchPaths({});
        app::LocalizedString::forgetTables();
        app::StateManager::ReleaseServices();
    }
};

}  // namespace apptest
