#pragma once
// The root of a drawn tree. Its content size is the design size and its position places
// its lower-left corner.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();  // autoreleased
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
