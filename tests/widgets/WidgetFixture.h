#pragma once
// The engine test fixture (a running scene, a recording renderer, 1/60 s frames) with
// touches fed to the dispatcher in design points.

#include "engine/EngineFixture.h"
#include "engine/scene/TouchDispatcher.h"

namespace widgets::test {

using engine::test::kFrame;

class WidgetFixture : public engine::test::EngineFixture {
protected:
    static engine::TouchDispatcher& touches() { return director().getTouchDispatcher(); }
    static void touchDown(float x, float y, int id = 1) { touches().touchesBegan({{id, {x, y}}}); }
    static void touchMove(float x, float y, int id = 1) { touches().touchesMoved({{id, {x, y}}}); }
    static void touchUp(float x, float y, int id = 1) { touches().touchesEnded({{id, {x, y}}}); }
    static void touchCancel(float x, float y, int id = 1) { touches().touchesCancelled({{id, {x, y}}}); }
};

}  // namespace widgets::test
