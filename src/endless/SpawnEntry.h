#pragma once
// SpawnEntry: one line of the endless spawner's table in the scene's content: which template, the
// group it is drawn for and its weight among that group.
//
//   {"template": "Res/Endless/DriftingBlock", "group": "obstacle", "weight": 1}
//
// Groups: "obstacle" (the batches above the ball), "prop" (the extra props beside them), "boss"
// (each boss) and "rain" (the attractor rain while a boss is out). The weight is a whole number,
// 1 or more: an entry of weight 2 comes out twice as often as one of weight 1 in its group.
#include <string>

#include "endless_pieces/EndlessObstacle.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace upshot {

enum class SpawnGroup { Obstacle, Prop, Boss, Rain };

struct SpawnEntry {
    Ref<EndlessObstacle> prefab;  ///< the template the entry's pool copies
    SpawnGroup group = SpawnGroup::Obstacle;
    int weight = 1;  ///< share of its group's draws

    /// The template's name ("DriftingBlock"), or "(missing)".
    std::string Name() const;
};

/// The content name of a group ("obstacle"), and back; false for a name that is none.
const char* SpawnGroupName(SpawnGroup group);
bool ParseSpawnGroup(const std::string& name, SpawnGroup& out);

template <>
struct FieldCodec<SpawnEntry> {
    static bool Read(const Json& j, SpawnEntry& out, ReadContext& ctx);
    static Json Write(const SpawnEntry& entry);
};

}  // namespace upshot
