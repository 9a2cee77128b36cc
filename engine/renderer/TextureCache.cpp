#include "engine/renderer/TextureCache.h"

#include <iterator>

#include "engine/base/Log.h"
#include "engine/renderer/ImageLoader.h"

namespace engine {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* cached = textureForKey(path)) return cached;
    RefPtr<Texture2D> texture(new Texture2D);
    texture->release();  // the RefPtr holds the only reference
    const bool made = loadInBackground_ ? texture->initWithFileDeferred(path) : texture->initWithFile(path);
    if (made && loadInBackground_) ImageLoader::shared().request(path);
    if (!made) {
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

bool TextureCache::deliver(std::string_view path, std::optional<Image> image) {
    const auto it = textures_.find(path);
    if (it == textures_.end() || !it->second->awaitingPixels()) return false;
    if (!image) {
        log("TextureCache: \"%.*s\" could not be decoded; it draws nothing", static_cast<int>(path.size()), path.data());
        it->second->deliver(Image());  // stays empty: draws nothing
        return true;
    }
    it->second->deliver(std::move(*image));
    return true;
}

int TextureCache::uploadLoaded(int maxTextures) {
    int handed = 0;
    while (handed < maxTextures) {
        std::optional<ImageLoader::Result> result = ImageLoader::shared().takeFinished();
        if (!result) break;
        if (deliver(result->path, std::move(result->image))) ++handed;
    }
    return handed;
}

bool TextureCache::loading() const {
    for (const auto& [path, texture] : textures_)
        if (texture->awaitingPixels()) return true;
    return false;
}

void TextureCache::finishLoading() {
    for (const auto& [path, texture] : textures_) {
        if (!texture->awaitingPixels()) continue;
        std::optional<ImageLoader::Result> result = ImageLoader::shared().take(path);
        if (!result) {
            ImageLoader::shared().request(path);
            result = ImageLoader::shared().take(path);
        }
        if (result) deliver(path, std::move(result->image));
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
    ImageLoader::shared().clear();
}

void TextureCache::reloadAllTextures() {
    int failed = 0;
    Texture2D::forEachLiveTexture([&failed](Texture2D& texture) {
        if (!texture.reload()) ++failed;
    });
    if (failed) log("TextureCache: %d textures could not be reloaded", failed);
}

}  // namespace engine
