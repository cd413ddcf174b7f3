#pragma once
// SpriteRenderer: shows a sprite at its object's place in the world, through the main camera.
// The sprite is `size` world units large at scale 1 and follows the object's world position,
// rotation and scale (a negative scale mirrors it); `color` tints it and its alpha blends it.
// Higher `sortingOrder` draws on top; within one order, renderers made earlier draw first.
#include <cstddef>
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/render/SpriteAsset.h"
#include "platform/scene/Component.h"

namespace upshot {

class RenderSystem;

class SpriteRenderer : public Component {
    UPSHOT_COMPONENT(SpriteRenderer, Component)
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    SpriteAsset sprite;            ///< what is drawn; none draws nothing
    Color color = Color::White();  ///< multiplies the sprite's colours; alpha 0..1 blends it
    int sortingOrder = 0;          ///< higher draws over lower
    Vector2 size{1, 1};            ///< world units at scale 1
    bool flipX = false;            ///< mirrored left-right
    bool flipY = false;            ///< mirrored top-bottom

    /// Place in creation order: within one sorting order, lower draws first.
    std::uint64_t creationSerial() const { return creationSerial_; }
    /// The sprite's size in the world now: `size` times the object's lossy scale (world units,
    /// negative on a mirrored axis).
    Vector2 worldSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;  // keeps the renderer's place in its draw list
    RenderSystem* drawnBy_ = nullptr;
    std::size_t drawIndex_ = 0;
    std::uint64_t creationSerial_;
};

}  // namespace upshot
