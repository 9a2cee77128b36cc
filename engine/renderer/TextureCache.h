#pragma once
// Textures by file path, shared by everything that draws them. The cache holds one
// reference to each; reloadAllTextures rebuilds every live texture, cached or made from
// pixels, after the drawing surface was lost.

#include <cstddef>
#include <map>
#include <string>

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& shared();

    // The cached texture of the file, loading it first; null (with a log line) when the
    // file cannot be read or decoded.
    Texture2D* addImage(const std::string& path);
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
    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine
