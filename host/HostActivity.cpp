#include "host/HostActivity.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "host/LibraryEntries.h"
#include "platform/jni/HostHandlers.h"

extern char** environ;

namespace host {
namespace {

SDL_Window* g_window = nullptr;

std::string textArg(std::span<const platform::jni::HostArg> args, size_t index) {
    if (index >= args.size()) return {};
    if (const std::string* s = std::get_if<std::string>(&args[index])) return *s;
    return {};
}

// Modal yes/no question; the answer goes back the way the activity's would, through the
// native new-game request.
bool showDialog(std::span<const platform::jni::HostArg> args) {
    const std::string title = textArg(args, 0), message = textArg(args, 1);
    const std::string yes = textArg(args, 2), no = textArg(args, 3);
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.empty() ? "No" : no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.empty() ? "Yes" : yes.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = g_window;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int answer = 0;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        // The activity may leave a question unanswered; the player still learns why here.
        std::fprintf(stderr, "freecell: the question \"%s\" cannot be shown (%s); it stays unanswered\n",
                     title.c_str(), SDL_GetError());
        return false;
    }
    if (answer == 1) requestNewGame(false);
    return false;
}

// Hands a web address to xdg-open, with no shell in between.
bool openUrl(std::span<const platform::jni::HostArg> args) {
    const std::string url = textArg(args, 0);
    if (!isWebAddress(url.c_str())) return false;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        // xdg-open returns quickly after handing over; reap it so no zombie stays.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    }
    return false;
}

bool closeApp(std::span<const platform::jni::HostArg>) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    return false;
}

}  // namespace

bool isWebAddress(const char* text) {
    if (!text) return false;
    const bool scheme = std::strncmp(text, "https://", 8) == 0 || std::strncmp(text, "http://", 7) == 0;
    if (!scheme) return false;
    for (const char* c = text; *c; ++c)
        if (static_cast<unsigned char>(*c) < 0x21 || *c == 0x7f) return false;  // no spaces or control characters
    return true;
}

void installActivity(SDL_Window* window) {
    g_window = window;
    platform::jni::setHostHandler("showDialog", showDialog);
    platform::jni::setHostHandler("openURL", openUrl);
    platform::jni::setHostHandler("closeApp", closeApp);
}

}  // namespace host
