/*
 * Adds awards from the AddPoint event to a total kept as text in pointText, and raises ShowBoss
 * when the new total divides evenly by 100. ReturnPoint parses the label afresh for each award, so
 * the label must hold a plain number.
 */
#include "endless/PointManager.h"

#include <string>

#include "core/EventHandler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RichText.h"

namespace upshot {

UPSHOT_REFLECT(PointManager) {
    t.Field("pointText", &PointManager::pointText);
    t.Field("doublePoint", &PointManager::doublePoint);
    t.Field("topCamera", &PointManager::topCamera);
    t.Method("AddPoint", &PointManager::AddPoint);
    t.Method("ReturnPoint", &PointManager::ReturnPoint);
}

void PointManager::OnEnable() { EventHandler::AddPoint.Subscribe(this, &PointManager::AddPoint); }

void PointManager::OnDisable() { EventHandler::AddPoint.Unsubscribe(this, &PointManager::AddPoint); }

int PointManager::ReturnPoint() const {
    // Without a label the total reads as 0, and nothing carries over from one award to the next.
    if (!pointText) return 0;
    try {
        return std::stoi(pointText->text);
    } catch (const std::exception&) {
        return 0;
    }
}

int PointManager::AddPoint(int points) {
    // Doubling comes before the sum: 40 in the label and a doubled award of 30 give 100, and 60 is
    // returned.
    if (doublePoint && doublePoint->activeInHierarchy()) points *= 2;
    int score = ReturnPoint() + points;
    if (pointText) pointText->text = std::to_string(score);
    if (score % 100 == 0) EventHandler::CallShowBossEvent(topCamera ? topCamera->position().y : 0.0f);
    return points;
}

}  // namespace upshot
