#pragma once
// Textures by file path, shared by everything that draws them. The cache holds one
// reference to each; reloadAllTextures rebuilds every live texture, cached or made from
// pixels, after the drawing surface was lost.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture of the file, loading it first; null (with a log line) when the
    // file cannot be read or decoded. While loading in the background it answers at once with
    // a texture of the file's size that draws nothing until uploadLoaded() fills it.
    Texture2D* addImage(const std::string& path);

    // Files added from now on are decoded by the ImageLoader's thread instead of the caller's.
    void setLoadInBackground(bool on) { loadInBackground_ = on; }
    bool loadsInBackground() const { return loadInBackground_; }
    // Uploads about maxBytes of decoded pixels: first the next rows of textures going up in
    // bands, then finished decodes, each whole when it fits what is left and in bands
    // otherwise. The frame loop calls it once a frame, so no frame carries a big texture's
    // whole upload. Answers the bytes uploaded.
    size_t uploadLoaded(size_t maxBytes);
    // Waits for every texture still loading and uploads all of it.
    void finishLoading();
    bool loading() const;
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Re-uploads every live texture from its source (files are read again).
    void reloadAllTextures();

    size_t size() const { return textures_.size(); }

private:
    // Hands a finished decode to its texture; the texture, or null when none awaited it.
    Texture2D* deliver(std::string_view path, std::optional<Image> image, size_t maxBytes);
    // Continues banded uploads within maxBytes, dropping those that ended; answers the bytes.
    size_t continueBandedUploads(size_t maxBytes);

    bool loadInBackground_ = false;
    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures_;
    std::vector<RefPtr<Texture2D>> banded_;  // uploads under way, oldest first
};

}  // namespace engine
