#pragma once
// A sprite as a component field: a content name ("Ball" → content/Sprites/Ball.json or .png) or a
// shape described inline in the template. It is loaded on first draw from the render system's
// sprite library, so game logic and tests without a screen never load pictures.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Sprite.h"
#include "platform/scene/FieldCodec.h"

namespace upshot {

struct SpriteAsset {
    std::string name;                      ///< content name, or empty
    nlohmann::json description;            ///< inline description (an object), or null
    mutable SpritePtr loaded;              ///< filled by the render system on first use
    mutable std::uint64_t loadedFrom = 0;  ///< which sprite library `loaded` came from (0: none)

    bool empty() const { return name.empty() && description.is_null(); }
    bool operator==(const SpriteAsset& o) const {
        return name == o.name && description == o.description;
    }
};

template <>
struct FieldCodec<SpriteAsset> {
    /// "Name", {inline description}, or null for none.
    static bool Read(const Json& j, SpriteAsset& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = {};
            return true;
        }
        if (j.is_string()) {
            out = {j.get<std::string>(), nullptr, nullptr, 0};
            return true;
        }
        if (j.is_object()) {
            out = {"", j, nullptr, 0};
            return true;
        }
        ctx.Error("a sprite is a name, an inline description or null, got " + j.dump());
        return false;
    }
    static Json Write(const SpriteAsset& s) {
        return s.name.empty() ? s.description : Json(s.name);
    }
};

}  // namespace upshot
