#pragma once
// The engine's application object: one per process. The renderer glue starts it on the
// first drawing surface (which calls onLaunch) and forwards the activity's pause and
// resume to it once the view exists.

#include <string>

namespace engine {

enum class LanguageType {
    English, Chinese, French, Italian, German, Spanish, Dutch, Russian, Korean, Japanese,
    Hungarian, Portuguese, Arabic, Other,
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The launch routine; called once by run().
    virtual bool onLaunch() = 0;
    // The app goes to the background / comes back to the foreground.
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;

    // Starts the application: calls onLaunch once. Returns its result.
    bool run();
    bool hasLaunched() const { return launched_; }
    // onLaunch ran and returned false: the application did not start and must not run.
    bool launchFailed() const { return launched_ && !started_; }

    // The object constructed last and not yet destroyed, or null.
    static Application* getInstance();

    // The device's language. The embedder sets it (the desktop host from the locale);
    // without one it is English.
    static LanguageType getCurrentLanguage();
    static void setCurrentLanguage(LanguageType language);
    // Maps a locale name such as "de_AT.UTF-8" or "pt-BR" by its language part.
    static LanguageType languageFromLocale(const std::string& locale);

private:
    bool launched_ = false;
    bool started_ = false;
};

}  // namespace engine
