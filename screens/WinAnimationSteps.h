#pragma once
// Small action builders shared by the win animation's choreographies.

#include <initializer_list>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"
#include "platform/libc/Rand48.h"

namespace screens::winsteps {

// The next draw of the game's generator (lrand48).
inline long random48() { return platform::lrand48Compat(); }

inline engine::DelayTime* wait(float seconds) { return engine::DelayTime::create(seconds); }

inline engine::CallFuncN* zOrder(int z) {
    return engine::CallFuncN::create([z](engine::Node* n) { n->setLocalZOrder(z); });
}

inline engine::CallFuncN* anchor(engine::Vec2 point) {
    return engine::CallFuncN::create([point](engine::Node* n) { n->setAnchorPoint(point); });
}

// The last step of a sequence: from then on `loop` repeats for ever on the node.
inline engine::CallFuncN* forever(engine::ActionInterval* loop) {
    engine::RefPtr<engine::ActionInterval> kept(loop);
    return engine::CallFuncN::create(
        [kept](engine::Node* n) { n->runAction(engine::RepeatForever::create(kept->clone())); });
}

inline engine::Sequence* sequence(const std::vector<engine::FiniteTimeAction*>& steps) {
    return engine::Sequence::create(steps);
}

inline engine::ActionInterval* eased(engine::ActionInterval* action) { return engine::EaseInOut::create(action, 1.f); }

}  // namespace screens::winsteps
