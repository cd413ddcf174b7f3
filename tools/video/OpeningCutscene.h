#pragma once
// The opening: on a deep-blue night a star falls into the top of the shaft and fades; far below,
// the little ball looks up, and decides to climb and bring the star back.
#include "Cutscene.h"
#include "StoryMoment.h"
#include "StoryWorld.h"

namespace upshot {

class OpeningCutscene : public Cutscene {
public:
    std::string Name() const override { return "Opening"; }
    ClipFormat Format() const override;
    void Draw(double seconds, Canvas& canvas) override;

private:
    static Vector2 FallingStarAt(double seconds);
    static Vector2 BallAt(double seconds);
    void AddStar(double t, StoryMoment& m) const;
    void AddBall(double t, StoryMoment& m) const;
    void AddCamera(double t, StoryMoment& m) const;

    StoryWorld world_;
};

}  // namespace upshot
