#pragma once
// The seam through which a screen that has no implementation yet is created: a factory
// that answers null until a test (or the screen itself) installs one.

#include <functional>
#include <utility>

namespace screens {

template <class Screen>
class ScreenFactory {
public:
    using Maker = std::function<Screen*()>;

    static void install(Maker maker) { maker_() = std::move(maker); }
    static bool installed() { return static_cast<bool>(maker_()); }
    // A new layer from the installed maker, or null when none is installed.
    static Screen* make() { return maker_() ? maker_()() : nullptr; }

private:
    static Maker& maker_() {
        static Maker maker;
        return maker;
    }
};

}  // namespace screens
