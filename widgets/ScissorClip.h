#pragma once
// One level of scissor clipping through the engine's view, in design points: begin clips to
// a frame within the clip already in force (their intersection; when they do not meet, the
// enclosing clip stays in force), end puts back what was in force before begin. Nested
// clips therefore behave as a stack.

#include "engine/base/Geometry.h"

namespace widgets {

class ScissorClip {
public:
    void begin(const engine::Rect& frame);
    void end();

private:
    engine::Rect parentRect_;
    bool restoreParent_ = false;  // a clip was in force before begin
};

}  // namespace widgets
