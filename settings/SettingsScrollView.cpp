#include "settings/SettingsScrollView.h"

namespace settings {
namespace {
SettingsScrollView* g_instance = nullptr;
}  // namespace

SettingsScrollView* SettingsScrollView::sharedInstance() { return g_instance; }

SettingsScrollView::SettingsScrollView() { g_instance = this; }

SettingsScrollView::~SettingsScrollView() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace settings
