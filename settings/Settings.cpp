#include "settings/Settings.h"

namespace settings {
namespace {
Settings* g_instance = nullptr;
}  // namespace

Settings* Settings::createLayer() {
    Settings* layer = Factory::make();
    if (layer) g_instance = layer;
    return layer;
}

Settings* Settings::sharedInstance() { return g_instance; }

Settings::~Settings() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace settings
