#pragma once
// Runs a finite action on another node than the one it is run on; that node is retained
// while the TargetedAction exists.

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class TargetedAction : public ActionInterval {
public:
    // Null when either argument is null.
    static TargetedAction* create(Node* target, FiniteTimeAction* action);

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Node* getForcedTarget() const { return forcedTarget_.get(); }

protected:
    TargetedAction(Node* target, FiniteTimeAction* action);

private:
    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace engine
