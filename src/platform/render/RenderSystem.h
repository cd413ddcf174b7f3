#pragma once
// The render system draws the world each frame: the main camera's background, every active
// SpriteRenderer and particle system in sorting order (within one order: sprites by creation,
// then particle systems), then the layers drawn over the world (UI canvases, the video overlay)
// in their order. All of that is drawn inside the play area (Screen::area); an output wider than
// the area gets its side bars last (SideBars). In a window it draws to the window; headless it
// draws offscreen, which is what screenshots read.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteAsset.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteQueue.h"
#include "platform/render/TextRenderer.h"
#include "platform/scene/EngineSystem.h"

namespace upshot {

class Camera;
class ParticleSystem;
class SpriteRenderer;
class World;

/// Something drawn over the world in screen pixels (a canvas, the video overlay).
class RenderLayer {
public:
    virtual ~RenderLayer() = default;
    virtual int layerOrder() const = 0;  ///< lower draws first
    virtual void DrawLayer(class RenderSystem& renderer) = 0;
};

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    void RunStage(FrameStage stage) override;

    /// Draw into this device from now on (the window's); without one, an offscreen device of the
    /// screen's output size (Screen::outputSize) is made on first use.
    void UseGraphics(std::unique_ptr<Graphics> graphics);
    Graphics& graphics();
    SpriteLibrary& sprites();
    TextRenderer& text();
    FontLibrary& fonts();
    /// The loaded sprite of a field (loaded on first use), or nullptr when the field is empty.
    SpritePtr Resolve(const SpriteAsset& asset);
    /// Same; `context` (e.g. the object's path) names the culprit if an inline shape is broken.
    SpritePtr Resolve(const SpriteAsset& asset, std::string_view context);

    void AddLayer(RenderLayer* layer);
    void RemoveLayer(RenderLayer* layer);

    int rendererCount() const { return static_cast<int>(renderers_.size()); }  ///< in the draw list

    /// Draws one picture of the world now (clear, sprites, particles, layers) and presents it.
    void Render();
    /// Renders now and writes the picture of the whole output as a PNG, resampled to
    /// `pictureSize` pixels when that is given; false (and an error line) on failure.
    bool SaveScreenshot(const std::string& path, Vector2 pictureSize = {});
    /// Rendering off: frames skip drawing (benchmarks of logic, automation without screenshots).
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    /// Whether the last frame drawn showed a new picture; false when a window kept the one it
    /// showed because nothing in it had changed.
    bool pictureChanged() const { return pictureChanged_; }
    /// The new picture differed from the last in small parts only (a twinkle), drawn there alone.
    bool pictureChangedInParts() const { return pictureChangedInParts_; }

private:
    // Engine plumbing: sprite renderers join the draw list when enabled and leave when disabled.
    friend class SpriteRenderer;
    void AddRenderer(SpriteRenderer* renderer);
    void RemoveRenderer(SpriteRenderer* renderer);

    void CollectRenderers();
    void MatchScreenSize();
    void DropDevice();
    const Sprite* SpriteOf(const SpriteRenderer& renderer);
    void DrawWorld(const Camera& camera);
    void DrawSprite(const SpriteRenderer& renderer, const Camera& camera, Vector2 screen);
    void DrawParticles(const ParticleSystem& system, const Camera& camera, Vector2 screen);
    void Queue(SpriteLibrary::Placed placed, QuadStyle style);
    void DrawLayers();
    void DrawSideBars(Rect area, Vector2 output);
    void SortRenderers();
    void GatherParticleSystems();
    void SortLayers();

    World& world_;
    std::unique_ptr<Graphics> graphics_;
    bool ownsOffscreen_ = false;  ///< graphics_ is the offscreen device made here
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SpriteLibrary> sprites_;
    std::uint64_t spritesSerial_ = 0;  ///< tells this library's sprites from an earlier one's
    std::unique_ptr<TextRenderer> text_;
    std::vector<SpriteRenderer*> renderers_;  ///< enabled renderers, in draw order after sorting
    std::vector<const ParticleSystem*> particleSystems_;  ///< this frame's, in draw order
    std::vector<RenderLayer*> layers_;                    ///< in draw order after sorting
    SpriteQueue
        worldSprites_;  ///< this frame's sprites and particles, drawn at the end of the world
    bool enabled_ = true;
    bool pictureChanged_ = true;
    bool pictureChangedInParts_ = false;
};

}  // namespace upshot
