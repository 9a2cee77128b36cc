#pragma once
// Runs actions on their targets, once per frame. The Director owns one.
//
// Targets are stepped in the order they first received an action, and each target's actions
// in the order they were added. The manager retains every action and its target while the
// action runs. Adding and removing actions (also of the target being stepped, also the
// action being stepped) from inside an action's callback is safe: an action added during an
// update first steps in the next update; a removed action is never stepped again, and a
// target whose actions were all removed (say, by its cleanup) is not touched again in that
// update. A removed action is stopped at once: it forgets its target and does nothing more,
// also when it is removed by a callback in the middle of its own step.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts running `action` on `target`; `paused` applies when the target has no running
    // actions yet (otherwise the target's pause state stays). Null arguments and an action
    // already running are refused with a log line.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Removes the first action of `target` with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();

    // The first running action of `target` with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every action of every unpaused target by dt; finished actions are stopped and
    // removed.
    void update(float dt);

private:
    struct Entry;

    Entry* findEntry(const Node* target) const;
    void updateEntry(Entry& entry, float dt);
    void stepAction(Entry& entry, size_t index, float dt);
    // Takes the action out of its slot and stops it.
    void detachAction(Entry& entry, size_t index);
    void detachAllActions(Entry& entry);
    // Outside an update: drops emptied slots and entries. Released objects are destroyed
    // only after the manager's own state is consistent again.
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;  // in order of arrival
    std::unordered_map<const Node*, Entry*> index_;
    bool updating_ = false;
};

}  // namespace engine
