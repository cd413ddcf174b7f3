#include "pieces/HitFlash.h"

#include <algorithm>

#include "core/PlayerSettings.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Time.h"

namespace upshot {

UPSHOT_REFLECT(HitFlash) {
    t.Field("seconds", &HitFlash::seconds);
    t.Field("squash", &HitFlash::squash);
    t.Field("flashAlpha", &HitFlash::flashAlpha);
}

namespace {
constexpr const char* kFlashName = "HitFlashGlow";

// The same shape filled white, without its outline or glow; a named sprite is tinted as it is.
SpriteAsset WhiteSilhouette(const SpriteAsset& picture) {
    if (!picture.description.is_object())
        return SpriteAsset{picture.name, picture.description, nullptr, 0};
    nlohmann::json shape = picture.description;
    shape["fill"] = {1, 1, 1, 1};
    shape.erase("outline");
    shape.erase("glow");
    return SpriteAsset{"", shape, nullptr, 0};
}
}  // namespace

void HitFlash::On(GameObject* obstacle) {
    if (!obstacle) return;
    HitFlash* flash = obstacle->GetComponent<HitFlash>();
    if (!flash) flash = obstacle->AddComponent<HitFlash>();
    if (flash) flash->Play();
}

void HitFlash::Play() {
    if (!playing()) FindPictures();  // rest scales are taken only at rest
    if (!flash_) flash_ = MakeFlash();
    elapsed_ = 0;
    Show(1);
}

// The pictures are the children without a collider of their own (a walker group's members
// have theirs).
void HitFlash::FindPictures() {
    pictures_.clear();
    for (Transform* child : transform()->children()) {
        if (child->gameObject()->GetComponent<Collider2D>()) continue;
        pictures_.push_back({child, child->localScale()});
    }
}

// A white silhouette of the largest picture, laid over it (so it squashes with it), one order
// above every picture of the obstacle.
SpriteRenderer* HitFlash::MakeFlash() {
    SpriteRenderer* largest = nullptr;
    int order = 0;
    for (SpriteRenderer* sprite : GetComponentsInChildren<SpriteRenderer>()) {
        order = std::max(order, sprite->sortingOrder);
        if (sprite->sprite.empty()) continue;
        if (!largest ||
            std::abs(sprite->size.x * sprite->size.y) > std::abs(largest->size.x * largest->size.y))
            largest = sprite;
    }
    if (!largest) return nullptr;
    GameObject* silhouette = GameObject::Create(kFlashName, largest->transform());
    if (!silhouette) return nullptr;
    silhouette->transform()->SetLocalPosition({0, 0, 0});
    auto* sprite = silhouette->AddComponent<SpriteRenderer>();
    sprite->sprite = WhiteSilhouette(largest->sprite);
    sprite->size = largest->size;
    sprite->flipX = largest->flipX;
    sprite->flipY = largest->flipY;
    sprite->sortingOrder = order + 1;
    sprite->color = Color{1, 1, 1, 0};
    return sprite;
}

void HitFlash::Update() {
    if (!playing()) return;
    elapsed_ += Time::deltaTime();
    const float left = std::max(0.0f, 1 - elapsed_ / seconds);
    Show(left * left);  // quick at first, easing into rest
}

void HitFlash::Show(float strength) {
    for (const Picture& picture : pictures_) {
        if (!picture.transform) continue;
        const Vector3 rest = picture.restScale;
        picture.transform->SetLocalScale(
            {rest.x * (1 + squash * strength), rest.y * (1 - 0.8f * squash * strength), rest.z});
    }
    if (!flash_) return;
    // Reduced motion keeps the squash, which says "hit", and leaves out the white flash.
    flash_->color.a = PlayerSettings::ReducedMotion() ? 0 : flashAlpha * strength;
    flash_->SetEnabled(strength > 0);  // at rest it costs the renderer nothing
}

void HitFlash::OnDisable() {
    // A pooled obstacle goes back whole: pictures at rest, no flash left on.
    if (playing()) Show(0);
    elapsed_ = 1e9f;
}

}  // namespace upshot
