#pragma once
// A node that shows one rectangle of a texture: a sheet frame, a whole image file, or a
// texture and rectangle (with the sheet's rotated flag). Its content size is the original,
// untrimmed size of the image; a trimmed rectangle is drawn at its offset inside it.
//
// Drawing emits one quad: the displayed colour and opacity (premultiplied into the colour
// for textures with premultiplied alpha), the frame's name (or the file name) as the tag.
// A sprite inside a SpriteBatchNode, directly or through other sprites, draws with the
// batch's texture and blend mode; taken out of the batch it draws standalone again.

#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;

class Sprite : public Node {
public:
    // All autoreleased; null (with a log line) when the image is missing.
    static Sprite* create();  // no texture: draws nothing until given one
    static Sprite* create(const std::string& file);  // the whole image, through FileUtils
    static Sprite* createWithTexture(Texture2D* texture);  // the whole texture
    // rect in points; rotated: the rectangle's image is stored rotated 90 degrees clockwise.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;

    // --- image ------------------------------------------------------------------------
    // Shows the frame: its texture, rectangle, rotation, offset and original size. A null
    // frame, or a name no loaded sheet has, leaves the sprite as it was.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    void setDisplayFrame(const std::string& frameName) { setSpriteFrame(frameName); }
    // Whether the sprite shows that frame's texture, rectangle and offset.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // A new frame (autoreleased) of what the sprite shows now; null without a texture.
    SpriteFrame* getDisplayFrame() const;

    // Keeps the rectangle. A sprite inside a batch still draws with the batch's texture.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // rect in points, of the image's unrotated size; the content size becomes untrimmedSize
    // (or the rectangle's size when none is given) and the offset is cleared.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // The trimmed rectangle's centre relative to the original's centre, in points, y up.
    const Vec2& getOffsetPosition() const { return offset_; }

    // The tag of the emitted quad: the frame name, the file name, or empty.
    const std::string& getDrawTag() const { return drawTag_; }

    // --- flip -------------------------------------------------------------------------
    // Mirrors the image (and its trim offset) within the content rectangle; children and
    // the transform are not affected.
    void setFlipX(bool flip) { assign(flipX_, flip); }
    void setFlipY(bool flip) { assign(flipY_, flip); }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    // --- tree -------------------------------------------------------------------------
    // Inside a batch only sprites of the batch's texture may be added (others are refused
    // with a log line).
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    // The batch that draws this sprite: the nearest SpriteBatchNode reached through sprite
    // parents only; null when the sprite draws standalone.
    SpriteBatchNode* getBatchNode() const;

    // --- drawing ----------------------------------------------------------------------
    void draw(Renderer& renderer, const AffineTransform& world) override;

    // The quad in the sprite's own space (positions in points, uv of `texture`), coloured
    // with the displayed colour and opacity for the blend mode; false when there is
    // nothing to draw.
    bool localQuad(Texture2D* texture, BlendMode blend, Quad& quad) const;

protected:
    Sprite() = default;

private:
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    void showFrame(SpriteFrame* frame);
    void showRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& offset);

    RefPtr<Texture2D> texture_;
    Rect rect_;       // points, unrotated size
    bool rotated_ = false;
    Vec2 offset_;     // points
    bool flipX_ = false;
    bool flipY_ = false;
    std::string drawTag_;
};

// Blend mode for drawing a texture: premultiplied or straight alpha as the texture holds it.
BlendMode blendModeFor(const Texture2D* texture);
// The displayed colour and opacity of a node as a quad colour for that blend mode.
Color4B quadColor(const Color3B& color, uint8_t opacity, BlendMode blend);
// The quad moved into world points.
void transformQuad(Quad& quad, const AffineTransform& world);

}  // namespace engine
