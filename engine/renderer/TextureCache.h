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
    // file cannot be read or decoded. While loading in the background it answers at once with
    // a texture of the file's size that draws nothing until uploadLoaded() fills it.
    Texture2D* addImage(const std::string& path);

    // Files added from now on are decoded by the ImageLoader's thread instead of the caller's.
    void setLoadInBackground(bool on) { loadInBackground_ = on; }
    bool loadsInBackground() const { return loadInBackground_; }
    // Hands at most maxTextures finished decodes to their textures (each uploads); the frame
    // loop calls it once a frame. Answers how many were handed over.
    int uploadLoaded(int maxTextures);
    // Waits for every texture still loading and hands it its pixels.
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
    bool deliver(std::string_view path, std::optional<Image> image);

    bool loadInBackground_ = false;
    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures_;
};

}  // namespace engine
