#pragma once
// A renderer that draws nothing and keeps what a frame would draw: every command and every
// scissor change, and the draw-call count under the batching rule of the GPU backend:
// consecutive quads with the same texture, blend mode and scissor state share one batch,
// drawn in calls of at most kMaxQuadsPerDraw quads. A frame starts with the scissor off.

#include <string>
#include <vector>

#include "engine/renderer/Renderer.h"

namespace engine {

struct RecordedCommand {
    Quad quad;
    Texture2D* texture = nullptr;
    BlendMode blend = BlendMode::Straight;
    std::string tag;  // empty when the command had none
};

struct RecordedScissor {
    bool enabled = false;
    int x = 0, y = 0, width = 0, height = 0;
    size_t beforeCommand = 0;  // index of the first command drawn under it
};

class RecordingRenderer : public Renderer {
public:
    static constexpr size_t kMaxQuadsPerDraw = 16384;

    void beginFrame(const FrameSetup& setup) override;
    void submit(const DrawCommand& command) override;
    void setScissor(bool enabled, int x, int y, int width, int height) override;
    void endFrame() override;
    FrameStats lastFrameStats() const override { return lastStats_; }

    // The current frame's records, or the last frame's once it has ended; a new frame
    // starts empty.
    const std::vector<RecordedCommand>& commands() const { return commands_; }
    const std::vector<RecordedScissor>& scissorChanges() const { return scissors_; }
    const FrameSetup& frameSetup() const { return setup_; }
    int framesEnded() const { return framesEnded_; }
    bool inFrame() const { return inFrame_; }

    // The commands carrying the tag, in draw order.
    std::vector<const RecordedCommand*> commandsTagged(const std::string& tag) const;

private:
    struct ScissorState {
        bool enabled = false;
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const ScissorState&) const = default;
    };

    bool extendsBatch(const DrawCommand& command) const;

    FrameSetup setup_;
    std::vector<RecordedCommand> commands_;
    std::vector<RecordedScissor> scissors_;
    FrameStats currentStats_;
    FrameStats lastStats_;
    ScissorState scissor_;
    ScissorState batchScissor_;
    size_t batchQuads_ = 0;  // quads in the current batch; 0 before the first
    bool inFrame_ = false;
    int framesEnded_ = 0;
};

}  // namespace engine
