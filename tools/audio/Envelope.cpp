#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace upshot {
namespace {

float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float sinceAttack = t - e.attack;
    return e.sustain + (1.0f - e.sustain) * std::exp(-sinceAttack / std::max(e.decay, 1e-4f));
}

}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return HeldLevel(*this, t);
    const float progress = (t - held) / std::max(release, 1e-4f);
    if (progress >= 1.0f) return 0;
    // A cubic fall: fast at first like a natural decay, and exactly silent at the end.
    const float fall = 1.0f - progress;
    return HeldLevel(*this, held) * fall * fall * fall;
}

}  // namespace upshot
