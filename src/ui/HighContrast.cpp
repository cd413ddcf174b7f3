/*
 * Each frame compares the player's setting with the look in place and swaps the graphic's colour
 * only on a change; disabling gives the own colour back.
 */
#include "ui/HighContrast.h"

#include "core/PlayerSettings.h"
#include "platform/scene/Reflect.h"
#include "platform/ui/Graphic.h"

namespace upshot {

UPSHOT_REFLECT(HighContrast) { t.Field("color", &HighContrast::color); }

void HighContrast::Update() { Apply(PlayerSettings::Switch(PlayerSettings::kHighContrast)); }

void HighContrast::OnDisable() { Apply(false); }

void HighContrast::Apply(bool on) {
    if (on == applied_) return;
    Graphic* graphic = GetComponent<Graphic>();
    if (!graphic) return;
    if (on) {
        // Saved only on the off-to-on change, so `own_` never picks up the contrast colour.
        own_ = graphic->color;
        graphic->color = color;
    } else {
        graphic->color = own_;
    }
    applied_ = on;
}

}  // namespace upshot
