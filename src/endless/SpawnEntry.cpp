/*
 * Reads and writes one line of the spawn table as JSON and maps group names to SpawnGroup values.
 * Read checks the shape, the group, the weight and the template in that order, and the first
 * failure ends it.
 */
#include "endless/SpawnEntry.h"

#include <array>
#include <utility>

namespace upshot {

namespace {
// Both directions of the name mapping walk this table, so a new group needs a row here and a
// larger array size.
constexpr std::array<std::pair<SpawnGroup, const char*>, 4> kGroupNames{{
    {SpawnGroup::Obstacle, "obstacle"},
    {SpawnGroup::Prop, "prop"},
    {SpawnGroup::Boss, "boss"},
    {SpawnGroup::Rain, "rain"},
}};
}  // namespace

std::string SpawnEntry::Name() const {
    return prefab ? prefab->gameObject()->name : std::string("(missing)");
}

const char* SpawnGroupName(SpawnGroup group) {
    for (const auto& [value, name] : kGroupNames)
        if (value == group) return name;
    return "?";
}

bool ParseSpawnGroup(const std::string& name, SpawnGroup& out) {
    for (const auto& [value, known] : kGroupNames)
        if (name == known) {
            out = value;
            return true;
        }
    return false;
}

bool FieldCodec<SpawnEntry>::Read(const Json& j, SpawnEntry& out, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("template") || !j["template"].is_string() ||
        !j.contains("group") || !j["group"].is_string()) {
        ctx.Error(
            "a spawn entry is {\"template\": \"Res/...\", \"group\": \"obstacle\", \"weight\": 1}, "
            "got " +
            j.dump());
        return false;
    }
    // Filled in locally and moved to out at the very end, so a failed read leaves the caller's
    // entry untouched.
    SpawnEntry entry;
    const std::string group = j["group"].get<std::string>();
    if (!ParseSpawnGroup(group, entry.group)) {
        ctx.Error("the spawn group \"" + group + "\" is none of obstacle, prop, boss, rain");
        return false;
    }
    // The weight may be left out and then stays at its default of 1.
    if (j.contains("weight") && !FieldCodec<int>::Read(j["weight"], entry.weight, ctx))
        return false;
    if (entry.weight < 1) {
        ctx.Error("a spawn entry's weight is 1 or more, got " + std::to_string(entry.weight));
        return false;
    }
    // Rebuilt as an object reference that names the component, so the Ref codec can resolve the
    // template to its EndlessObstacle.
    const Json reference{{"template", j["template"]}, {"component", "EndlessObstacle"}};
    if (!FieldCodec<Ref<EndlessObstacle>>::Read(reference, entry.prefab, ctx)) return false;
    out = std::move(entry);
    return true;
}

Json FieldCodec<SpawnEntry>::Write(const SpawnEntry& entry) {
    return {{"template", WriteObjectReference(entry.prefab.get())},
            {"group", SpawnGroupName(entry.group)},
            {"weight", entry.weight}};
}

}  // namespace upshot
