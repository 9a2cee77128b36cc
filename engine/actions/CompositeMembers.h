#pragma once
// Helpers shared by the actions that run other actions (Sequence, Spawn, Repeat).

#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine::detail {

// Retained members; null entries are left out with a log line naming the composite.
inline std::vector<RefPtr<FiniteTimeAction>> retainMembers(
    const std::vector<FiniteTimeAction*>& actions, const char* composite) {
    std::vector<RefPtr<FiniteTimeAction>> members;
    members.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action)
            members.emplace_back(action);
        else
            log("%s: null member left out", composite);
    }
    return members;
}

inline std::vector<RefPtr<FiniteTimeAction>> cloneMembers(
    const std::vector<RefPtr<FiniteTimeAction>>& members) {
    std::vector<RefPtr<FiniteTimeAction>> clones;
    clones.reserve(members.size());
    for (const auto& member : members) clones.emplace_back(member->clone());
    return clones;
}

// How close to a member's end counts as reaching it: the step tolerance plus what a float
// progress fraction of the composite's duration can be off by.
inline double boundaryEpsilon(double duration) { return Action::kTimeEpsilon + duration * 1e-6; }

}  // namespace engine::detail
