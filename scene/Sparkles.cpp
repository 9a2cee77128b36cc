/*
 * Scatters small sprites over a node and leaves each running two endless actions, one for
 * twinkling and one for turning. Positions and pauses come from the shared platform generator, so
 * every call also moves its sequence on.
 */
#include "scene/Sparkles.h"

#include "engine/actions/Ease.h"
#include "engine/actions/Interval.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Sprite.h"
#include "platform/libc/Rand48.h"

namespace scene {

long randomBelow(long range) {
    const long r = platform::lrand48Compat();
    return range > 0 ? r % range : 0;
}

void addSparkles(engine::Node* parent, const SparkleField& field, int count) {
    const engine::Size size = parent->getContentSize();
    // Cut to whole units. On a button 200 wide the span is 160 and the inset 20, so x runs from 20
    // to 179.
    const long xRange = static_cast<long>(field.span * size.width);
    const long yRange = static_cast<long>(field.span * size.height);
    for (int i = 0; i < count; ++i) {
        const float x = field.inset * size.width + static_cast<float>(randomBelow(xRange));
        const float y = field.inset * size.height + static_cast<float>(randomBelow(yRange));
        // For the popup this gives 0.02 to 60 s, for a button 1.75 to 7.73 s.
        const float pause = static_cast<float>(randomBelow(field.pauseModulus)) / 50.f + field.pauseBase;
        engine::Sprite* sparkle = engine::Sprite::createWithSpriteFrameName("Sparkle.png");
        if (!sparkle) continue;
        sparkle->setScale(field.scale);
        sparkle->setOpacity(0);
        sparkle->setPosition(x, y);
        sparkle->setNamed("Sparkle");
        parent->addChild(sparkle, 50);
        sparkle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(pause), engine::EaseInOut::create(engine::FadeTo::create(0.7f, 255), 2.f),
            engine::EaseInOut::create(engine::FadeTo::create(0.7f, 0), 2.f))));
        sparkle->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 100.f)));
    }
}

}  // namespace scene
