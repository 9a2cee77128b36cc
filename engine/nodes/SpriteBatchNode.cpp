/*
 * Keeps a subtree of sprites on one shared texture and tracks a capacity for them. Sprites enter
 * through addChild here or through Sprite::addChild further down, and both ask accepts first and
 * call reserveForChildren afterwards. The sprites submit their own quads, reading texture and
 * blend mode from the batch.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

// Leaves out the node itself: a batch holding one sprite with two children gives 3.
size_t countDescendants(const Node* node) {
    size_t count = 0;
    for (const Node* child : node->getChildren()) count += 1 + countDescendants(child);
    return count;
}

void retextureDescendants(Node* node, Texture2D* texture) {
    for (Node* child : node->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setTexture(texture);
        retextureDescendants(child, texture);
    }
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
    Texture2D* texture = textureForImageFile(file);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture) {
        log("SpriteBatchNode: null texture");
        return nullptr;
    }
    SpriteBatchNode* batch = initAutoreleased(new SpriteBatchNode());
    batch->texture_ = texture;
    batch->capacity_ = capacity;
    return batch;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (!texture) {
        log("SpriteBatchNode: null texture refused");
        return;
    }
    if (texture != texture_.get()) markChanged();
    texture_ = texture;
    // Sprites hold their own texture pointer, which accepts compares, so they must change along
    // with the batch.
    retextureDescendants(this, texture);
}

bool SpriteBatchNode::accepts(const Node* subtree) const {
    // A null subtree also fails this cast and is refused.
    const auto* sprite = dynamic_cast<const Sprite*>(subtree);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added to a batch; refused");
        return false;
    }
    if (sprite->getTexture() != texture_.get()) {
        log("SpriteBatchNode: sprite \"%s\" has another texture than the batch; refused",
            sprite->getDrawTag().c_str());
        return false;
    }
    for (const Node* child : subtree->getChildren()) {
        // One unfit descendant refuses the whole subtree; nothing is added in part.
        if (!accepts(child)) return false;
    }
    return true;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (child && !accepts(child)) return;
    Node::addChild(child, localZOrder, tag);
    if (child && child->getParent() == this) reserveForChildren();
}

void SpriteBatchNode::reserveForChildren() {
    // Counts all levels, not just direct children. The added ones let growth start from 0 (0, 2,
    // 5), and 29 grows to 30 * 4 / 3 + 1 = 41. Capacity does not shrink here.
    const size_t needed = countDescendants(this);
    while (capacity_ < needed) capacity_ = (capacity_ + 1) * 4 / 3 + 1;
}

}  // namespace engine
