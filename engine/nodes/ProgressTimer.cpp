/*
 * Draws a sprite's image cut down to a rectangle that depends on a percentage, a midpoint and a
 * change rate for each axis. The setters for these three store clamped values, and the geometry is
 * worked out anew in each draw. There visibleFraction turns them into a unit rectangle, the sprite
 * supplies its full quad through localQuad, and lerpQuad cuts the four corners from it before the
 * timer's own colour and transform are applied.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// std::clamp would hand NaN back, since both of its comparisons are false, so NaN is turned into 0
// first.
float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }

Vec2 clamp01(const Vec2& v) { return {clamp01(v.x), clamp01(v.y)}; }

// The shown interval of one axis: `length` wide around the midpoint, pushed inside [0, 1].
void barInterval(float mid, float length, float& lo, float& hi) {
    lo = mid - length * 0.5f;
    hi = mid + length * 0.5f;
    // Shifts instead of cutting, so the length survives: mid 0 with length 0.4 gives -0.2 to 0.2,
    // then 0 to 0.4.
    if (lo < 0.f) {
        hi -= lo;
        lo = 0.f;
    }
    if (hi > 1.f) {
        lo -= hi - 1.f;
        hi = 1.f;
    }
    // Rounding in the shift down from 1 can leave lo a hair below 0.
    lo = std::max(lo, 0.f);
}

// The point at fraction (s, t) of the quad, positions and texture coordinates alike.
QuadVertex lerpQuad(const Quad& q, float s, float t) {
    // Positions and uv get the same weights, so a flipped or rotated image is cut correctly: u
    // from 0.2 to 0.6 gives 0.3 at s = 0.25.
    const auto mix = [](float a, float b, float f) { return a + (b - a) * f; };
    const auto at = [&](float bl, float br, float tl, float tr) {
        return mix(mix(bl, br, s), mix(tl, tr, s), t);
    };
    QuadVertex v;
    v.position = {at(q.bl.position.x, q.br.position.x, q.tl.position.x, q.tr.position.x),
                  at(q.bl.position.y, q.br.position.y, q.tl.position.y, q.tr.position.y)};
    v.u = at(q.bl.u, q.br.u, q.tl.u, q.tr.u);
    v.v = at(q.bl.v, q.br.v, q.tl.v, q.tr.v);
    v.color = q.bl.color;
    return v;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: null sprite");
        return nullptr;
    }
    ProgressTimer* timer = initAutoreleased(new ProgressTimer());
    timer->setAnchorPoint({0.5f, 0.5f});
    timer->setSprite(sprite);
    timer->setColor(sprite->getColor());
    timer->setOpacity(sprite->getOpacity());
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) {
        log("ProgressTimer: null sprite refused");
        return;
    }
    // Passing the same sprite again skips the change mark but still reads its content size anew.
    if (sprite != sprite_.get()) markChanged();
    sprite_ = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    assign(percentage_, std::isnan(percentage) ? 0.f : std::clamp(percentage, 0.f, 100.f));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { assign(midpoint_, clamp01(midpoint)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { assign(barChangeRate_, clamp01(rate)); }

Rect ProgressTimer::visibleFraction() const {
    // At 25 percent, rate 1 gives length 0.25, rate 0.5 gives 0.5 + 0.125 = 0.625, and rate 0
    // gives 1.
    const float alpha = percentage_ / 100.f;
    // An axis that does not change shows whole.
    const Vec2 length(1.f - barChangeRate_.x + barChangeRate_.x * alpha, 1.f - barChangeRate_.y + barChangeRate_.y * alpha);
    float x0, x1, y0, y1;
    barInterval(midpoint_.x, length.x, x0, x1);
    barInterval(midpoint_.y, length.y, y0, y1);
    return {x0, y0, x1 - x0, y1 - y0};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world) {
    if (!sprite_ || getDisplayedOpacity() == 0) return;
    const Rect part = visibleFraction();
    if (part.size.width <= 0.f || part.size.height <= 0.f) return;
    Texture2D* texture = sprite_->getTexture();
    const BlendMode blend = blendModeFor(texture);
    Quad whole;
    if (!sprite_->localQuad(texture, blend, whole)) return;

    DrawCommand command;
    command.quad.bl = lerpQuad(whole, part.minX(), part.minY());
    command.quad.br = lerpQuad(whole, part.maxX(), part.minY());
    command.quad.tl = lerpQuad(whole, part.minX(), part.maxY());
    command.quad.tr = lerpQuad(whole, part.maxX(), part.maxY());
    const Color4B color = quadColor(getDisplayedColor(), getDisplayedOpacity(), blend);
    // Replaces the colour localQuad took from the sprite, whose own colour and opacity do not
    // count here.
    for (QuadVertex* v : {&command.quad.bl, &command.quad.br, &command.quad.tl, &command.quad.tr}) v->color = color;
    transformQuad(command.quad, world);
    command.texture = texture;
    command.blend = blend;
    const std::string& tag = sprite_->getDrawTag();
    command.tag = tag.empty() ? nullptr : tag.c_str();
    renderer.submit(command);
}

}  // namespace engine
