/*
 * Keeps a texture's source pixels and its device object in step. The init methods fill the size,
 * format and pixels, and upload() turns the pixels into a handle, at once with a backend or later
 * from deviceHandle(). Deferred textures wait for deliver(), which uploads whole or starts bands
 * that continueUpload() carries on. A registry shared by all textures holds the backend and an
 * epoch; a handle counts only while its texture's epoch_ equals the registry's.
 */
#include "engine/renderer/Texture2D.h"

#include <algorithm>
#include <vector>

#include "engine/base/FrameChange.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

struct TextureRegistry {
    std::vector<Texture2D*> live;
    TextureBackend* backend = nullptr;
    // Starts at 1 so that a texture's epoch_ of 0 means no upload was tried for the present
    // backend.
    uint64_t epoch = 1;  // advanced whenever the backend changes
    PixelFormat defaultFormat = PixelFormat::RGBA8888;
};

// Never destroyed, so textures released during static destruction still find it.
TextureRegistry& registry() {
    static auto* instance = new TextureRegistry;
    return *instance;
}

}  // namespace

Texture2D::Texture2D() { registry().live.push_back(this); }

Texture2D::~Texture2D() {
    // The registry holds bare pointers, so the texture must also take itself out of the list
    // before its memory goes.
    releaseDeviceObject();
    auto& live = registry().live;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

bool Texture2D::initWithFile(const std::string& path) {
    std::optional<Image> image = Image::fromFile(path);
    if (!image) return false;
    // Reset only once the file has decoded, so a failed init leaves the former content in place.
    reset();
    path_ = path;
    const Size size(static_cast<float>(image->width()), static_cast<float>(image->height()));
    image->premultiplyAlpha();
    return adopt(std::move(*image), defaultAlphaPixelFormat(), size, true);
}

bool Texture2D::initWithFileDeferred(const std::string& path) {
    const std::optional<std::vector<uint8_t>> bytes = FileUtils::shared().readData(path);
    const auto size = bytes ? Image::decodedSize(*bytes) : std::nullopt;
    if (!size) {
        log("Texture2D: \"%s\" is no readable PNG or JPEG", path.c_str());
        return false;
    }
    reset();
    path_ = path;
    pixelsWide_ = size->first;
    pixelsHigh_ = size->second;
    contentSize_ = Size(static_cast<float>(size->first), static_cast<float>(size->second));
    format_ = defaultAlphaPixelFormat();
    premultiplied_ = true;
    awaiting_ = true;
    return true;
}

bool Texture2D::deliver(Image image, size_t maxBytes) {
    if (!awaiting_) return false;
    // Cleared before the checks, so an empty or wrongly sized image ends the wait too and a second
    // delivery is refused.
    awaiting_ = false;
    if (image.empty()) return false;
    if (image.width() != pixelsWide_ || image.height() != pixelsHigh_) {
        log("Texture2D: \"%s\" decoded to %dx%d instead of %dx%d; it draws nothing", path_.c_str(), image.width(),
            image.height(), pixelsWide_, pixelsHigh_);
        return false;
    }
    image.premultiplyAlpha();
    pixels_ = std::move(image);
    // Without a backend the pixels stay here, and deviceHandle() uploads them whole once one is
    // installed.
    if (!backend()) return true;
    // The order matters: a banded upload is tried only for pixels above maxBytes, and a backend
    // that cannot make the empty texture gets the whole upload instead.
    if (pixels_.pixels().size() <= maxBytes || !startBandedUpload()) upload();
    return true;
}

// Makes the empty device texture a banded upload fills; false when the backend cannot.
bool Texture2D::startBandedUpload() {
    releaseDeviceObject();
    epoch_ = registry().epoch;
    handle_ = backend()->createEmptyTexture({pixels_, format_, antialias_});
    banded_ = handle_ != 0;
    rowsUploaded_ = 0;
    return banded_;
}

size_t Texture2D::uploadBand(size_t maxBytes) {
    const size_t rowBytes = static_cast<size_t>(pixelsWide_) * 4;
    // At least one row goes up even when maxBytes is smaller than a row, so the upload advances.
    // For a width of 1024 a row takes 4096 bytes: a maxBytes of 10000 gives 2 rows, 100 gives 1.
    // The upper bound is the rows left, which is at least 1 while banded_ is set.
    const int rows = static_cast<int>(std::clamp<size_t>(maxBytes / rowBytes, 1, static_cast<size_t>(pixelsHigh_ - rowsUploaded_)));
    if (!backend()->fillTextureRows(handle_, {pixels_, format_, antialias_}, rowsUploaded_, rows)) {
        log("Texture2D: upload of rows %d-%d of \"%s\" failed; uploading it whole", rowsUploaded_,
            rowsUploaded_ + rows - 1, path_.c_str());
        return uploadWhole();
    }
    rowsUploaded_ += rows;
    if (rowsUploaded_ == pixelsHigh_) {
        // From here deviceHandle() answers the handle; until the last row it answers 0, so a
        // partly filled texture is not drawn.
        banded_ = false;
        FrameChange::mark();
        if (!path_.empty()) pixels_ = Image();
    }
    return static_cast<size_t>(rows) * rowBytes;
}

// Ends a banded upload by uploading the pixels whole; answers their bytes.
size_t Texture2D::uploadWhole() {
    const size_t bytes = pixels_.pixels().size();
    // Drops the partly filled texture first, as upload() overwrites handle_ without deleting what
    // it named.
    releaseDeviceObject();
    banded_ = false;
    upload();
    return bytes;
}

size_t Texture2D::continueUpload(size_t maxBytes) {
    if (!banded_ || !backend()) return 0;
    // A new context since the upload began: its first bands are gone with the old one.
    if (epoch_ != registry().epoch && !startBandedUpload()) return uploadWhole();
    return uploadBand(maxBytes);
}

bool Texture2D::initWithImage(const Image& image) {
    if (image.empty()) {
        log("Texture2D: refused an empty image");
        return false;
    }
    Image copy = image;
    copy.premultiplyAlpha();
    reset();
    const Size size(static_cast<float>(image.width()), static_cast<float>(image.height()));
    return adopt(std::move(copy), defaultAlphaPixelFormat(), size, true);
}

bool Texture2D::initWithData(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh,
                             Size contentSize) {
    std::optional<Image> image = Image::fromPixels(pixels, format, pixelsWide, pixelsHigh);
    if (!image) return false;
    reset();
    return adopt(std::move(*image), format, contentSize, false);
}

// Leaves antialias_ alone, so a filter chosen earlier also applies to the next content. format_ is
// left for the init that follows to set.
void Texture2D::reset() {
    releaseDeviceObject();
    path_.clear();
    pixels_ = Image();
    pixelsWide_ = pixelsHigh_ = 0;
    contentSize_ = {};
    premultiplied_ = false;
    awaiting_ = false;
    banded_ = false;
}

bool Texture2D::adopt(Image image, PixelFormat format, Size contentSize, bool premultiplied) {
    pixelsWide_ = image.width();
    pixelsHigh_ = image.height();
    pixels_ = std::move(image);
    contentSize_ = contentSize;
    format_ = format;
    premultiplied_ = premultiplied;
    // A failed upload does not change the answer: the texture keeps its size and source, and
    // deviceHandle() answers 0.
    if (backend()) upload();
    return true;
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { registry().defaultFormat = format; }

PixelFormat Texture2D::defaultAlphaPixelFormat() { return registry().defaultFormat; }

unsigned Texture2D::deviceHandle() {
    if (!backend() || awaiting_ || banded_) return 0;
    // Compares epochs rather than testing handle_, so an upload that failed is not tried again at
    // each draw, only after setBackend() or reload().
    if (epoch_ != registry().epoch) upload();
    return handle_;
}

bool Texture2D::reload() {
    releaseDeviceObject();
    banded_ = false;
    if (!backend() || awaiting_) return valid();
    // Dropping the pixels makes loadSource() read the file again. A texture made from pixels has
    // no other source, so its copy stays.
    if (!path_.empty()) pixels_ = Image();
    upload();
    return handle_ != 0;
}

// Makes sure pixels_ holds the source: file-made textures read their file again.
bool Texture2D::loadSource() {
    if (!pixels_.empty()) return true;
    if (path_.empty()) return false;
    std::optional<Image> image = Image::fromFile(path_);
    if (!image) return false;
    // The size and content size stay fixed across a reload, so a file whose dimensions changed is
    // turned down.
    if (image->width() != pixelsWide_ || image->height() != pixelsHigh_) {
        log("Texture2D: \"%s\" is now %dx%d instead of %dx%d; not reloaded", path_.c_str(), image->width(),
            image->height(), pixelsWide_, pixelsHigh_);
        return false;
    }
    image->premultiplyAlpha();
    pixels_ = std::move(*image);
    return true;
}

void Texture2D::upload() {
    FrameChange::mark();
    handle_ = 0;
    // Set before the steps that can fail, so a failure is remembered for this epoch too.
    epoch_ = registry().epoch;
    if (!valid()) return;
    if (!loadSource()) {
        log("Texture2D: no pixels for \"%s\"; it draws nothing", path_.c_str());
        return;
    }
    handle_ = backend()->createTexture({pixels_, format_, antialias_});
    if (handle_ == 0) {
        log("Texture2D: upload of %dx%d texture \"%s\" failed; it draws nothing", pixelsWide_, pixelsHigh_,
            path_.empty() ? "(pixels)" : path_.c_str());
        return;
    }
    if (!path_.empty()) pixels_ = Image();
}

// A handle from an earlier epoch belongs to a former context, where its number could name a
// different texture in the present one; it must be neither deleted nor given a filter.
bool Texture2D::hasCurrentHandle() const { return handle_ != 0 && epoch_ == registry().epoch && backend(); }

void Texture2D::releaseDeviceObject() {
    if (hasCurrentHandle()) backend()->deleteTexture(handle_);
    handle_ = 0;
    epoch_ = 0;
}

void Texture2D::setFilter(bool antialias) {
    if (antialias != antialias_) FrameChange::mark();
    antialias_ = antialias;
    if (hasCurrentHandle()) backend()->setTextureFilter(handle_, antialias);
}

void Texture2D::setBackend(TextureBackend* backend) {
    registry().backend = backend;
    // Advances even when the same backend is installed again, which makes all earlier handles
    // stale at once without visiting the textures.
    ++registry().epoch;
}

TextureBackend* Texture2D::backend() { return registry().backend; }

void Texture2D::forEachLiveTexture(const std::function<void(Texture2D&)>& visit) {
    // Held for the walk, so a visit that creates or releases textures does not disturb it.
    const std::vector<RefPtr<Texture2D>> live(registry().live.begin(), registry().live.end());
    for (const RefPtr<Texture2D>& texture : live) visit(*texture);
}

}  // namespace engine
