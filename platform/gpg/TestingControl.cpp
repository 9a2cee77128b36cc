#include "platform/gpg/TestingControl.h"

#include <mutex>

#include "platform/gpg/ProgressStore.h"
#include "platform/gpg/ServicesCore.h"

namespace gpg::testing {
namespace {

struct ControlState {
    std::mutex mutex;
    bool manualSignIn = false;
    bool creationFails = false;
    Timeout latency{0};
    std::vector<std::weak_ptr<detail::ServicesCore>> cores;
    std::vector<Increment> increments;
    std::vector<Submission> submissions;
    int screens = 0;
};

ControlState& state() {
    static ControlState s;
    return s;
}

std::shared_ptr<detail::ServicesCore> newestCore() {
    std::lock_guard lock(state().mutex);
    auto& cores = state().cores;
    std::erase_if(cores, [](const auto& c) { return c.expired(); });
    return cores.empty() ? nullptr : cores.back().lock();
}

}  // namespace

void Control::Reset() {
    {
        std::lock_guard lock(state().mutex);
        ControlState& s = state();
        s.manualSignIn = s.creationFails = false;
        s.latency = Timeout(0);
        s.increments.clear();
        s.submissions.clear();
        s.screens = 0;
    }
    ProgressStore::instance().unload();
}

void Control::SetManualSignIn(bool manual) {
    std::lock_guard lock(state().mutex);
    state().manualSignIn = manual;
}

bool Control::FinishSignIn(AuthStatus status) {
    auto core = newestCore();
    return core && core->finishSignIn(status);
}

bool Control::SignOut() {
    auto core = newestCore();
    if (!core) return false;
    core->signOut();
    return true;
}

void Control::SetCreationFails(bool fails) {
    std::lock_guard lock(state().mutex);
    state().creationFails = fails;
}

void Control::SetFetchLatency(Timeout latency) {
    std::lock_guard lock(state().mutex);
    state().latency = latency;
}

std::vector<Increment> Control::Increments() {
    std::lock_guard lock(state().mutex);
    return state().increments;
}

std::vector<Submission> Control::Submissions() {
    std::lock_guard lock(state().mutex);
    return state().submissions;
}

int Control::AchievementScreensShown() {
    std::lock_guard lock(state().mutex);
    return state().screens;
}

bool Control::CreationFails() {
    std::lock_guard lock(state().mutex);
    return state().creationFails;
}

bool Control::ManualSignIn() {
    std::lock_guard lock(state().mutex);
    return state().manualSignIn;
}

Timeout Control::FetchLatency() {
    std::lock_guard lock(state().mutex);
    return state().latency;
}

void Control::Register(const std::shared_ptr<detail::ServicesCore>& core) {
    std::lock_guard lock(state().mutex);
    state().cores.push_back(core);
}

void Control::Record(Increment increment) {
    std::lock_guard lock(state().mutex);
    state().increments.push_back(std::move(increment));
}

void Control::Record(Submission submission) {
    std::lock_guard lock(state().mutex);
    state().submissions.push_back(std::move(submission));
}

void Control::RecordAchievementScreen() {
    std::lock_guard lock(state().mutex);
    ++state().screens;
}

}  // namespace gpg::testing
