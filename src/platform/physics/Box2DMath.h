#pragma once
// Conversions between the engine's vectors and Box2D's. One world unit is one Box2D metre.
#include <cmath>

#include <box2d/b2_math.h>

#include "platform/base/Math.h"

namespace upshot {

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

/// The largest velocity, force, position, gravity scale, mass or drag handed to Box2D. Box2D
/// asserts (and aborts the game) once a body's state is not finite, and a larger gravity scale or
/// force can make it so within one step.
inline constexpr float kLargestBox2DInput = 1e9f;
/// True when `v` may be handed to Box2D: finite and within ±kLargestBox2DInput.
inline bool FitsBox2D(float v) { return std::isfinite(v) && std::abs(v) <= kLargestBox2DInput; }
inline bool FitsBox2D(Vector2 v) { return FitsBox2D(v.x) && FitsBox2D(v.y); }

}  // namespace upshot
