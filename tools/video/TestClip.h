#pragma once
// A tiny clip with a known content for the video decoder's tests: 64×64 pixels, exactly one
// second, plain red for the first half and plain blue for the second, a keyframe every quarter.
#include "Cutscene.h"

namespace upshot {

class TestClip : public Cutscene {
public:
    std::string Name() const override { return "TestClip"; }
    ClipFormat Format() const override;
    void Draw(double seconds, Canvas& canvas) override;
};

}  // namespace upshot
