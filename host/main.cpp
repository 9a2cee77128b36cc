// The desktop host: an SDL2 window with an OpenGL ES 2 context that drives libfreecell.so
// the way the Android glue would (surface size, frames, touches, back key, pause, resume).
//
//   freecell [--size WIDTHxHEIGHT] [--quit-after-frames N] [--picked-image PNG]
//
// With --picked-image, SIGUSR1 plays the platform's image picker answering with that file.

#include <SDL.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/FileUtils.h"
#include "engine/glue/Application.h"
#include "engine/glue/RendererGlue.h"
#include "host/FramePacer.h"
#include "host/HostActivity.h"
#include "host/LibraryEntries.h"
#include "host/SubBufferPresenter.h"

namespace {

struct Options {
    int width = 540;
    int height = 960;
    long quitAfterFrames = -1;  // < 0: run until the window closes
    std::string pickedImage;    // handed in as the picked background on SIGUSR1
};

// The signal handler only sets this flag, since little else may be done inside a handler; the
// frame loop does the work. Several signals between two passes count as one pick.
std::atomic<bool> g_pickRequested{false};
extern "C" void requestPick(int) { g_pickRequested = true; }

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                std::fprintf(stderr, "freecell: --size takes WIDTHxHEIGHT\n");
                return false;
            }
        } else if (arg == "--quit-after-frames" && i + 1 < argc) {
            // Text that is no number gives 0, which closes after the first pass of the loop, as 1
            // does.
            options.quitAfterFrames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--picked-image" && i + 1 < argc) {
            options.pickedImage = argv[++i];
        } else {
            std::fprintf(stderr, "usage: freecell [--size WIDTHxHEIGHT] [--quit-after-frames N] [--picked-image PNG]\n");
            return false;
        }
    }
    return true;
}

// Takes the first variable that is set and not empty, in the C library's order of precedence, and
// returns its value as it stands, for example de_DE.UTF-8.
std::string localeName() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    return "en";
}

// The drivers SDL falls back to when no display answers: they show nothing. Chosen by name in
// SDL_VIDEODRIVER they are taken as asked.
bool showsNothing(const char* driver) {
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (SDL_strcasecmp(driver, invisible) == 0) return true;
    }
    return false;
}

// SDL_VIDEODRIVER may hold a comma-separated list, so the name is searched for inside it:
// "x11,dummy" counts as asking for dummy.
bool driverRequested(const char* driver) {
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested && SDL_strcasestr(requested, driver) != nullptr;
}

// Fractions of a clock tick are cut off: with nanosecond ticks, 1/60 s becomes 16,666,666.
std::chrono::steady_clock::duration secondsToDuration(double seconds) {
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Owns the window and its GL context and runs the frame loop. open() must succeed before run(),
// which turns SDL events into library calls and then draws. The flags paused_ and touching_ keep
// pause and resume, and the start and end of a touch, in matched pairs even when SDL sends events
// twice or out of step.
class Host {
public:
    explicit Host(const Options& options) : options_(options) {}
    // Also cleans up after an open() that failed half-way, hence the null checks. The context goes
    // before the window it was made for, and SDL itself last.
    ~Host() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }

    bool open() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "freecell: SDL_Init failed: %s\n", SDL_GetError());
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || (showsNothing(driver) && !driverRequested(driver))) {
            std::fprintf(stderr,
                         "freecell: no display can be reached (DISPLAY or WAYLAND_DISPLAY); the only video driver "
                         "left, \"%s\", shows nothing\n",
                         driver ? driver : "none");
            return false;
        }
        // Attributes count only for windows and contexts created afterwards, so they are set
        // before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The 2D renderer tests no depth and clips by scissor: a depth or stencil buffer (4 bytes
        // a pixel by default) would only take memory.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ = SDL_CreateWindow("FreeCell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            std::fprintf(stderr, "freecell: cannot open a window: %s\n", SDL_GetError());
            return false;
        }
        // Creating the context also makes it current on this thread, which the presenter's
        // constructor in run() relies on.
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            std::fprintf(stderr, "freecell: cannot create an OpenGL ES 2 context: %s\n", SDL_GetError());
            return false;
        }
        SDL_GL_SetSwapInterval(1);
        return true;
    }

    int run() {
        engine::FileUtils::shared().setAssetRoot(FREECELL_HOST_ASSET_DIR);
        engine::Application::setCurrentLanguage(engine::Application::languageFromLocale(localeName()));
        host::installActivity(window_);
        host::startLibrary();
        // presenter_ does not exist yet, so this call only gives the library its first size.
        surfaceChanged();
        // The library logged why it cannot start; nothing is drawn or stored.
        if (engine::glue::launchFailed()) {
            host::stopLibrary();
            return 1;
        }
        engine::glue::setSkipUnchangedFrames(true);
        // Without a picked image SIGUSR1 keeps its default action, which ends the process.
        if (!options_.pickedImage.empty()) std::signal(SIGUSR1, requestPick);
        engine::glue::setRedrawOnlyChanges(true);
        presenter_.emplace(window_);
        host::FramePacer pacer(secondsToDuration(engine::glue::animationInterval()));
        long frames = 0;
        while (!quit_) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) handle(event);
            if (quit_) break;
            if (g_pickRequested.exchange(false)) host::pickBackground(options_.pickedImage);
            if (!paused_) {
                pacer.setInterval(secondsToDuration(engine::glue::animationInterval()));
                // Unchanged frames are skipped, so a resized window might otherwise get no frame;
                // this forces the ones that present() is to swap.
                if (presenter_->wantsFrame()) engine::glue::invalidateFrame();
                // Set anew before each frame, because it depends on how the last one was
                // presented: after a copy the back buffer still holds that frame and only changes
                // need drawing, after a swap its pixels cannot be relied on.
                engine::glue::setTargetAge(presenter_->backBufferAge());
                const bool drawn = engine::glue::renderFrame();
                // A skipped frame leaves the back buffer as it was, so there is nothing to
                // present; the pacer is still told that the pass is over.
                if (drawn) {
                    pacer.swapBegins();
                    presenter_->present(engine::glue::lastRedrawnAreas());
                    pacer.swapEnds();
                }
                pacer.endFrame(drawn);
            } else {
                // Nothing is drawn while paused; the short sleep keeps events polled about 60
                // times a second without a busy loop.
                SDL_Delay(16);
            }
            // Counts passes of the loop, including paused ones and those that drew nothing. With N
            // = 3 the third pass queues a close event and the fourth handles it before drawing, so
            // the run ends on the same path as a closed window.
            if (options_.quitAfterFrames >= 0 && ++frames >= options_.quitAfterFrames) {
                SDL_Event close{};
                close.type = SDL_QUIT;
                SDL_PushEvent(&close);
            }
        }
        // The library is stopped while the GL context still exists; the destructor deletes the
        // context later.
        host::stopLibrary();
        return 0;
    }

private:
    void surfaceChanged() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        host::surfaceInit(w, h);
        if (presenter_) presenter_->windowChanged();
    }

    // Both calls are needed: the library must not skip the next frame as unchanged, and the
    // presenter must copy more than the redrawn areas.
    void windowExposed() {
        engine::glue::invalidateFrame();
        if (presenter_) presenter_->windowExposed();
    }

    // Window coordinates to drawable pixels (they differ on high-density screens).
    void toPixels(int x, int y, float& px, float& py) const {
        // A window 540 wide with 1080 drawable pixels maps x = 100 to 200. A window size of zero
        // is replaced by 1 to avoid dividing by zero.
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        px = static_cast<float>(x) * dw / (ww > 0 ? ww : 1);
        py = static_cast<float>(y) * dh / (wh > 0 ? wh : 1);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT: handleWindow(event.window); break;
            case SDL_MOUSEBUTTONDOWN:
                // The left button plays a single finger with id 0. Motion and release are passed
                // on only after a press that was itself passed on.
                if (event.button.button == SDL_BUTTON_LEFT && !touching_) {
                    float x, y;
                    toPixels(event.button.x, event.button.y, x, y);
                    touching_ = true;
                    engine::glue::touchesBegin(0, x, y);
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching_) {
                    float x, y;
                    toPixels(event.motion.x, event.motion.y, x, y);
                    const int id = 0;
                    engine::glue::touchesMove(1, &id, &x, &y);
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && touching_) {
                    float x, y;
                    toPixels(event.button.x, event.button.y, x, y);
                    touching_ = false;
                    engine::glue::touchesEnd(0, x, y);
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                    event.key.keysym.sym == SDLK_AC_BACK)
                    engine::glue::keyDown(engine::glue::kKeyBack);
                break;
            default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& window) {
        switch (window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: surfaceChanged(); break;
            case SDL_WINDOWEVENT_EXPOSED: windowExposed(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // One change of the window may bring both events; the flag lets onPause() through
                // once. The touch is cancelled first, so the library does not go into the pause
                // with a finger still down.
                if (!paused_) {
                    paused_ = true;
                    cancelTouch();
                    engine::glue::onPause();
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
                // RESTORED also arrives when a maximized window returns to its normal size; with
                // nothing paused it is ignored.
                if (paused_) {
                    paused_ = false;
                    engine::glue::onResume();
                    surfaceChanged();
                }
                break;
            case SDL_WINDOWEVENT_LEAVE: cancelTouch(); break;
            default: break;
        }
    }

    void cancelTouch() {
        if (!touching_) return;
        touching_ = false;
        // The window events that lead here carry no pointer position, so SDL is asked for the last
        // known one. With touching_ already cleared, later motion and the button's release are
        // ignored until the next press.
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        float x, y;
        toPixels(mx, my, x, y);
        const int id = 0;
        engine::glue::touchesCancel(1, &id, &x, &y);
    }

    Options options_;
    // Optional because it can be built only once open() has made a GL context current; until then
    // surfaceChanged() and windowExposed() leave it out.
    std::optional<host::SubBufferPresenter> presenter_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool quit_ = false;
    bool paused_ = false;
    bool touching_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    // Decoded images (up to 16 MiB each) get pages of their own that go back to the system when
    // freed after their upload; left to itself the allocator raises this threshold after the
    // first such free and keeps later images in heaps it cannot return.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    Options options;
    // Exit code 2 means bad arguments, 1 a failed start and 0 a normal end.
    if (!parseOptions(argc, argv, options)) return 2;
    Host host(options);
    if (!host.open()) return 1;
    return host.run();
}
