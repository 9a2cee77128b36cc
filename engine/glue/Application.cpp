/*
 * Keeps one process-wide pointer to the application object, set by the constructor and cleared by
 * the destructor, and remembers the launch result so that repeated starts do not launch again. The
 * language is separate static state, atomic and usable without an application object.
 */
#include "engine/glue/Application.h"

#include <atomic>
#include <cctype>

namespace engine {
namespace {

Application* g_instance = nullptr;
std::atomic<LanguageType> g_language{LanguageType::English};

}  // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
    // With two objects, destroying the older one must leave the newer one registered.
    if (g_instance == this) g_instance = nullptr;
}

bool Application::run() {
    if (launched_) return started_;
    // Set before onLaunch, so a nested run() returns false instead of launching again.
    launched_ = true;
    started_ = onLaunch();
    return started_;
}

Application* Application::getInstance() { return g_instance; }

LanguageType Application::getCurrentLanguage() { return g_language.load(); }

void Application::setCurrentLanguage(LanguageType language) { g_language.store(language); }

LanguageType Application::languageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // "de_AT.UTF-8" stops at '_' and gives "de"; the cast keeps negative chars out of isalpha.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    struct Entry { const char* code; LanguageType language; };
    static constexpr Entry kTable[] = {
        {"en", LanguageType::English}, {"zh", LanguageType::Chinese}, {"fr", LanguageType::French},
        {"it", LanguageType::Italian}, {"de", LanguageType::German}, {"es", LanguageType::Spanish},
        {"nl", LanguageType::Dutch}, {"ru", LanguageType::Russian}, {"ko", LanguageType::Korean},
        {"ja", LanguageType::Japanese}, {"hu", LanguageType::Hungarian}, {"pt", LanguageType::Portuguese},
        {"ar", LanguageType::Arabic},
    };
    for (const Entry& e : kTable)
        if (code == e.code) return e.language;
    return code.empty() || code == "c" || code == "posix" ? LanguageType::English : LanguageType::Other;
}

}  // namespace engine
