/*
 * Answers AddPoint events while enabled by reading the total from the label, adding the award and
 * writing the sum back. Anything else that writes to that label therefore changes the score
 * itself.
 */
#include "endless/LabelScore.h"

#include <string>

#include "core/EventHandler.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RichText.h"

namespace upshot {

UPSHOT_REFLECT(LabelScore) {
    t.Field("pointText", &LabelScore::pointText);
    t.Field("doublePoint", &LabelScore::doublePoint);
    t.Field("topCamera", &LabelScore::topCamera);
    t.Method("AddPoint", &LabelScore::AddPoint);
    t.Method("ReturnPoint", &LabelScore::ReturnPoint);
}

void LabelScore::OnEnable() { EventHandler::AddPoint.Subscribe(this, &LabelScore::AddPoint); }

void LabelScore::OnDisable() { EventHandler::AddPoint.Unsubscribe(this, &LabelScore::AddPoint); }

int LabelScore::ReturnPoint() const {
    if (!pointText) return 0;
    try {
        // std::stoi throws on text with no leading number and on a number too large for int; both
        // count as 0.
        return std::stoi(pointText->text);
    } catch (const std::exception&) {
        return 0;
    }
}

int LabelScore::AddPoint(int points) {
    // With 90 in the label and the indicator active, an award of 5 becomes 10 and the label reads
    // 100.
    if (doublePoint && doublePoint->activeInHierarchy()) points *= 2;
    int score = ReturnPoint() + points;
    if (pointText) pointText->text = std::to_string(score);
    if (score % 100 == 0) EventHandler::CallShowBossEvent(topCamera ? topCamera->position().y : 0.0f);
    return points;
}

}  // namespace upshot
