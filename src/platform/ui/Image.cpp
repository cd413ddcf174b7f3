#include "platform/ui/Image.h"

#include <cmath>

#include "platform/render/RenderSystem.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

UPSHOT_REFLECT(Image) {
    t.Field("sprite", &Image::sprite);
    t.Field("preserveAspect", &Image::preserveAspect);
}

namespace {
/// Width over height of a sprite as drawn unstretched: a PNG's picture, or 1 for a vector shape
/// (they are drawn on the unit square).
float NaturalAspect(const Sprite* loaded) {
    if (loaded && loaded->picture && loaded->picture->Height() > 0)
        return static_cast<float>(loaded->picture->Width()) /
               static_cast<float>(loaded->picture->Height());
    return 1;
}
}  // namespace

SpritePtr Image::Loaded(RenderSystem& renderer) const {
    if (sprite.empty()) return nullptr;
    if (sprite.loaded)
        return renderer.Resolve(sprite);  // the usual case: no error context to build
    return renderer.Resolve(sprite, gameObject()->Path());
}

Rect Image::DrawRect(float aspect) const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (!preserveAspect || aspect <= 0 || r.width <= 0 || r.height <= 0) return r;
    const Vector2 pivot = rt->pivot();
    if (r.width / r.height > aspect) {
        const float width = r.height * aspect;
        r.x += (r.width - width) * pivot.x;
        r.width = width;
    } else {
        const float height = r.width / aspect;
        r.y += (r.height - height) * pivot.y;
        r.height = height;
    }
    return r;
}

void Image::Draw(const UIDrawContext& context) {
    RectTransform* rt = rectTransform();
    const Color tint = drawColor();
    if (!rt || tint.a <= 0) return;
    const SpritePtr loaded = Loaded(context.renderer);
    const Rect local = DrawRect(NaturalAspect(loaded.get()));
    if (local.width <= 0 || local.height <= 0) return;  // squeezed to nothing by its anchors
    const Vector3 scale = rt->lossyScale();             // a negative scale mirrors the picture
    const Vector2 size{local.width * scale.x, local.height * scale.y};
    if (std::fabs(size.x) < 0.01f || std::fabs(size.y) < 0.01f) return;
    const Vector2 c = local.center();
    const Vector3 center = rt->TransformPoint({c.x, c.y, 0});
    const QuadStyle style{.rotation = rt->rotation(), .tint = tint};
    if (loaded)
        context.renderer.sprites().Draw(*loaded, center.xy(), size, style);
    else if (context.white)
        context.renderer.graphics().DrawTexture(*context.white, center.xy(), size, style);
}

}  // namespace upshot
