/*
 * Lets a contact count above zero in the template replace requiredCount after the base setup.
 */
#include "story_pieces/ContactObstacle.h"

#include "platform/scene/Reflect.h"

namespace upshot {

UPSHOT_REFLECT(ContactObstacle) { t.Field("contacts", &ContactObstacle::contacts); }

void ContactObstacle::Init() {
    StoryObstacle::Init();
    if (contacts > 0) requiredCount = contacts;
}

}  // namespace upshot
