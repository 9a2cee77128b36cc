// Writes a game one move from its automatic finish into FREECELL_WRITABLE_DIR for the host's
// win session: it runs the app headless at the host's window size until the table is laid
// out, lays the made-up position on the table's own pile places as the save file and stores
// the settings the session needs. Prints the window pixel of the card to tap ("X Y") and,
// on a second line, those of the two kings the finish flies home.
//   win_fixture_writer WIDTH HEIGHT

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/SurfaceInit.h"
#include "engine/base/FileUtils.h"
#include "engine/base/SettingsStore.h"
#include "engine/glue/Application.h"
#include "engine/renderer/RecordingRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "game/GameEngine.h"
#include "game/model/SaveStore.h"
#include "play/MadeUpPosition.h"

namespace {

class HeadlessView : public app::ViewBackend {
public:
    bool hasView() const override { return created_; }
    void createView(int width, int height) override {
        auto& director = engine::Director::getInstance();
        director.getView().setFrameSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
        if (created_) return;
        director.setRenderer(&renderer_);
        created_ = true;
    }
    void reloadGraphics() override {}

private:
    engine::RecordingRenderer renderer_;
    bool created_ = false;
};

// Window pixel (y down) of a design point.
engine::Vec2 toWindow(const engine::Vec2& design) {
    const engine::View& view = engine::Director::getInstance().getView();
    const engine::Size frame = view.getFrameSize();
    const engine::Size size = view.getDesignResolutionSize();
    return {design.x * frame.width / size.width, (size.height - design.y) * frame.height / size.height};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: win_fixture_writer WIDTH HEIGHT\n");
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    engine::Application::setCurrentLanguage(engine::LanguageType::English);
    HeadlessView view;
    app::surfaceInit(view, width, height);
    for (int frame = 0; frame < 180; ++frame) engine::Director::getInstance().mainLoop(1.f / 60.f);
    game::GameEngine* layer = game::GameEngine::sharedInstance();
    if (!layer) {
        std::fprintf(stderr, "win_fixture_writer: the table was not laid out\n");
        return 1;
    }

    // Three kings left, each free to go home; tapping the king of clubs finishes the game.
    using winflow::Placed;
    const auto deck = winflow::layOut(winflow::allHomeBut({{13, 1, 1}, {13, 3, 2}, {13, 4, 3}}), layer->pilePlaces(),
                                      layer->rowStepPoints());
    const std::string path = engine::FileUtils::shared().getWritablePath() + game::SaveStore::kFileName;
    if (!winflow::writeSaveFile(path, deck)) {
        std::fprintf(stderr, "win_fixture_writer: cannot write %s\n", path.c_str());
        return 1;
    }
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setInt(game::SaveStore::kDepthKey, 0);
    store.setBool("SettingTapToMove", true);
    store.setBool("SettingAutoComplete", true);
    store.setInt("Siegesserie", 4);
    store.setInt("longestSiegesserie", 4);
    store.setString("firstAd", "test");  // the welcome popup was closed in an earlier session
    if (!store.flush()) {
        std::fprintf(stderr, "win_fixture_writer: cannot write the settings store\n");
        return 1;
    }

    // Each king lies where its column's first card rests: the king of clubs to tap on the
    // first line, the kings of hearts and diamonds the finish flies home on the second.
    const engine::Size frame = engine::Director::getInstance().getView().getFrameSize();
    const bool landscape = frame.width > frame.height;
    auto kingAt = [&](int suit) {
        const game::Card& king = deck[winflow::indexOf(deck, 13, suit)];
        const game::Point rest = landscape ? king.landscapePosition : king.portraitPosition;
        return toWindow(layer->convertToWorldSpace(engine::Vec2(rest.x, rest.y)));
    };
    const engine::Vec2 clubs = kingAt(1), hearts = kingAt(3), diamonds = kingAt(4);
    std::printf("%d %d\n", static_cast<int>(clubs.x), static_cast<int>(clubs.y));
    std::printf("%d %d %d %d\n", static_cast<int>(hearts.x), static_cast<int>(hearts.y), static_cast<int>(diamonds.x),
                static_cast<int>(diamonds.y));
    std::fflush(stdout);
    // Nothing may run after this: the app's own exit would store the table's dealt position.
    _exit(0);
}
