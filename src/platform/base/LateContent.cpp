/*
 * Keeps the last reported state and progress in one process-wide record, which starts as Here, so
 * a program that never calls Report has nothing to wait for.
 */
#include "platform/base/LateContent.h"

#include <algorithm>

namespace upshot {
namespace {
struct Arrival {
    LateContent::State state = LateContent::State::Here;
    float progress = 1;
};
Arrival& A() {
    static Arrival arrival;
    return arrival;
}
}  // namespace

LateContent::State LateContent::state() { return A().state; }
float LateContent::progress() { return A().state == State::Here ? 1.0f : A().progress; }

void LateContent::Report(State state, float progress) {
    A().state = state;
    A().progress = std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace upshot
