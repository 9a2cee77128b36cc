#pragma once
// A texture as layout and drawing see it: pixel size, content size in points, pixel
// format, premultiplied-alpha flag and filtering, plus the source it was made from (a
// file path, or its own copy of the pixels), so it can be rebuilt after the drawing
// surface is lost. It works without a GL context: the device object is made by the
// installed TextureBackend at first use, or at once when a backend is installed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Image.h"

namespace engine {

// What a backend receives to make a device texture.
struct TextureUpload {
    const Image& image;  // RGBA, premultiplied when the texture is
    PixelFormat format;  // layout to store on the device
    bool antialias;      // linear filtering; nearest otherwise
};

// The device side of textures, implemented by the backend that owns the current context.
class TextureBackend {
public:
    virtual ~TextureBackend() = default;
    // A device texture holding the pixels, or 0 when it cannot be made.
    virtual unsigned createTexture(const TextureUpload& upload) = 0;
    virtual void deleteTexture(unsigned handle) = 0;
    virtual void setTextureFilter(unsigned handle, bool antialias) = 0;
    // A device texture of the upload's size and format whose pixels come later, in bands of
    // rows (fillTextureRows); the image's pixels are not read. 0 when this backend cannot
    // make one for the upload: the pixels then go up whole through createTexture.
    virtual unsigned createEmptyTexture(const TextureUpload&) { return 0; }
    // Copies rows [firstRow, firstRow + rowCount) of the upload's image into the texture.
    virtual bool fillTextureRows(unsigned /*handle*/, const TextureUpload&, int /*firstRow*/, int /*rowCount*/) {
        return false;
    }
};

class Texture2D : public Ref {
public:
    Texture2D();

    // Each init replaces what the texture held; false (with a log line) keeps it as it was.
    // A file or an Image gives a premultiplied texture in the default pixel format,
    // content size = pixel size.
    bool initWithFile(const std::string& path);
    // A file texture whose pixels come later from a loader: its size is read from the file's
    // header now; it draws nothing until deliver() hands it the decoded pixels.
    bool initWithFileDeferred(const std::string& path);
    // The premultiplied pixels of a deferred texture (as the file decodes). With a backend
    // installed they go up at once when they take at most maxBytes; larger ones go up in bands
    // of rows through continueUpload (where the backend can take bands). False, with a log
    // line, when they do not fit the texture.
    bool deliver(Image image, size_t maxBytes = SIZE_MAX);
    bool awaitingPixels() const { return awaiting_; }
    // Uploads the next rows of a banded upload, at least one row and otherwise at most maxBytes;
    // answers the bytes uploaded (0 when no banded upload is under way).
    size_t continueUpload(size_t maxBytes);
    // A banded upload is under way: the texture draws nothing until its last row is in.
    bool uploadingInBands() const { return banded_; }
    bool initWithImage(const Image& image);
    // Copies width * height pixels laid out in format; the texture keeps that format and
    // the pixels as they are (straight alpha unless the caller made them otherwise).
    bool initWithData(const void* pixels, PixelFormat format, int pixelsWide, int pixelsHigh, Size contentSize);

    bool valid() const { return pixelsWide_ > 0; }
    int pixelsWide() const { return pixelsWide_; }
    int pixelsHigh() const { return pixelsHigh_; }
    Size contentSize() const { return contentSize_; }
    PixelFormat pixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    // The file it was made from; empty for a texture made from pixels.
    const std::string& filePath() const { return path_; }
    // A pixel-made texture's own copy of its pixels (empty for a file texture once uploaded).
    const Image& sourcePixels() const { return pixels_; }

    void setAntiAliasTexParameters() { setFilter(true); }
    void setAliasTexParameters() { setFilter(false); }
    bool isAntialiased() const { return antialias_; }

    // Format that file and Image textures are stored in from now on (RGBA8888 at start).
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat defaultAlphaPixelFormat();

    // The backend's handle for this texture, uploading first when it has none yet for the
    // installed backend; 0 without a backend or when the upload failed (logged once).
    unsigned deviceHandle();
    // Forgets the device texture and builds it again from the source (the file is read
    // again), at once when a backend is installed; false when that upload failed.
    bool reload();

    // Installs the backend of the current context (null: none). Either way every handle
    // made before is forgotten without being deleted: its context is gone or not current.
    static void setBackend(TextureBackend* backend);
    static TextureBackend* backend();
    // Every texture alive, in creation order.
    static void forEachLiveTexture(const std::function<void(Texture2D&)>& visit);

protected:
    ~Texture2D() override;

private:
    void reset();
    bool adopt(Image image, PixelFormat format, Size contentSize, bool premultiplied);
    bool loadSource();
    void upload();
    bool startBandedUpload();
    size_t uploadBand(size_t maxBytes);
    size_t uploadWhole();
    void releaseDeviceObject();
    bool hasCurrentHandle() const;
    void setFilter(bool antialias);

    std::string path_;
    Image pixels_;  // pixel-made: the source, kept; file-made: decoded, dropped after upload
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    bool premultiplied_ = false;
    bool antialias_ = true;
    bool awaiting_ = false;  // deferred: the loader has not delivered the pixels yet
    bool banded_ = false;    // the device texture is being filled band by band
    int rowsUploaded_ = 0;   // of the banded upload
    unsigned handle_ = 0;
    uint64_t epoch_ = 0;  // device epoch the handle (or the failed upload) belongs to
};

}  // namespace engine
