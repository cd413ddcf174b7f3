/*
 * Keeps a power-up card's pictures in step with its text. Awake notes each graphic's own alpha,
 * ShowIconOf swaps in the taken prop's pictures, and LateUpdate multiplies the noted alphas by the
 * label's current one.
 */
#include "endless_pieces/PropCard.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace upshot {

UPSHOT_REFLECT(PropCard) {
    t.Field("label", &PropCard::label);
    t.Field("iconRing", &PropCard::iconRing);
    t.Field("iconEmblem", &PropCard::iconEmblem);
}

namespace {
/// The prop's picture drawn by its child `name`, or nullptr.
const SpriteRenderer* PictureOf(const GameObject& prop, const char* name) {
    // The first child with the name decides, even if it has no SpriteRenderer; grandchildren are
    // not searched.
    for (Transform* child : prop.transform()->children())
        if (child->gameObject()->name == name)
            return child->gameObject()->GetComponent<SpriteRenderer>();
    return nullptr;
}

}  // namespace

void PropCard::Awake() {
    // Noted before LateUpdate starts overwriting them. The label is left out because it is the
    // source the others follow.
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true))
        if (graphic != label.get()) faded_.push_back({graphic, graphic->color.a});
}

void PropCard::CopyPicture(const SpriteRenderer* from, Image* to) {
    if (!to) return;
    to->SetEnabled(from != nullptr);
    if (!from) return;
    to->sprite = from->sprite;
    to->color = from->color;
    // LateUpdate works from the noted alpha, so the new picture's must replace it: 0.8 under a
    // label at 0.5 draws at 0.4.
    for (Faded& f : faded_)
        if (f.graphic.get() == to) f.alpha = from->color.a;
}

void PropCard::ShowIconOf(const GameObject& prop) {
    CopyPicture(PictureOf(prop, "Ring"), iconRing.get());
    CopyPicture(PictureOf(prop, "Emblem"), iconEmblem.get());
}

void PropCard::LateUpdate() {
    // Without a label the pictures stay fully transparent.
    const float shown = label ? label->color.a : 0;
    for (const Faded& f : faded_)
        if (f.graphic) f.graphic->color.a = f.alpha * shown;
}

}  // namespace upshot
