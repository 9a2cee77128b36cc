#pragma once
// Runs finite actions side by side; it lasts as long as its longest member, and each member
// ends at its own duration.

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Action.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, c, ...); null members are left out with a log line.
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    // Each member reversed, delayed so that all reversed members end together; null when a
    // member has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> members);
    void advanceTo(double elapsed) override;

private:
    std::vector<RefPtr<FiniteTimeAction>> members_;
    std::vector<bool> finished_;
};

}  // namespace engine
