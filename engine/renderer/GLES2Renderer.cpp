/*
 * Draws textured and plain coloured quads with OpenGL ES 2 and keeps the textures they use. A
 * frame is beginFrame, then submit and setScissor in draw order, then endFrame; the middle calls
 * merely collect vertices and batches. endFrame resolves the textures and draws either the whole
 * frame or the rectangles where its quads differ from the previous frame's. That comparison relies
 * on a number kept per texture handle, renewed when its pixels or filter change. GL objects are
 * usable while ready_ is set; invalidateGLObjects forgets them and recreateGLObjects builds them
 * again.
 */
#include "engine/renderer/GLES2Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdint>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Position and texture coordinates take 8 bytes each and the colour 4, so there is no padding. The
// byte comparison in changedAreas depends on that as well.
static_assert(sizeof(QuadVertex) == 20 && offsetof(QuadVertex, u) == 8 && offsetof(QuadVertex, color) == 16,
              "QuadVertex is uploaded as it is laid out");

// Both programs are linked with these locations, so one set of enabled arrays and pointers serves
// either of them.
enum Attribute : GLuint { kPosition = 0, kTexCoord = 1, kColor = 2 };

// u_transform holds a scale in xy and an offset in zw. With a design width of 960 the scale is
// 2/960 and the offset -1, so x = 960 lands on 1, the right edge.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_transform;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_transform.xy + u_transform.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

constexpr const char* kTexturedFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

constexpr const char* kColouredFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

GLuint compileShader(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char info[512] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    log("GLES2Renderer: shader does not compile: %s", info);
    glDeleteShader(shader);
    return 0;
}

GLuint linkProgram(const char* fragmentSource) {
    const GLuint vertex = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Bindings take effect at the next link, so they have to come before glLinkProgram.
        glBindAttribLocation(program, kPosition, "a_position");
        glBindAttribLocation(program, kTexCoord, "a_texCoord");
        glBindAttribLocation(program, kColor, "a_color");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[512] = {};
            glGetProgramInfoLog(program, sizeof info, nullptr, info);
            log("GLES2Renderer: program does not link: %s", info);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The linked program keeps what it needs: an attached shader is merely marked and goes away
    // with the program. glDeleteShader ignores 0, so a failed compile needs no test here.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// ES 2 wants the internal format of glTexImage2D to equal the format, so one enum serves both
// arguments.
struct GLPixelLayout {
    GLenum format;
    GLenum type;
};

GLPixelLayout glLayout(PixelFormat format) {
    switch (format) {
        case PixelFormat::RGBA4444: return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
        case PixelFormat::RGB565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
        case PixelFormat::RGBA8888: break;
    }
    return {GL_RGBA, GL_UNSIGNED_BYTE};
}

void applyFilter(bool antialias) {
    // No mipmaps are made, and GL's default minifying filter needs them. A texture whose filter
    // was left unset would be incomplete and sample as black.
    const GLint filter = antialias ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// GL keeps an error until it is read, so older ones are cleared before an upload whose own result
// is to be tested. The limit of 16 ends the loop when glGetError keeps reporting errors, as it may
// without a working context.
void drainGLErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

GLES2Renderer::GLES2Renderer() { recreateGLObjects(); }

GLES2Renderer::~GLES2Renderer() {
    // After invalidateGLObjects ready_ is false, and no GL call is made for names that are already
    // forgotten.
    if (ready_) deleteGLObjects();
    // Another renderer may have become the backend in the meantime; its registration and decoding
    // limit are then left alone.
    if (Texture2D::backend() == this) {
        Texture2D::setBackend(nullptr);
        Image::setMaxDecodedSide(Image::kMaxSide);
    }
}

// Needs a current context. Calling it again while ready is harmless and returns true at once.
bool GLES2Renderer::recreateGLObjects() {
    if (ready_) return true;
    if (!buildPrograms() || !buildBuffers()) {
        log("GLES2Renderer: GL objects could not be built; nothing is drawn");
        // Some objects may exist by now; deleteGLObjects skips the names that are still 0.
        deleteGLObjects();
        return false;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &deviceMaxTextureSize_);
    Image::setMaxDecodedSide(maxTextureSize());
    ready_ = true;
    // Registered last, with ready_ set, because createTexture refuses uploads until then.
    Texture2D::setBackend(this);
    return true;
}

// Names are forgotten, not deleted: in a new context the same numbers can belong to other objects.
// nextContents_ is not reset, so a handle number that comes back gets a contents number it did not
// have before.
void GLES2Renderer::invalidateGLObjects() {
    ready_ = false;
    textured_ = {};
    coloured_ = {};
    vertexBuffer_ = indexBuffer_ = 0;
    batches_.clear();
    vertices_.clear();
    offscreen_ = {};
    haveLastFrame_ = false;
    handleContents_.clear();
    if (Texture2D::backend() == this) Texture2D::setBackend(nullptr);
}

bool GLES2Renderer::buildPrograms() {
    textured_.name = linkProgram(kTexturedFragmentShader);
    coloured_.name = linkProgram(kColouredFragmentShader);
    if (!textured_.name || !coloured_.name) return false;
    textured_.transform = glGetUniformLocation(textured_.name, "u_transform");
    coloured_.transform = glGetUniformLocation(coloured_.name, "u_transform");
    glUseProgram(textured_.name);
    // A sampler's unit is stored in the program, so setting it once is enough, but glUniform1i
    // acts on the program in use. Unit 0 matches glActiveTexture in drawBatches.
    glUniform1i(glGetUniformLocation(textured_.name, "u_texture"), 0);
    glUseProgram(0);
    return true;
}

bool GLES2Renderer::buildBuffers() {
    // Four vertices and six indices per quad. The indices have 16 bits, so kMaxQuadsPerDraw must
    // not exceed 16384, which makes 65536 vertices.
    std::vector<GLushort> indices(kMaxQuadsPerDraw * 6);
    for (size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        // Corners bl, br, tl, tr: triangles (bl, br, tl) and (tl, br, tr).
        const auto base = static_cast<GLushort>(q * 4);
        // Quad 1 has base 4 and gets 4, 5, 6, 6, 5, 7.
        const GLushort quad[6] = {base, GLushort(base + 1), GLushort(base + 2),
                                  GLushort(base + 2), GLushort(base + 1), GLushort(base + 3)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + static_cast<ptrdiff_t>(q * 6));
    }
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    return vertexBuffer_ != 0 && indexBuffer_ != 0;
}

// The names are zeroed at the end, so a second call does nothing.
void GLES2Renderer::deleteGLObjects() {
    if (textured_.name) glDeleteProgram(textured_.name);
    if (coloured_.name) glDeleteProgram(coloured_.name);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    deleteOffscreen();
    textured_ = {};
    coloured_ = {};
    vertexBuffer_ = indexBuffer_ = 0;
}

void GLES2Renderer::setMaxTextureSizeCap(int pixels) {
    sizeCap_ = pixels;
    // Image decoding follows the new limit at once; textures already made keep their size.
    Image::setMaxDecodedSide(maxTextureSize());
}

int GLES2Renderer::maxTextureSize() const {
    // The cap counts when it is below the device's limit or that limit is still unknown. With a
    // device limit of 4096, a cap of 2048 gives 2048, while 8192 or 0 gives 4096.
    if (sizeCap_ > 0 && (deviceMaxTextureSize_ <= 0 || sizeCap_ < deviceMaxTextureSize_)) return sizeCap_;
    return deviceMaxTextureSize_;
}

// --- Frame --------------------------------------------------------------------------

void GLES2Renderer::beginFrame(const FrameSetup& setup) {
    setup_ = setup;
    scissor_ = {};
    vertices_.clear();
    batches_.clear();
    counting_ = {};
}

void GLES2Renderer::submit(const DrawCommand& command) {
    // The order must match the index pattern of buildBuffers and the strip order of the copy quad.
    // Quad q thus starts at vertex 4 * q, which the rest of the renderer counts on.
    const QuadVertex corners[4] = {command.quad.bl, command.quad.br, command.quad.tl, command.quad.tr};
    const size_t quadIndex = vertices_.size() / 4;
    vertices_.insert(vertices_.end(), std::begin(corners), std::end(corners));
    if (!batches_.empty()) {
        Batch& last = batches_.back();
        // Just the last batch may grow. Joining an earlier one would change the draw order and
        // with it the result of blending. Coloured quads have a null texture and so join among
        // themselves.
        if (last.texture.get() == command.texture && last.blend == command.blend && last.scissor == scissor_) {
            ++last.quadCount;
            return;
        }
    }
    // quadIndex was taken before the vertices were added, so it points at this quad. The handle is
    // filled in later by resolveTextures.
    batches_.push_back({command.texture, command.blend, scissor_, quadIndex, 1});
}

void GLES2Renderer::setScissor(bool enabled, int x, int y, int width, int height) {
    // glScissor rejects negative sizes, so they become 0, which clips everything away.
    scissor_ = enabled ? Scissor{true, x, y, std::max(width, 0), std::max(height, 0)} : Scissor{};
}

void GLES2Renderer::endFrame() {
    if (ready_) {
        resolveTextures();
        // A known age means the bound framebuffer still holds an earlier picture that can be
        // patched, and no offscreen texture is needed. If there is neither, the frame is drawn
        // whole.
        if (redrawsOnlyChanges_ && (targetAge_ >= 0 || prepareOffscreen())) {
            drawChanges();
        } else {
            drawWhole();
        }
    }
    // Published once the frame is complete, so stats_ does not show a half-counted frame.
    stats_ = counting_;
    batches_.clear();  // drops the frame's texture references
    vertices_.clear();
}

void GLES2Renderer::setRedrawsOnlyChanges(bool on) {
    redrawsOnlyChanges_ = on;
    // The stored frame may not match the target after a switch, so the next comparison reports the
    // whole surface as changed.
    haveLastFrame_ = false;
    if (!on && ready_) deleteOffscreen();
}

void GLES2Renderer::drawWhole() {
    redrawArea_ = {};
    glViewport(setup_.viewportX, setup_.viewportY, setup_.viewportWidth, setup_.viewportHeight);
    // glClear ignores the viewport but obeys the scissor, so the test must be off for the clear to
    // reach the bars around the viewport.
    glDisable(GL_SCISSOR_TEST);
    appliedScissor_ = {};
    uploadVertices();
    drawBatches();
    lastRedrawn_ = {surfaceArea()};
}

namespace {

// Each of these moves or recolours pixels even when the quads stay equal, so a difference makes
// the whole surface count as changed.
bool sameFrameSetup(const FrameSetup& a, const FrameSetup& b) {
    return a.viewportX == b.viewportX && a.viewportY == b.viewportY && a.viewportWidth == b.viewportWidth &&
           a.viewportHeight == b.viewportHeight && a.designSize == b.designSize && a.clearColor == b.clearColor &&
           a.surfaceWidth == b.surfaceWidth && a.surfaceHeight == b.surfaceHeight;
}

using Area = GLES2Renderer::Area;

Area united(const Area& a, const Area& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const Area& a, const Area& b) {
    // Rectangles that merely touch do not overlap: x = 0 with width 10 and x = 10 stay apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Adds a rectangle (clipped to the surface), merging it with those it overlaps, and with the
// last one when there are kMaxAreas already.
void addArea(std::vector<Area>& areas, Area a, const Area& surface) {
    const int x0 = std::max(a.x, surface.x), y0 = std::max(a.y, surface.y);
    const int x1 = std::min(a.x + a.width, surface.x + surface.width);
    const int y1 = std::min(a.y + a.height, surface.y + surface.height);
    if (x1 <= x0 || y1 <= y0) return;
    a = {x0, y0, x1 - x0, y1 - y0};
    for (size_t i = 0; i < areas.size();) {
        if (!overlap(areas[i], a)) {
            ++i;
            continue;
        }
        a = united(areas[i], a);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
        // The grown rectangle may now reach ones already passed, so the search starts over. It
        // ends because each merge removes an entry.
        i = 0;
    }
    // Folding into the last entry keeps the list within kMaxAreas at the price of redrawing more.
    // The result may overlap other entries, which is harmless because redraw clears and draws each
    // area afresh.
    if (areas.size() == GLES2Renderer::kMaxAreas) {
        a = united(areas.back(), a);
        areas.pop_back();
    }
    areas.push_back(a);
}

// Drawn frames whose changes are kept, for a target that holds an older picture.
constexpr size_t kKeptFrames = 3;

}  // namespace

// Redraws the changed rectangles of the target's picture: the bound framebuffer when its age
// is known, else the offscreen picture, which is then copied to the bound framebuffer.
void GLES2Renderer::drawChanges() {
    const bool offscreen = targetAge_ < 0;
    // The offscreen picture and the bound framebuffer are different images, so after changing
    // between them the stored frame describes the wrong one.
    if (haveLastFrame_ && lastOffscreen_ != offscreen) haveLastFrame_ = false;
    GLint target = 0;
    // The target is asked for instead of assumed to be 0, since the caller may have bound a
    // framebuffer of its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    std::vector<QuadKey> keys = quadKeys();
    // Must run before the last... fields are overwritten below, as it compares this frame with
    // them.
    std::vector<Area> changed = changedAreas(keys);
    // recentChanges_ must not contain this frame yet, or the ages would be off by one. The
    // offscreen picture was brought up to date by the previous frame, so its age is 1.
    const std::vector<Area> areas = areasToRedraw(changed, offscreen ? 1 : targetAge_);
    recentChanges_.insert(recentChanges_.begin(), std::move(changed));
    if (recentChanges_.size() > kKeptFrames) recentChanges_.pop_back();
    // Copied before the copy quad is appended, so the next comparison sees just the frame's own
    // quads.
    lastVertices_ = vertices_;
    lastKeys_ = std::move(keys);
    lastSetup_ = setup_;
    haveLastFrame_ = true;
    lastOffscreen_ = offscreen;
    lastRedrawn_ = areas;

    // The copy's quad goes up with the frame's: surface pixels, the whole offscreen texture.
    const size_t copyVertex = vertices_.size();
    if (offscreen) {
        const float w = float(offscreen_.width), h = float(offscreen_.height);
        const Color4B white{255, 255, 255, 255};
        vertices_.insert(vertices_.end(), {QuadVertex{{0, 0}, 0, 0, white}, QuadVertex{{w, 0}, 1, 0, white},
                                           QuadVertex{{0, h}, 0, 1, white}, QuadVertex{{w, h}, 1, 1, white}});
    }
    uploadVertices();
    // With nothing changed no batch is drawn, but an offscreen picture is still copied, because
    // the contents of the bound framebuffer are unknown.
    if (!areas.empty()) {
        if (offscreen) glBindFramebuffer(GL_FRAMEBUFFER, offscreen_.framebuffer);
        redraw(areas);
    }
    if (offscreen) copyOffscreenTo(target, copyVertex);
}

void GLES2Renderer::redraw(const std::vector<Area>& areas) {
    glViewport(setup_.viewportX, setup_.viewportY, setup_.viewportWidth, setup_.viewportHeight);
    for (const Area& area : areas) {
        // The batches are drawn once per area and clipped to it, so two areas double the draw
        // calls and quads counted in the statistics.
        redrawArea_ = {true, area.x, area.y, area.width, area.height};
        // The cached scissor is reset so that applyScissor surely issues this area's rectangle.
        appliedScissor_ = {};
        applyScissor(Scissor{});  // the clear, too, stays inside the area
        drawBatches();
    }
    redrawArea_ = {};
}

void GLES2Renderer::drawBatches() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    const Color4B c = setup_.clearColor;
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // Texture calls, the offscreen copy or other GL code may have changed the state since the last
    // pass, so the cached values are dropped; -1 equals no blend mode. Clearing currentProgram_
    // also makes useProgram send the transform again for the current setup.
    currentProgram_ = nullptr;
    appliedBlend_ = -1;
    boundTexture_ = 0;
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches_) drawBatch(batch);
    // Left off so that the copy and later drawing are not clipped; appliedScissor_ has to say the
    // same.
    glDisable(GL_SCISSOR_TEST);
    appliedScissor_ = {};
}

void GLES2Renderer::copyOffscreenTo(int framebuffer, size_t firstVertex) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(0, 0, offscreen_.width, offscreen_.height);
    glDisable(GL_SCISSOR_TEST);
    // The picture replaces the target, alpha included, so it must not be blended.
    glDisable(GL_BLEND);
    glUseProgram(textured_.name);
    glUniform4f(textured_.transform, 2.f / float(offscreen_.width), 2.f / float(offscreen_.height), -1.f, -1.f);
    // The textured program now carries a transform in surface pixels. Forgetting it makes the next
    // useProgram restore the one for design coordinates.
    currentProgram_ = nullptr;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, offscreen_.texture);
    boundTexture_ = 0;
    // A byte offset, not an address: uploadVertices left the vertex buffer bound, and GL reads the
    // pointers relative to it.
    const auto* base = reinterpret_cast<const char*>(firstVertex * sizeof(QuadVertex));
    constexpr GLsizei stride = sizeof(QuadVertex);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, position));
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, u));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(QuadVertex, color));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);  // bl, br, tl, tr
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_BLEND);
}

// An offscreen picture of the surface's size; false (logged once) when none can be made.
bool GLES2Renderer::prepareOffscreen() {
    const Area surface = surfaceArea();
    if (surface.width <= 0 || surface.height <= 0) return false;
    if (offscreen_.framebuffer && offscreen_.width == surface.width && offscreen_.height == surface.height) return true;
    // Also clears haveLastFrame_, so the new texture, whose contents are undefined, is drawn in
    // full first.
    deleteOffscreen();
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &offscreen_.texture);
    glBindTexture(GL_TEXTURE_2D, offscreen_.texture);
    applyFilter(false);
    // ES 2 samples a texture whose sides are not powers of two just with clamped edges and no
    // mipmaps, and a surface can have any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface.width, surface.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &offscreen_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen_.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, offscreen_.texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Restored before the result is looked at, so the caller's framebuffer is bound on failure
    // too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        log("GLES2Renderer: no offscreen picture of %dx%d; every frame is drawn whole", surface.width, surface.height);
        deleteOffscreen();
        // Switched off so that later frames do not try and log again; setRedrawsOnlyChanges(true)
        // allows another attempt.
        redrawsOnlyChanges_ = false;
        return false;
    }
    offscreen_.width = surface.width;
    offscreen_.height = surface.height;
    return true;
}

void GLES2Renderer::deleteOffscreen() {
    if (offscreen_.framebuffer) glDeleteFramebuffers(1, &offscreen_.framebuffer);
    if (offscreen_.texture) glDeleteTextures(1, &offscreen_.texture);
    offscreen_ = {};
    haveLastFrame_ = false;
}

GLES2Renderer::Area GLES2Renderer::surfaceArea() const {
    // Without a given size the surface is taken to end where the viewport does: x = 10 and width
    // 300 give 310.
    return {0, 0, setup_.surfaceWidth > 0 ? setup_.surfaceWidth : setup_.viewportX + setup_.viewportWidth,
            setup_.surfaceHeight > 0 ? setup_.surfaceHeight : setup_.viewportY + setup_.viewportHeight};
}

std::vector<GLES2Renderer::QuadKey> GLES2Renderer::quadKeys() const {
    std::vector<QuadKey> keys;
    keys.reserve(vertices_.size() / 4);
    for (const Batch& batch : batches_) {
        // The contents number makes a refilled texture differ although its handle is the same. A
        // handle without a number gets 0.
        const auto contents = handleContents_.find(batch.handle);
        const QuadKey key{batch.handle, contents == handleContents_.end() ? 0 : contents->second, batch.blend,
                          batch.texture.get() != nullptr, batch.scissor};
        // One key per quad, so batches that were merged differently do not count as a change by
        // themselves.
        keys.insert(keys.end(), batch.quadCount, key);
    }
    return keys;
}

// Where quads differ from the last frame's, where they were and where they are. With as many
// quads as before each is compared with the one at its place in the draw order; otherwise the
// quads between the longest equal beginning and end of the two frames count as changed.
std::vector<GLES2Renderer::Area> GLES2Renderer::changedAreas(const std::vector<QuadKey>& keys) const {
    const Area surface = surfaceArea();
    if (!haveLastFrame_ || !sameFrameSetup(setup_, lastSetup_)) return {surface};
    const auto same = [&](size_t q, size_t lastQ) {
        return keys[q] == lastKeys_[lastQ] &&
               std::memcmp(&vertices_[q * 4], &lastVertices_[lastQ * 4], 4 * sizeof(QuadVertex)) == 0;
    };
    std::vector<Area> areas;
    const size_t count = keys.size(), lastCount = lastKeys_.size();
    if (count == lastCount) {
        for (size_t q = 0; q < count; ++q) {
            if (same(q, q)) continue;
            // Both places matter: the old one has to show what was behind the quad, the new one
            // the quad itself.
            addArea(areas, pixelBounds(lastVertices_, q), surface);
            addArea(areas, pixelBounds(vertices_, q), surface);
        }
        return areas;
    }
    // If quads A B C D E become A B X C D E, head is 2 and tail 3, so just X is added. Limiting
    // tail to shorter - head keeps the two runs from counting a quad twice.
    const size_t shorter = std::min(count, lastCount);
    size_t head = 0;
    while (head < shorter && same(head, head)) ++head;
    size_t tail = 0;
    while (tail < shorter - head && same(count - 1 - tail, lastCount - 1 - tail)) ++tail;
    for (size_t q = head; q < lastCount - tail; ++q) addArea(areas, pixelBounds(lastVertices_, q), surface);
    for (size_t q = head; q < count - tail; ++q) addArea(areas, pixelBounds(vertices_, q), surface);
    return areas;
}

// This frame's changes and, for a target holding an older picture, those of the frames since.
std::vector<GLES2Renderer::Area> GLES2Renderer::areasToRedraw(std::vector<Area> changed, int age) const {
    const Area surface = surfaceArea();
    // Age 1 is the previous frame's picture and needs this frame's changes alone. Age 3 also needs
    // the two newest entries of recentChanges_. If they are not there, or the age is 0, the whole
    // surface is drawn.
    if (age <= 0 || static_cast<size_t>(age) > recentChanges_.size() + 1) return {surface};
    for (size_t frame = 0; frame + 1 < static_cast<size_t>(age); ++frame)
        for (const Area& area : recentChanges_[frame]) addArea(changed, area, surface);
    return changed;
}

// A quad's bounds in surface pixels, a pixel wider on each side for filtering.
GLES2Renderer::Area GLES2Renderer::pixelBounds(const std::vector<QuadVertex>& vertices, size_t quad) const {
    // The scale must agree with the transform in useProgram, fallback included, or the bounds
    // would miss the pixels actually drawn.
    const float designWidth = setup_.designSize.width > 0 ? setup_.designSize.width : float(setup_.viewportWidth);
    const float designHeight = setup_.designSize.height > 0 ? setup_.designSize.height : float(setup_.viewportHeight);
    const float sx = designWidth > 0 ? float(setup_.viewportWidth) / designWidth : 0.f;
    const float sy = designHeight > 0 ? float(setup_.viewportHeight) / designHeight : 0.f;
    float minX = vertices[quad * 4].position.x, maxX = minX;
    float minY = vertices[quad * 4].position.y, maxY = minY;
    for (size_t v = quad * 4 + 1; v < quad * 4 + 4; ++v) {
        minX = std::min(minX, vertices[v].position.x);
        maxX = std::max(maxX, vertices[v].position.x);
        minY = std::min(minY, vertices[v].position.y);
        maxY = std::max(maxY, vertices[v].position.y);
    }
    // Converting a float beyond the range of int is undefined, so huge coordinates are limited
    // first; addArea then clips them to the surface.
    const auto clampToInt = [](float f) { return static_cast<int>(std::clamp(f, -1e8f, 1e8f)); };
    // With the viewport at 0 and a scale of 2, a quad from x = 10 to 20.25 covers 20 to 40.5 and
    // gets the bounds 19 to 42.
    const int x0 = clampToInt(std::floor(float(setup_.viewportX) + minX * sx)) - 1;
    const int y0 = clampToInt(std::floor(float(setup_.viewportY) + minY * sy)) - 1;
    const int x1 = clampToInt(std::ceil(float(setup_.viewportX) + maxX * sx)) + 1;
    const int y1 = clampToInt(std::ceil(float(setup_.viewportY) + maxY * sy)) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// Uploads happen before drawing, so they cannot disturb the drawing state.
void GLES2Renderer::resolveTextures() {
    // Has to come before quadKeys as well, which reads the handle and its contents number.
    for (Batch& batch : batches_)
        if (batch.texture) batch.handle = batch.texture->deviceHandle();
}

void GLES2Renderer::uploadVertices() {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The buffer is filled anew for the frame, and the attribute offsets used later count from its
    // start.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kTexCoord);
    glEnableVertexAttribArray(kColor);
}

void GLES2Renderer::drawBatch(const Batch& batch) {
    if (batch.texture && batch.handle == 0) return;  // upload failed: logged by the texture
    applyScissor(batch.scissor);
    applyBlend(batch.blend);
    // Compared by address in useProgram, so the two members themselves are passed, not copies.
    useProgram(batch.texture ? textured_ : coloured_);
    if (batch.texture && batch.handle != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, batch.handle);
        boundTexture_ = batch.handle;
    }
    for (size_t done = 0; done < batch.quadCount; done += kMaxQuadsPerDraw) {
        const size_t count = std::min(kMaxQuadsPerDraw, batch.quadCount - done);
        // The indices start at vertex 0 for every draw and ES 2 has no base vertex, so the
        // attribute pointers move instead. Quad 3 starts at byte 3 * 4 * 20 = 240.
        const auto* base = reinterpret_cast<const char*>((batch.firstQuad + done) * 4 * sizeof(QuadVertex));
        constexpr GLsizei stride = sizeof(QuadVertex);
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, position));
        glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(QuadVertex, u));
        // GL_TRUE maps the colour bytes 0 to 255 onto 0 to 1.
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(QuadVertex, color));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, nullptr);
        ++counting_.drawCalls;
        counting_.quads += static_cast<int>(count);
    }
}

void GLES2Renderer::applyScissor(const Scissor& wanted) {
    Scissor scissor = wanted;
    if (redrawArea_.enabled) {
        if (!scissor.enabled) {
            scissor = redrawArea_;
        } else {
            const int x0 = std::max(scissor.x, redrawArea_.x), y0 = std::max(scissor.y, redrawArea_.y);
            const int x1 = std::min(scissor.x + scissor.width, redrawArea_.x + redrawArea_.width);
            const int y1 = std::min(scissor.y + scissor.height, redrawArea_.y + redrawArea_.height);
            // The batch's scissor is cut down to the area: x from 0 to 100 and an area from 60 to
            // 160 leave x = 60 with width 40. Rectangles that do not meet give size 0 with the
            // test still enabled, so nothing is drawn.
            scissor = {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    }
    // Skipping is right just as long as appliedScissor_ matches GL, so code that switches the test
    // directly must update it too.
    if (scissor == appliedScissor_) return;
    if (scissor.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    appliedScissor_ = scissor;
}

void GLES2Renderer::applyBlend(BlendMode blend) {
    if (static_cast<int>(blend) == appliedBlend_) return;
    // Colour per mode; alpha always composites "over", so the target's alpha stays right
    // for read-backs and screenshots.
    switch (blend) {
        // The colour already contains its alpha, so one pair of factors gives "over" for colour
        // and alpha alike.
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Straight:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    appliedBlend_ = static_cast<int>(blend);
}

void GLES2Renderer::useProgram(const Program& program) {
    if (currentProgram_ == &program) return;
    glUseProgram(program.name);
    // Design point (0, 0) is the bottom-left corner of the viewport, designSize its top-right.
    const float width = setup_.designSize.width > 0 ? setup_.designSize.width : float(setup_.viewportWidth);
    const float height = setup_.designSize.height > 0 ? setup_.designSize.height : float(setup_.viewportHeight);
    // Uniforms belong to a program, so each of the two gets its own copy, after glUseProgram. A
    // size of 0 gives scale 0 instead of a division by zero.
    glUniform4f(program.transform, width > 0 ? 2.f / width : 0.f, height > 0 ? 2.f / height : 0.f, -1.f, -1.f);
    currentProgram_ = &program;
}

// --- Textures -----------------------------------------------------------------------

unsigned GLES2Renderer::createTexture(const TextureUpload& upload) {
    if (!ready_ || upload.image.empty()) return 0;
    const Image* pixels = &upload.image;
    Image scaled;
    const int limit = maxTextureSize();
    if (limit > 0 && std::max(pixels->width(), pixels->height()) > limit) {
        // The stored texture can be smaller than the image. Quads need no change, because texture
        // coordinates run from 0 to 1 whatever the size.
        scaled = pixels->scaledToFit(limit);
        log("GLES2Renderer: a %dx%d texture exceeds the maximum size %d; stored as %dx%d", pixels->width(),
            pixels->height(), limit, scaled.width(), scaled.height());
        // scaled is declared outside this block because the pointer is used until the upload is
        // done.
        pixels = &scaled;
    }
    // RGBA8888 goes up straight from the image; only the packed formats need a converted copy.
    std::vector<uint8_t> converted;
    if (upload.format != PixelFormat::RGBA8888) converted = pixels->convertedTo(upload.format);
    const uint8_t* bytes = upload.format == PixelFormat::RGBA8888 ? pixels->pixels().data() : converted.data();
    return makeTexture(upload.format, upload.antialias, pixels->width(), pixels->height(), bytes);
}

unsigned GLES2Renderer::makeTexture(PixelFormat format, bool antialias, int width, int height, const void* bytes) {
    const GLPixelLayout layout = glLayout(format);
    // Otherwise an error from earlier calls would be taken for a failed upload.
    drainGLErrors();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    applyFilter(antialias);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are packed without gaps. With the default alignment of 4, a row of three RGB565 pixels,
    // 6 bytes, would be read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout.format), width, height, 0, layout.format, layout.type,
                 bytes);
    const GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (error != GL_NO_ERROR || name == 0) {
        log("GLES2Renderer: glTexImage2D failed with 0x%x", error);
        // A name of 0 is ignored by glDeleteTextures, so both failures share this path.
        glDeleteTextures(1, &name);
        return 0;
    }
    // GL may hand out a deleted name again; the new number keeps the new texture from passing for
    // the old one in quadKeys.
    handleContents_[name] = ++nextContents_;
    return name;
}

unsigned GLES2Renderer::createEmptyTexture(const TextureUpload& upload) {
    const Image& image = upload.image;
    const int limit = maxTextureSize();
    // Rows are later copied unconverted and unscaled by fillTextureRows, so packed formats and
    // images over the limit are refused here.
    if (!ready_ || image.empty() || upload.format != PixelFormat::RGBA8888 ||
        (limit > 0 && std::max(image.width(), image.height()) > limit))
        return 0;
    // Null bytes reserve the storage and leave its contents undefined until rows are filled in.
    return makeTexture(upload.format, upload.antialias, image.width(), image.height(), nullptr);
}

bool GLES2Renderer::fillTextureRows(unsigned handle, const TextureUpload& upload, int firstRow, int rowCount) {
    const Image& image = upload.image;
    if (!ready_ || handle == 0 || upload.format != PixelFormat::RGBA8888 || firstRow < 0 || rowCount <= 0 ||
        firstRow + rowCount > image.height())
        return false;
    drainGLErrors();
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The source starts firstRow full rows into the image: row 20 of an image 100 pixels wide
    // begins at byte 20 * 100 * 4 = 8000.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, image.width(), rowCount, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.pixels().data() + static_cast<size_t>(firstRow) * image.width() * 4);
    const GLenum error = glGetError();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (error != GL_NO_ERROR) {
        log("GLES2Renderer: glTexSubImage2D failed with 0x%x", error);
        return false;
    }
    // Quads that use this texture now count as changed, so rows arriving over several frames
    // become visible.
    handleContents_[handle] = ++nextContents_;
    return true;
}

void GLES2Renderer::deleteTexture(unsigned handle) {
    // When the GL objects are gone the handle means nothing to GL, and just its number is dropped.
    if (ready_ && handle) glDeleteTextures(1, &handle);
    handleContents_.erase(handle);
}

void GLES2Renderer::setTextureFilter(unsigned handle, bool antialias) {
    if (!ready_ || !handle) return;
    glBindTexture(GL_TEXTURE_2D, handle);
    applyFilter(antialias);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The pixels are the same but are sampled differently, so areas showing this texture must be
    // redrawn.
    handleContents_[handle] = ++nextContents_;
}

}  // namespace engine
