#include "screens/DailyChallenge.h"

namespace screens {
namespace {
DailyChallenge* g_instance = nullptr;
}  // namespace

DailyChallenge* DailyChallenge::createLayer() {
    DailyChallenge* layer = Factory::make();
    if (layer) g_instance = layer;
    return layer;
}

DailyChallenge* DailyChallenge::sharedInstance() { return g_instance; }

DailyChallenge::~DailyChallenge() {
    if (g_instance == this) g_instance = nullptr;
}

}  // namespace screens
