/*
 * Holds one text size factor for the whole program, clamped when it is set.
 */
#include "platform/render/TextScale.h"

#include <algorithm>

namespace upshot::TextScale {
namespace {
float g_factor = 1;
}  // namespace

float Factor() { return g_factor; }
void Set(float factor) { g_factor = std::clamp(factor, 1.0f, 2.0f); }

}  // namespace upshot::TextScale
