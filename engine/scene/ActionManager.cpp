/*
 * Runs actions by way of entries, one per target, whose slots hold that target's actions, with a
 * map from target to entry for lookup. Removal has two stages: detachAction empties a slot and
 * stops its action, and compact later erases empty slots and the entries left without any. While
 * update runs, compact returns at once, so the indices and entry references held by the stepping
 * loops stay valid whatever the callbacks add or remove.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

struct Slot {
    RefPtr<Action> action;  // null once removed
    bool started = false;
};

}  // namespace

// Held by unique_ptr, so an entry keeps its address when entries_ grows; index_ and the references
// used while stepping depend on that. The slots vector can still reallocate when a callback adds
// an action, so a Slot must be reached by index again after each callback.
struct ActionManager::Entry {
    RefPtr<Node> target;
    std::vector<Slot> slots;
    bool paused = false;

    bool contains(const Action* action) const {
        return std::any_of(slots.begin(), slots.end(),
                           [action](const Slot& s) { return s.action.get() == action; });
    }
    // Returns slots.size() when the action is not here; callers compare against that.
    size_t indexOf(const Action* action) const {
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i].action.get() == action) return i;
        return slots.size();
    }
    bool empty() const {
        return std::none_of(slots.begin(), slots.end(), [](const Slot& s) { return bool(s.action); });
    }
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    const auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ActionManager: refused to add a null %s", action ? "target" : "action");
        return;
    }
    // The original target names the one entry that could hold the action, so no other entry is
    // searched.
    const Node* running = action->getOriginalTarget();
    if (Entry* owner = running ? findEntry(running) : nullptr; owner && owner->contains(action)) {
        log("ActionManager: refused to add an action that is already running");
        return;
    }
    Entry* entry = findEntry(target);
    if (!entry) {
        auto created = std::make_unique<Entry>();
        created->target = target;
        created->paused = paused;
        // The raw pointer is taken before the move; moving the unique_ptr leaves the Entry where
        // it is.
        entry = created.get();
        entries_.push_back(std::move(created));
        index_[target] = entry;
    }
    // removeAction finds the entry through the original target, so it must be set for every action
    // that gets a slot.
    action->setOriginalTarget(target);
    action->setTarget(target);
    // The action starts on its first step, not here, so adding runs none of its start code.
    entry->slots.push_back(Slot{action, false});
}

void ActionManager::detachAction(Entry& entry, size_t index) {
    // The local reference outlives stop(); an action in mid-step is also held by stepAction.
    RefPtr<Action> action = std::move(entry.slots[index].action);
    // An empty slot is what marks a removed action, so it is set here without relying on what the
    // move leaves behind. It comes before stop(), so the manager no longer lists the action by
    // then.
    entry.slots[index].action = nullptr;
    action->stop();
}

void ActionManager::detachAllActions(Entry& entry) {
    for (size_t i = 0; i < entry.slots.size(); ++i)
        if (entry.slots[i].action) detachAction(entry, i);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // A null target finds no entry, since addAction never indexes one.
    Entry* entry = findEntry(action->getOriginalTarget());
    if (!entry) return;
    const size_t index = entry->indexOf(action);
    if (index == entry->slots.size()) return;
    detachAction(*entry, index);
    compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        detachAllActions(*entry);
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (!entry) return;
    for (size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->slots[i].action && entry->slots[i].action->getTag() == tag) {
            detachAction(*entry, i);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    // Index-based: stopping an action runs no program code, but stay robust to growth.
    for (size_t i = 0; i < entries_.size(); ++i) detachAllActions(*entries_[i]);
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Entry* entry = findEntry(target))
        for (const Slot& slot : entry->slots)
            if (slot.action && slot.action->getTag() == tag) return slot.action.get();
    return nullptr;
}

// Skips emptied slots, so the count is also right during an update, before compact has run.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (!entry) return 0;
    return static_cast<size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                             [](const Slot& s) { return bool(s.action); }));
}

// Without an entry this leaves no trace: the first action added later brings its own pause state.
void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Entry* entry = findEntry(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    // A nested run would clear updating_ and compact at its end, erasing slots and entries under
    // the outer loop.
    if (updating_) {
        log("ActionManager: nested update ignored");
        return;
    }
    updating_ = true;
    // Entries and slots that arrive during the update wait for the next one.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) updateEntry(*entries_[i], dt);
    updating_ = false;
    // Must follow the reset of updating_, or compact would return without dropping anything.
    compact();
}

void ActionManager::updateEntry(Entry& entry, float dt) {
    const size_t count = entry.slots.size();
    // The pause flag is read before each slot, so a callback that pauses its own target stops the
    // remaining actions in this same update.
    for (size_t i = 0; i < count && !entry.paused; ++i)
        if (entry.slots[i].action) stepAction(entry, i, dt);
}

void ActionManager::stepAction(Entry& entry, size_t index, float dt) {
    // Keeps the action alive through callbacks that remove it; the entry keeps the target.
    RefPtr<Action> action = entry.slots[index].action;
    if (!entry.slots[index].started) {
        entry.slots[index].started = true;
        action->startWithTarget(entry.target.get());
    }
    action->step(dt);
    // Slots are never erased during an update, so the index still names this action unless
    // a callback removed it (then it has been stopped already).
    if (entry.slots[index].action.get() == action.get() && action->isDone()) detachAction(entry, index);
}

void ActionManager::compact() {
    if (updating_) return;  // slots and entries stay in place until the update ends
    std::vector<std::unique_ptr<Entry>> droppedEntries;
    for (auto& entry : entries_) {
        auto& slots = entry->slots;
        slots.erase(std::remove_if(slots.begin(), slots.end(),
                                   [](const Slot& s) { return !s.action; }),
                    slots.end());
    }
    // Closes the gaps in place and keeps the order of arrival: with A, B, C and B empty, A stays,
    // B moves to droppedEntries and C takes B's place.
    auto keep = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->slots.empty()) {
            // The key goes while the entry still holds the target. When the target is released
            // later, Node's destructor asks for its actions again and must find no entry.
            index_.erase((*it)->target.get());
            droppedEntries.push_back(std::move(*it));
        } else {
            if (keep != it) *keep = std::move(*it);
            ++keep;
        }
    }
    entries_.erase(keep, entries_.end());
    // droppedEntries release their targets here, after the manager is consistent again;
    // a target's destructor may call back into the manager.
}

}  // namespace engine
