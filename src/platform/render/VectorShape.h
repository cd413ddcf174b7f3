#pragma once
// A vector sprite: a shape in the sprite's unit square with a fill, an outline and a soft glow,
// read from content JSON and drawn by ShapeRasterizer at whatever pixel size the screen needs.
//
// Content format (content/Sprites/<name>.json, or an object given inline by a template):
//
//   {
//     "shape": "circle" | "box" | "roundedBox" | "polygon",
//     "cornerRadius": 0.2,                   roundedBox only (default 0.2), 0..0.5
//     "points": [[0, 0.5], [0.5, -0.5], ...] polygon only: at least 3 points, -0.5..0.5, y up
//     "fill": [1, 0.8, 0.2, 1],              default opaque white; alpha 0 leaves a ring
//     "outline": {"width": 0.06, "color": [1, 1, 1, 1]},   inside the edge, 0..0.5
//     "glow": {"radius": 0.3, "color": [1, 0.8, 0.2, 0.6]} fading out from the edge, 0..2
//                                            (also inwards, as far as the fill is see-through)
//   }
//
// The shape fills the unit square (-0.5..0.5 on both axes, y up), so a circle of a 1 × 1 sprite
// has diameter 1 and a stretched sprite gives an ellipse. Outline width, glow radius and corner
// radius are fractions of the sprite's shorter side. The glow lies outside the unit square; the
// picture is padded for it. Colours are [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB(AA)".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Math.h"

namespace upshot {

enum class ShapeKind { Circle, Box, RoundedBox, Polygon };

struct VectorShape {
    ShapeKind kind = ShapeKind::Box;
    float cornerRadius = 0;       ///< roundedBox corner, fraction of the shorter side
    std::vector<Vector2> points;  ///< polygon corners in the unit square, y up
    Color fill = Color::White();
    float outlineWidth = 0;  ///< fraction of the shorter side; 0 = no outline
    Color outlineColor = Color::White();
    float glowRadius = 0;  ///< fraction of the shorter side; 0 = no glow
    Color glowColor = Color::White();

    /// The shape described by `description`; nullopt with a reason in `error` when it is not a
    /// valid description.
    static std::optional<VectorShape> FromJson(const nlohmann::json& description,
                                               std::string& error);
    /// What is drawn in place of a sprite that is missing or broken: a plain magenta square.
    static VectorShape Placeholder();
};

}  // namespace upshot
