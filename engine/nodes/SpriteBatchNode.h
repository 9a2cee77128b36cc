#pragma once
// A node that draws many sprites of one texture as one run of quads, so the GPU backend
// merges them into one draw call. Its children, and their children, are sprites of its
// texture; they draw in the usual (z-order, arrival) order, a child with negative z behind
// its parent, with their own visibility, colour, opacity and transform. A sprite taken out
// of the batch and added to another node draws standalone with its own texture.

#include <cstddef>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    // Autoreleased; null (with a log line) when the image or texture is missing.
    static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return texture_.get(); }
    // Changes the texture of the batch and of every sprite in it (a null texture is refused).
    void setTexture(Texture2D* texture);
    BlendMode getBlendMode() const { return blendModeFor(texture_.get()); }

    // Room for this many sprites; grows by a third whenever the batch holds more.
    size_t getCapacity() const { return capacity_; }

    // Only a sprite whose subtree is made of sprites of the batch's texture is accepted;
    // anything else is refused with a log line.
    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    // Whether the subtree may join the batch; logs the reason when not.
    bool accepts(const Node* subtree) const;
    // Grows the capacity to hold every sprite now in the batch.
    void reserveForChildren();

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture2D> texture_;
    size_t capacity_ = 0;
};

}  // namespace engine
