/*
 * Moves this object to the ball's position each Update and does nothing while no ball is set.
 */
#include "endless/EffectsManager.h"

#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"

namespace upshot {

UPSHOT_REFLECT(EffectsManager) { t.Field("playerTrans", &EffectsManager::playerTrans); }

void EffectsManager::Update() {
    if (playerTrans) transform()->SetPosition(playerTrans->position());
}

}  // namespace upshot
