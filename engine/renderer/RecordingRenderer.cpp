#include "engine/renderer/RecordingRenderer.h"

namespace engine {

void RecordingRenderer::beginFrame(const FrameSetup& setup) {
    setup_ = setup;
    commands_.clear();
    scissors_.clear();
    currentStats_ = {};
    batchBroken_ = true;
    inFrame_ = true;
}

bool RecordingRenderer::startsNewBatch(const DrawCommand& command) const {
    if (batchBroken_ || commands_.empty()) return true;
    const RecordedCommand& last = commands_.back();
    return last.texture != command.texture || last.blend != command.blend;
}

void RecordingRenderer::submit(const DrawCommand& command) {
    if (startsNewBatch(command)) ++currentStats_.drawCalls;
    ++currentStats_.quads;
    batchBroken_ = false;
    commands_.push_back({command.quad, command.texture, command.blend,
                         command.tag ? std::string(command.tag) : std::string()});
}

void RecordingRenderer::setScissor(bool enabled, int x, int y, int width, int height) {
    scissors_.push_back({enabled, x, y, width, height, commands_.size()});
    batchBroken_ = true;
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
