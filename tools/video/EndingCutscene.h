#pragma once
// The ending: the ball jumps onto the top ledge beside the faded star; the star wakes, rises back
// into the sky, and the whole sky lights up.
#include "Cutscene.h"
#include "StoryMoment.h"
#include "StoryWorld.h"

namespace upshot {

class EndingCutscene : public Cutscene {
public:
    std::string Name() const override { return "Ending"; }
    ClipFormat Format() const override;
    void Draw(double seconds, Canvas& canvas) override;

private:
    static Vector2 BallAt(double seconds);
    static Vector2 StarAt(double seconds);
    void AddBall(double t, StoryMoment& m) const;
    void AddStar(double t, StoryMoment& m) const;
    void AddSkyLighting(double t, StoryMoment& m) const;

    StoryWorld world_;
};

}  // namespace upshot
