#pragma once
// Runs finite actions one after another. Time left over when a member ends carries into the
// next member in the same step, so an instant member after a timed one runs in the frame
// the timed one ends, and a long step may finish several members.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, ...); null members are left out with a log line.
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    // The members reversed, in reverse order; null when a member has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    size_t size() const { return members_.size(); }

protected:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> members);
    void advanceTo(double elapsed) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> members_;
    std::vector<double> starts_;  // start time of each member
    size_t current_ = 0;          // the first member that has not finished
    bool currentStarted_ = false;
};

}  // namespace engine
