#include "engine/renderer/TextureCache.h"

#include <iterator>

#include "engine/base/Log.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = textureForKey(path)) return cached;
    RefPtr<Texture2D> texture(new Texture2D);
    texture->release();  // the RefPtr holds the only reference
    if (!texture->initWithFile(path)) {
        log("TextureCache: cannot load \"%s\"", path.c_str());
        return nullptr;
    }
    textures_.emplace(path, texture);
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::reloadAllTextures() {
    int failed = 0;
    Texture2D::forEachLiveTexture([&failed](Texture2D& texture) {
        if (!texture.reload()) ++failed;
    });
    if (failed) log("TextureCache: %d textures could not be reloaded", failed);
}

}  // namespace engine
