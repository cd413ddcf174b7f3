#pragma once
// A loaded sprite: either a vector shape (drawn at the size it appears on screen) or a picture
// from a PNG file. Sprites come from SpriteLibrary and are shared, read-only, by everything that
// shows them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/OpacityMap.h"
#include "platform/render/Texture.h"
#include "platform/render/VectorShape.h"

namespace upshot {

struct Sprite {
    std::string name;  ///< content name ("Ball"), or "(inline)" for a template's own shape
    std::optional<VectorShape> shape;  ///< set for vector sprites and the placeholder
    TexturePtr picture;                ///< set for PNG sprites
    bool placeholder = false;          ///< the magenta stand-in for a missing or broken sprite
    std::uint64_t id = 0;              ///< unique within its library
};

using SpritePtr = std::shared_ptr<const Sprite>;

/// What to put on screen for a sprite at one size: the texture and how much larger than the
/// sprite's size to draw it (room for a vector sprite's glow), on the same centre.
struct SpriteFrame {
    TexturePtr texture;  ///< null when there is nothing to draw
    Vector2 drawScale{1, 1};
    bool ownSize = false;  ///< made for this very size: draw it at its own pixel size, unstretched
    std::shared_ptr<const OpacityMap> opacity;  ///< of a picture of its own size, else null
};

}  // namespace upshot
