/*
 * Counts ball launches while enabled and, on the one that reaches `launches`, tweens each child
 * graphic's colour to alpha 0. The count survives a disable, since only the subscription follows
 * enabling.
 */
#include "ui/FadesAfterLaunches.h"

#include "core/EventHandler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Graphic.h"

namespace upshot {

UPSHOT_REFLECT(FadesAfterLaunches) {
    t.Field("launches", &FadesAfterLaunches::launches);
    t.Field("fadeSeconds", &FadesAfterLaunches::fadeSeconds);
    t.Field("launched", &FadesAfterLaunches::launched);
}

void FadesAfterLaunches::OnEnable() {
    EventHandler::BallLaunched.Subscribe(this, &FadesAfterLaunches::OnBallLaunched);
}
void FadesAfterLaunches::OnDisable() {
    EventHandler::BallLaunched.Unsubscribe(this, &FadesAfterLaunches::OnBallLaunched);
}

void FadesAfterLaunches::OnBallLaunched() {
    // Equality, not a minimum, makes the fade start once: with 3, launches 1 and 2 return here, 3
    // fades, 4 returns again.
    if (++launched != launches) return;
    for (Graphic* graphic : GetComponentsInChildren<Graphic>(true)) {
        Color clear = graphic->color;
        clear.a = 0;
        Tweener::DOColor(graphic, clear, fadeSeconds).SetUpdate(true);
    }
}

}  // namespace upshot
