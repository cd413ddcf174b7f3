#pragma once
// Conversions between the engine's vectors and Box2D's. One world unit is one Box2D metre.
#include <box2d/b2_math.h>

#include "platform/base/Math.h"

namespace upshot {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace upshot
