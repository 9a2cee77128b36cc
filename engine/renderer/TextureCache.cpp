/*
 * Maps file paths to shared textures and spreads their uploads over frames. addImage() loads at
 * once, or makes a deferred texture and asks the ImageLoader for its pixels. uploadLoaded() then
 * collects finished decodes and passes them to deliver(); textures too big for the remaining
 * budget wait in banded_ and go first on the next call. finishLoading() does the same work without
 * a budget.
 */
#include "engine/renderer/TextureCache.h"

#include <cstdint>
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
    // Reached only on success, so a path that failed is tried again by the next addImage().
    textures_.emplace(path, texture);
    return texture.get();
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture2D* TextureCache::deliver(std::string_view path, std::optional<Image> image, size_t maxBytes) {
    const auto it = textures_.find(path);
    // The texture may have been removed or filled while its file was being decoded; such a late
    // result is dropped.
    if (it == textures_.end() || !it->second->awaitingPixels()) return nullptr;
    if (!image) {
        log("TextureCache: \"%.*s\" could not be decoded; it draws nothing", static_cast<int>(path.size()), path.data());
        it->second->deliver(Image());  // stays empty: draws nothing
        return it->second.get();
    }
    it->second->deliver(std::move(*image), maxBytes);
    return it->second.get();
}

size_t TextureCache::continueBandedUploads(size_t maxBytes) {
    size_t uploaded = 0;
    // One band may overshoot the budget by part of a row; this condition keeps maxBytes - uploaded
    // from wrapping around.
    while (!banded_.empty() && uploaded < maxBytes) {
        uploaded += banded_.front()->continueUpload(maxBytes - uploaded);
        // Also drops an entry whose upload ended elsewhere, as reload() does.
        if (!banded_.front()->uploadingInBands()) banded_.erase(banded_.begin());
    }
    return uploaded;
}

size_t TextureCache::uploadLoaded(size_t maxBytes) {
    size_t uploaded = continueBandedUploads(maxBytes);
    while (uploaded < maxBytes) {
        std::optional<ImageLoader::Result> result = ImageLoader::shared().takeFinished();
        if (!result) break;
        // Read before the image is moved into deliver().
        const size_t bytes = result->image ? result->image->pixels().size() : 0;
        Texture2D* texture = deliver(result->path, std::move(result->image), maxBytes - uploaded);
        if (!texture) continue;
        if (!texture->uploadingInBands()) {
            // With a budget of 4 MB, a 1 MB image goes up whole and leaves 3 MB; a 16 MB image
            // after it starts in bands with those 3 MB.
            uploaded += bytes;
            continue;
        }
        uploaded += texture->continueUpload(maxBytes - uploaded);
        // This second reference keeps the texture alive until its last row, even if it leaves the
        // map meanwhile.
        if (texture->uploadingInBands()) banded_.emplace_back(texture);
    }
    return uploaded;
}

bool TextureCache::loading() const {
    for (const auto& [path, texture] : textures_)
        if (texture->awaitingPixels() || texture->uploadingInBands()) return true;
    return false;
}

void TextureCache::finishLoading() {
    for (const auto& [path, texture] : textures_) {
        if (!texture->awaitingPixels()) continue;
        // If no result comes, the file is requested once more. deliver() does not alter the map,
        // so the loop over it stays valid.
        std::optional<ImageLoader::Result> result = ImageLoader::shared().take(path);
        if (!result) {
            ImageLoader::shared().request(path);
            result = ImageLoader::shared().take(path);
        }
        if (result) deliver(path, std::move(result->image), SIZE_MAX);
    }
    continueBandedUploads(SIZE_MAX);
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference. A texture still in banded_ has at least 2 and
    // stays.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    banded_.clear();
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
