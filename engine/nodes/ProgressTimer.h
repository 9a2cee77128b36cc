#pragma once
// A node that shows part of a sprite's image as a bar. The bar grows from the midpoint (in
// units of the image, (0, 0) lower left) along the axes whose change rate is 1; an axis
// with rate 0 is shown whole. At 100 percent the whole image shows, at 0 nothing.
// The sprite is owned by the timer and never enters the tree; the timer draws it with its
// own transform, colour and opacity, which start as the sprite's.

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    // Autoreleased; null without a sprite.
    static ProgressTimer* create(Sprite* sprite);

    void setType(Type type) { assign(type_, type); }
    Type getType() const { return type_; }

    Sprite* getSprite() const { return sprite_.get(); }
    // Takes the sprite's content size (a null sprite is refused).
    void setSprite(Sprite* sprite);

    // Clamped to [0, 100]; NaN counts as 0.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    // Each coordinate clamped to [0, 1].
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }

    // The shown part of the image, in units of the image ((0, 0) lower left, (1, 1) upper right).
    Rect visibleFraction() const;

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    ProgressTimer() = default;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Bar;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
};

}  // namespace engine
