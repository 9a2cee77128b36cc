/*
 * Turns a rectangle of a texture into one coloured, textured quad and submits it to the renderer.
 * The creation functions and frame setters end in showRect, which stores rectangle, rotation and
 * offset in points and derives the content size. Drawing reads that state: localQuad builds the
 * corners in the sprite's own space, then transformQuad moves them into the world. Whether the
 * sprite's own texture or a batch's is used is decided at each draw by walking up the parents, so
 * no link to the batch has to be kept up to date.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace engine {

namespace {

// In points, because rect_ is kept in points; localQuad converts back to pixels for the texture
// coordinates.
Rect wholeTexture(const Texture2D* texture) {
    return pixelsToPoints({0.f, 0.f, static_cast<float>(texture->pixelsWide()), static_cast<float>(texture->pixelsHigh())});
}

// The product is computed as int, so 255 * 255 does not overflow; the division rounds down, e.g.
// 200 * 128 / 255 = 100.
uint8_t scaleChannel(uint8_t channel, uint8_t opacity) { return static_cast<uint8_t>(channel * opacity / 255); }

}  // namespace

BlendMode blendModeFor(const Texture2D* texture) {
    // A null texture counts as straight alpha.
    return texture && texture->hasPremultipliedAlpha() ? BlendMode::Premultiplied : BlendMode::Straight;
}

Color4B quadColor(const Color3B& color, uint8_t opacity, BlendMode blend) {
    // Premultiplied blending does not scale the colour by alpha again, so it is done here: (200,
    // 100, 0) at opacity 128 becomes (100, 50, 0, 128).
    if (blend == BlendMode::Premultiplied)
        return {scaleChannel(color.r, opacity), scaleChannel(color.g, opacity), scaleChannel(color.b, opacity), opacity};
    return {color.r, color.g, color.b, opacity};
}

void transformQuad(Quad& quad, const AffineTransform& world) {
    for (QuadVertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) v->position = world.apply(v->position);
}

// --- creation ---------------------------------------------------------------------------

Sprite* Sprite::create() { return initAutoreleased(new Sprite()); }

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = textureForImageFile(file);
    if (!texture) return nullptr;
    Sprite* sprite = createWithTexture(texture);
    // Set last, since createWithTexture leaves the tag empty.
    if (sprite) sprite->drawTag_ = file;
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Must come before wholeTexture, which dereferences the texture.
    if (!texture) {
        log("Sprite: null texture");
        return nullptr;
    }
    return createWithTexture(texture, wholeTexture(texture), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        log("Sprite: null texture");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rect, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null sprite frame");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->showFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    texture_ = texture;
    // Passing the rectangle's own size as the untrimmed size means no trim: the content size
    // equals the rectangle and the offset is zero.
    setTextureRect(rect, rotated, rect.size);
    return true;
}

// --- image ------------------------------------------------------------------------------

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: null sprite frame ignored");
        return;
    }
    showFrame(frame);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName)) showFrame(frame);
}

// Takes over everything the frame describes, so texture, rectangle and tag change together.
// Callers have already ruled out a null frame.
void Sprite::showFrame(SpriteFrame* frame) {
    RefPtr<SpriteFrame> keep(frame);  // the frame may be the last owner of its texture
    setTexture(frame->getTexture());
    showRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
    drawTag_ = frame->getName();
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Name and original size are not compared, so two frames with different names but the same
    // region both count as displayed.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_ && frame->getOffset() == offset_;
}

SpriteFrame* Sprite::getDisplayFrame() const {
    if (!texture_) return nullptr;
    const float s = contentScale();
    // Converts the stored points back to pixels for the frame. Flips are not part of it, and the
    // offset goes in unmirrored.
    SpriteFrame* frame = SpriteFrame::create(texture_.get(), pointsToPixels(rect_), rotated_, offset_ * s,
                                             getContentSize() * s);
    frame->setName(drawTag_);
    return frame;
}

void Sprite::setTexture(Texture2D* texture) {
    // Null is allowed and leaves the sprite drawing nothing on its own, as localQuad then returns
    // false.
    if (texture != texture_.get()) markChanged();
    texture_ = texture;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    showRect(rect, rotated, untrimmedSize, {});
}

void Sprite::showRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset) {
    assign(rect_, rect);
    assign(rotated_, rotated);
    assign(offset_, offset);
    // Both sides must be positive; an untrimmed size of 0 x 0 with a 30 x 20 rectangle gives a
    // content size of 30 x 20.
    const bool sized = untrimmedSize.width > 0.f && untrimmedSize.height > 0.f;
    setContentSize(sized ? untrimmedSize : rect.size);
}

// --- tree -------------------------------------------------------------------------------

SpriteBatchNode* Sprite::getBatchNode() const {
    for (Node* p = getParent(); p; p = p->getParent()) {
        // Tested before the sprite check, because a batch is not a Sprite and would otherwise end
        // the walk with null.
        if (auto* batch = dynamic_cast<SpriteBatchNode*>(p)) return batch;
        // A plain node in between cuts the link: a sprite under a Node under a batch draws
        // standalone.
        if (!dynamic_cast<Sprite*>(p)) return nullptr;
    }
    return nullptr;
}

void Sprite::addChild(Node* child, int localZOrder, int tag) {
    SpriteBatchNode* batch = getBatchNode();
    // Keeps the batch's rule for deeper levels too; accepts has already logged the reason for a
    // refusal.
    if (batch && child && !batch->accepts(child)) return;
    Node::addChild(child, localZOrder, tag);
    // The parent check makes sure the child really arrived before the batch grows.
    if (batch && child && child->getParent() == this) batch->reserveForChildren();
}

// --- drawing ----------------------------------------------------------------------------

bool Sprite::localQuad(Texture2D* texture, BlendMode blend, Quad& quad) const {
    // Also guards the divisions by the texture's width and height below.
    if (!texture || texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0) return false;
    if (rect_.size.width <= 0.f || rect_.size.height <= 0.f) return false;

    // Where the trimmed rectangle sits in the content rectangle.
    const Size content = getContentSize();
    const Vec2 offset(flipX_ ? -offset_.x : offset_.x, flipY_ ? -offset_.y : offset_.y);
    // The offset is measured between centres, hence the half difference: content 100, rectangle 60
    // and offset 5 give x from 25 to 85. Flipped, the offset is -5 and x runs from 15 to 75, the
    // exact mirror.
    const float x1 = offset.x + (content.width - rect_.size.width) * 0.5f;
    const float y1 = offset.y + (content.height - rect_.size.height) * 0.5f;
    const float x2 = x1 + rect_.size.width;
    const float y2 = y1 + rect_.size.height;

    // Texture coordinates; v grows downwards in the image. A rotated image lies turned
    // 90 degrees clockwise, covering h x w pixels.
    const Rect px = pointsToPixels(rect_);
    const float w = static_cast<float>(texture->pixelsWide());
    const float h = static_cast<float>(texture->pixelsHigh());
    // A rotated 30 x 20 image takes up 20 across and 30 down in the sheet, so the spans swap while
    // rect_ keeps the upright size.
    const float spanX = rotated_ ? px.size.height : px.size.width;
    const float spanY = rotated_ ? px.size.width : px.size.height;
    const float left = px.origin.x / w, right = (px.origin.x + spanX) / w;
    const float top = px.origin.y / h, bottom = (px.origin.y + spanY) / h;

    const Color4B color = quadColor(getDisplayedColor(), getDisplayedOpacity(), blend);
    quad.bl = {{x1, y1}, left, bottom, color};
    quad.br = {{x2, y1}, right, bottom, color};
    quad.tl = {{x1, y2}, left, top, color};
    quad.tr = {{x2, y2}, right, top, color};
    // Turning clockwise moves the image's top left corner to the top right of the sheet area, so
    // tl reads (right, top), and the other corners follow round.
    if (rotated_) {
        quad.bl.u = left;  quad.bl.v = top;
        quad.br.u = left;  quad.br.v = bottom;
        quad.tl.u = right; quad.tl.v = top;
        quad.tr.u = right; quad.tr.v = bottom;
    }
    const auto swapUV = [](QuadVertex& a, QuadVertex& b) {
        std::swap(a.u, b.u);
        std::swap(a.v, b.v);
    };
    // Flips come after the rotation block, which would overwrite them. Only uv is swapped, so the
    // corners stay in place and the swap works in screen directions, rotated or not.
    if (flipX_) {
        swapUV(quad.bl, quad.br);
        swapUV(quad.tl, quad.tr);
    }
    if (flipY_) {
        swapUV(quad.bl, quad.tl);
        swapUV(quad.br, quad.tr);
    }
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    if (getDisplayedOpacity() == 0) return;  // nothing would show
    const SpriteBatchNode* batch = getBatchNode();
    Texture2D* texture = batch ? batch->getTexture() : texture_.get();
    const BlendMode blend = batch ? batch->getBlendMode() : blendModeFor(texture);
    DrawCommand command;
    // The rectangle is still the sprite's own; only the texture whose size divides it, and the
    // blend mode, may come from the batch.
    if (!localQuad(texture, blend, command.quad)) return;
    transformQuad(command.quad, world);
    command.texture = texture;
    command.blend = blend;
    command.tag = drawTag_.empty() ? nullptr : drawTag_.c_str();
    renderer.submit(command);
}

}  // namespace engine
