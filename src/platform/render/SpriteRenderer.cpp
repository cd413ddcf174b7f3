/*
 * Exposes a sprite component's settings to reflection and enters the component in its world's
 * render system while it is enabled, leaving again through the system noted in drawnBy_.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"

namespace upshot {

UPSHOT_REFLECT(SpriteRenderer) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("size", &SpriteRenderer::size);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

namespace {
// One counter serves the renderers of all worlds and only grows, so serials give a stable order
// among equal sortingOrder values.
std::uint64_t gNextSerial = 1;
}  // namespace

SpriteRenderer::SpriteRenderer() : creationSerial_(gNextSerial++) {}

SpriteRenderer::~SpriteRenderer() {
    if (drawnBy_) drawnBy_->RemoveRenderer(this);
}

Vector2 SpriteRenderer::worldSize() const {
    const Vector3 scale = transform()->lossyScale();
    // Size (2, 1) under scale (-3, 2) gives (-6, 2): the sign is kept because it carries the
    // mirroring.
    return {size.x * scale.x, size.y * scale.y};
}

void SpriteRenderer::OnEnable() {
    // A world that never renders has no render system; it collects the renderers when it starts.
    if (auto* renderer = gameObject()->world()->FindService<RenderSystem>())
        renderer->AddRenderer(this);
}

void SpriteRenderer::OnDisable() {
    if (drawnBy_) drawnBy_->RemoveRenderer(this);
}

}  // namespace upshot
