/*
 * Enters a menu in the world's UIDispatcher while it is enabled and reports whether it currently
 * shows.
 */
#include "platform/ui/KeyboardMenu.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIDispatcher.h"

namespace upshot {

UPSHOT_REFLECT(KeyboardMenu) {
    t.Field("first", &KeyboardMenu::first);
    t.Field("back", &KeyboardMenu::back);
    t.Field("showing", &KeyboardMenu::showing);
}

// Being registered is not enough to show: hiding `showing` need not disable this component, so its
// state is read anew on each call.
bool KeyboardMenu::Shows() const {
    return isActiveAndEnabled() && (!showing || showing->activeInHierarchy());
}

void KeyboardMenu::OnEnable() { gameObject()->world()->Service<UIDispatcher>().AddMenu(this); }

void KeyboardMenu::OnDisable() {
    if (auto* dispatcher = gameObject()->world()->FindService<UIDispatcher>())
        dispatcher->RemoveMenu(this);
}

}  // namespace upshot
