#include "screens/Tutorial.h"

namespace screens {
namespace {
Tutorial* g_instance = nullptr;
}  // namespace

Tutorial* Tutorial::createLayer() { return Factory::make(); }

Tutorial* Tutorial::sharedInstance() { return g_instance; }

Tutorial::Tutorial() { g_instance = this; }

Tutorial::~Tutorial() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace screens
