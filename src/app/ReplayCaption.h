#pragma once
// A band across the foot of a playback that says whose run it is ("观看：Mei 的 1234 分"), drawn
// over the game by the window, outside the replayed world: the replay's state stays the run's.
#include <string>

#include "platform/render/RenderSystem.h"
#include "platform/render/RenderedText.h"
#include "platform/scene/Application.h"

namespace upshot {

class ReplayCaption : public RenderLayer {
public:
    /// The band of a replay that names no one: the player's own best run, or one from --replay.
    static constexpr const char* kReplay = "回放 · 轻触或按 Esc 结束";

    ReplayCaption(RenderSystem& renderer, Application::Notice text);
    ~ReplayCaption() override;
    ReplayCaption(const ReplayCaption&) = delete;
    ReplayCaption& operator=(const ReplayCaption&) = delete;

    int layerOrder() const override;
    void DrawLayer(RenderSystem& renderer) override;

private:
    RenderSystem& renderer_;
    Application::Notice text_;
    std::string set_;  ///< the text as it was last rendered, in the language then
    RenderedText rendered_;
};

}  // namespace upshot
