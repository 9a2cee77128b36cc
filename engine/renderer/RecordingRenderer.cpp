/*
 * Records submitted quads and scissor changes, and counts the draw calls they would cost. submit()
 * asks extendsBatch() whether a quad continues the current batch, and starts a new one if not.
 * endFrame() publishes the counts, while the records stay readable until beginFrame() clears them.
 */
#include "engine/renderer/RecordingRenderer.h"

#include <algorithm>

namespace engine {

void RecordingRenderer::beginFrame(const FrameSetup& setup) {
    setup_ = setup;
    commands_.clear();
    scissors_.clear();
    currentStats_ = {};
    scissor_ = {};
    batchQuads_ = 0;
    inFrame_ = true;
}

bool RecordingRenderer::extendsBatch(const DrawCommand& command) const {
    // After beginFrame() commands_ is empty, so this test must come before back().
    if (batchQuads_ == 0) return false;
    const RecordedCommand& last = commands_.back();
    return last.texture == command.texture && last.blend == command.blend && batchScissor_ == scissor_;
}

void RecordingRenderer::submit(const DrawCommand& command) {
    if (!extendsBatch(command)) {
        batchQuads_ = 0;
        batchScissor_ = scissor_;
    }
    // A count of 0 or a full multiple opens a new call: with 16385 matching quads, the first and
    // the last each add one.
    if (batchQuads_ % kMaxQuadsPerDraw == 0) ++currentStats_.drawCalls;
    ++batchQuads_;
    ++currentStats_.quads;
    commands_.push_back({command.quad, command.texture, command.blend,
                         command.tag ? std::string(command.tag) : std::string()});
}

void RecordingRenderer::setScissor(bool enabled, int x, int y, int width, int height) {
    scissors_.push_back({enabled, x, y, width, height, commands_.size()});
    // Disabled states collapse to one value, so switching off with different rectangles does not
    // split a batch.
    scissor_ = enabled ? ScissorState{true, x, y, std::max(width, 0), std::max(height, 0)} : ScissorState{};
}

void RecordingRenderer::endFrame() {
    lastStats_ = currentStats_;
    inFrame_ = false;
    ++framesEnded_;
}

std::vector<const RecordedCommand*> RecordingRenderer::commandsTagged(const std::string& tag) const {
    std::vector<const RecordedCommand*> found;
    for (const RecordedCommand& command : commands_) {
        if (command.tag == tag) found.push_back(&command);
    }
    return found;
}

}  // namespace engine
