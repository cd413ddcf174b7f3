/*
 * Checks how JSON becomes a VectorShape and how colours are read from hex strings and arrays,
 * without drawing anything. VectorShape::FromJson returns an empty optional for a bad description
 * and puts the reason in the error string passed to it. ColorFormat reports a bad colour through
 * an empty result alone.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/render/ColorFormat.h"
#include "platform/render/VectorShape.h"

namespace upshot {
namespace {
using nlohmann::json;

TEST(SpriteDescription, ReadsEveryPart) {
    const json d = json::parse(R"({"shape": "roundedBox", "cornerRadius": 0.3, "fill": "#FF800080",
        "outline": {"width": 0.06, "color": [1, 1, 1]}, "glow": {"radius": 0.3, "color": [1, 0.8, 0.2, 0.6]}})");
    std::string error;
    const std::optional<VectorShape> shape = VectorShape::FromJson(d, error);
    ASSERT_TRUE(shape.has_value()) << error;
    EXPECT_EQ(shape->kind, ShapeKind::RoundedBox);
    EXPECT_FLOAT_EQ(shape->cornerRadius, 0.3f);
    // The hex digits are red, green, blue, alpha: 80 is 128 of 255, here for both green and alpha.
    EXPECT_NEAR(shape->fill.g, 128 / 255.0f, 1e-6f);
    EXPECT_NEAR(shape->fill.a, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(shape->outlineWidth, 0.06f);
    // The outline colour has three numbers, so its alpha becomes 1.
    EXPECT_EQ(shape->outlineColor, Color(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(shape->glowRadius, 0.3f);
    EXPECT_FLOAT_EQ(shape->glowColor.a, 0.6f);
}

TEST(SpriteDescription, DefaultsAreAPlainWhiteShape) {
    std::string error;
    const auto circle = VectorShape::FromJson(json{{"shape", "circle"}}, error);
    ASSERT_TRUE(circle.has_value());
    EXPECT_EQ(circle->fill, Color::White());
    EXPECT_EQ(circle->outlineWidth, 0);
    EXPECT_EQ(circle->glowRadius, 0);
    const auto rounded = VectorShape::FromJson(json{{"shape", "roundedBox"}}, error);
    EXPECT_FLOAT_EQ(rounded->cornerRadius, 0.2f);
}

TEST(SpriteDescription, RejectsBrokenDescriptionsWithAReason) {
    // All of these are valid JSON, so parse does not throw and the refusal comes from FromJson.
    // They cover a wrong type at the top, a missing or unknown shape, bad colours, numbers out of
    // range or of the wrong type, and polygons with too few points, a point past the square's edge
    // at 0.5, or something that is not a point.
    const char* broken[] = {
        R"([1, 2])",
        R"({})",
        R"({"shape": "star"})",
        R"({"shape": "circle", "fill": [1, 0]})",
        R"({"shape": "circle", "fill": "red"})",
        R"({"shape": "circle", "fill": "#12345"})",
        R"({"shape": "circle", "outline": 0.1})",
        R"({"shape": "circle", "outline": {"width": -1}})",
        R"({"shape": "circle", "glow": {"radius": 9}})",
        R"({"shape": "roundedBox", "cornerRadius": "big"})",
        R"({"shape": "polygon"})",
        R"({"shape": "polygon", "points": [[0, 0], [1, 0]]})",
        R"({"shape": "polygon", "points": [[0, 0], [0.5, 0], [0.9, 0.5]]})",
        R"({"shape": "polygon", "points": [[0, 0], [0.5, 0], "up"]})",
    };
    for (const char* text : broken) {
        // A fresh string for each text, so a reason left by the one before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(VectorShape::FromJson(json::parse(text), error).has_value()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(ColorFormat, ReadsHexAndArrays) {
    EXPECT_EQ(ColorFormat::FromHex("#FF0000"), Color(1, 0, 0, 1));
    // Lower-case digits count too, and the last pair, 00, gives alpha 0.
    EXPECT_EQ(ColorFormat::FromHex("#00ff0000"), Color(0, 1, 0, 0));
    EXPECT_EQ(ColorFormat::FromJson(json::parse("[0, 0.5, 1]")), Color(0, 0.5f, 1, 1));
    EXPECT_EQ(ColorFormat::FromJson(json::parse("[2, -1, 0, 1]")), Color(1, 0, 0, 1))
        << "clamped to 0..1";
    // In order: no hash sign, four digits, a letter that is not hex, seven digits, and nothing at
    // all.
    for (const char* bad : {"FF0000", "#FF00", "#GG0000", "#FF0000F", ""})
        EXPECT_FALSE(ColorFormat::FromHex(bad)) << bad;
    EXPECT_FALSE(ColorFormat::FromJson(json::parse(R"([1, "a", 0])")));
}

}  // namespace
}  // namespace upshot
