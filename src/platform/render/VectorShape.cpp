/*
 * Turns a JSON description into a VectorShape, checking each value it reads against its range.
 * FromJson fills a local shape through small readers that return false and set the error text at
 * the first problem, so a half-read shape is never returned. Optional members that are missing
 * leave the shape's defaults in place, which is why defaults must be set before the readers run.
 */
#include "platform/render/VectorShape.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"
#include "platform/render/ColorFormat.h"

namespace upshot {
namespace {
using nlohmann::json;

bool ReadKind(const json& d, ShapeKind& kind, std::string& error) {
    const auto it = d.find("shape");
    if (it == d.end() || !it->is_string()) {
        error = "\"shape\" is missing (circle, box, roundedBox or polygon)";
        return false;
    }
    const std::string name = it->get<std::string>();
    if (name == "circle")
        kind = ShapeKind::Circle;
    else if (name == "box")
        kind = ShapeKind::Box;
    else if (name == "roundedBox")
        kind = ShapeKind::RoundedBox;
    else if (name == "polygon")
        kind = ShapeKind::Polygon;
    else {
        error = "unknown shape \"" + name + "\"";
        return false;
    }
    return true;
}

// A number member within [lo, hi]; a missing member leaves `value` as it is.
bool ReadNumber(const json& d, const char* key, float lo, float hi, float& value,
                std::string& error) {
    const auto it = d.find(key);
    if (it == d.end()) return true;
    float v = 0;
    if (!JsonToFloat(*it, v) || v < lo || v > hi) {
        error = std::string("\"") + key + "\" must be a number from " + json(lo).dump() + " to " +
                json(hi).dump();
        return false;
    }
    value = v;
    return true;
}

bool ReadColor(const json& d, const char* key, Color& value, std::string& error) {
    const auto it = d.find(key);
    if (it == d.end()) return true;
    const std::optional<Color> color = ColorFormat::FromJson(*it);
    if (!color) {
        error =
            std::string("\"") + key + "\" is not a colour ([r, g, b, a] in 0..1 or \"#RRGGBBAA\")";
        return false;
    }
    value = *color;
    return true;
}

// "outline": {"width", "color"} or "glow": {"radius", "color"}.
bool ReadLayer(const json& d, const char* key, const char* sizeKey, float maxSize, float& size,
               Color& color, std::string& error) {
    const auto it = d.find(key);
    // A null layer counts as absent, so its size stays 0 and nothing is drawn for it.
    if (it == d.end() || it->is_null()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + key + "\" must be an object";
        return false;
    }
    // Both members are optional: an outline giving only a colour passes but keeps width 0, which
    // means no outline.
    return ReadNumber(*it, sizeKey, 0, maxSize, size, error) &&
           ReadColor(*it, "color", color, error);
}

bool ReadPoints(const json& d, std::vector<Vector2>& points, std::string& error) {
    const auto it = d.find("points");
    if (it == d.end() || !it->is_array() || it->size() < 3) {
        error = "a polygon needs \"points\": at least 3 [x, y] pairs";
        return false;
    }
    for (const json& p : *it) {
        Vector2 v{};
        // The size check must come before p[0] and p[1] are read, as indexing past the end of a
        // const JSON array is undefined.
        const bool pair =
            p.is_array() && p.size() == 2 && JsonToFloat(p[0], v.x) && JsonToFloat(p[1], v.y);
        // The limits themselves are allowed: [0.5, -0.5] passes, while [0.6, 0] rejects the whole
        // polygon.
        if (!pair || std::fabs(v.x) > 0.5f || std::fabs(v.y) > 0.5f) {
            error = "polygon point " + p.dump() + " is not an [x, y] pair inside -0.5..0.5";
            return false;
        }
        points.push_back(v);
    }
    return true;
}
}  // namespace

std::optional<VectorShape> VectorShape::FromJson(const json& d, std::string& error) {
    if (!d.is_object()) {
        error = "a sprite description must be a JSON object";
        return std::nullopt;
    }
    VectorShape shape;
    if (!ReadKind(d, shape.kind, error)) return std::nullopt;
    // Set ahead of ReadNumber, so a given cornerRadius replaces 0.2 and a missing one keeps it.
    if (shape.kind == ShapeKind::RoundedBox) shape.cornerRadius = 0.2f;
    // The chain stops at the first failure, so the error names that one only. Points are required
    // of polygons and ignored for other kinds.
    const bool ok =
        ReadNumber(d, "cornerRadius", 0, 0.5f, shape.cornerRadius, error) &&
        ReadColor(d, "fill", shape.fill, error) &&
        ReadLayer(d, "outline", "width", 0.5f, shape.outlineWidth, shape.outlineColor, error) &&
        ReadLayer(d, "glow", "radius", 2.0f, shape.glowRadius, shape.glowColor, error) &&
        (shape.kind != ShapeKind::Polygon || ReadPoints(d, shape.points, error));
    if (!ok) return std::nullopt;
    // The radius was range-checked for every kind, then dropped here: a circle with 0.3 loads with
    // 0, but one with 0.7 has already been refused.
    if (shape.kind != ShapeKind::RoundedBox) shape.cornerRadius = 0;
    return shape;
}

VectorShape VectorShape::Placeholder() {
    VectorShape shape;
    shape.kind = ShapeKind::Box;
    shape.fill = Color{1, 0, 1, 1};
    return shape;
}

}  // namespace upshot
