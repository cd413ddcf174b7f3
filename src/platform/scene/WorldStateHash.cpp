/*
 * Boils a running world down to one 64-bit number. StateHasher walks the world twice in the same
 * order: its constructor numbers the objects, then Hash feeds the clock, the random generator and
 * the objects with their components' fields into one running Hasher. The numbering has to be
 * complete first, because a field may refer to an object that comes later in the walk. The result
 * depends on the order and width of what is fed, so adding, dropping or moving a value changes the
 * hash of an unchanged world.
 */
#include "platform/scene/WorldStateHash.h"

#include <cstring>
#include <unordered_map>

#include <fmt/format.h>

#include "platform/base/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/TypeInfo.h"
#include "platform/scene/World.h"

namespace upshot {
namespace {

/// FNV-1a over whatever is fed in.
class Hasher {
public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value_ ^= p[i];
            value_ *= 0x100000001b3ull;
        }
    }
    // Feeds the raw bytes of v, so the width of T counts, and values that compare equal but differ
    // in bits, such as 0.0 and -0.0, hash differently.
    template <typename T>
    void Value(T v) {
        Bytes(&v, sizeof v);
    }
    /// Counts and sizes as 64 bits whatever the build's own widths (a page's size_t and long are
    /// 32).
    void Count(uint64_t n) { Value(n); }
    void Text(const std::string& s) {
        // The length goes first to keep neighbouring texts apart: "ab" then "c" would otherwise
        // feed the same bytes as "a" then "bc".
        Count(s.size());
        Bytes(s.data(), s.size());
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

class StateHasher {
public:
    explicit StateHasher(const World& world) : world_(world) {
        // Every object's place in scene order, for the references.
        int index = 0;
        world.ForEachObject([&](GameObject* go) {
            places_[go->GetInstanceID()] = index++;
            return true;
        });
    }

    uint64_t Hash() {
        h_.Count(static_cast<uint64_t>(Time::frameCount()));
        h_.Value(Time::timeAsDouble());
        h_.Value(Time::timeScale());
        // Drawing from a copy leaves the game's own generator where it was, so taking a hash does
        // not change the run.
        std::mt19937_64 copy = Random::Engine();  // its next draws stand for its whole state
        for (int i = 0; i < 4; ++i) h_.Value(copy());
        world_.ForEachObject([&](GameObject* go) {
            Object(*go);
            return true;
        });
        return h_.value();
    }

private:
    void Object(const GameObject& go) {
        h_.Text(go.name);
        h_.Text(go.tag);
        h_.Value(go.activeSelf());
        for (const auto& component : go.components()) {
            const TypeInfo& type = component->GetType();
            h_.Text(type.name);
            h_.Value(component->enabled());
            type.ForEachField([&](const FieldInfo& field) {
                // A field without a write function cannot be turned into a value, so it adds
                // nothing, not even its name.
                if (!field.write) return;
                h_.Text(field.name);
                Value(field.write(*component));
            });
        }
    }

    void Value(const Json& j) {
        // The type tag keeps values of different kinds apart, such as false and the integer 0; a
        // null feeds nothing but its tag.
        h_.Value(static_cast<uint8_t>(j.type()));
        switch (j.type()) {
            case Json::value_t::boolean: h_.Value(j.get<bool>()); break;
            case Json::value_t::number_integer: h_.Value(j.get<int64_t>()); break;
            case Json::value_t::number_unsigned: h_.Value(j.get<uint64_t>()); break;
            case Json::value_t::number_float: h_.Value(j.get<double>()); break;
            case Json::value_t::string: h_.Text(j.get_ref<const std::string&>()); break;
            case Json::value_t::array:
                h_.Count(j.size());
                for (const Json& item : j) Value(item);
                break;
            // Members runs only when Reference returns false, and Reference does so before it has
            // fed anything.
            case Json::value_t::object: Reference(j) || Members(j); break;
            default: break;
        }
    }

    /// A written reference, {"id": N, "path": P}: hashed by the object's place in the world.
    bool Reference(const Json& j) {
        if (j.size() != 2 || !j.contains("id") || !j.contains("path") ||
            !j["id"].is_number_integer())
            return false;
        const auto place = places_.find(j["id"].get<int64_t>());
        // An id that is not in the world gives -1, which no real place equals since they count
        // from 0; the path below still tells two such references apart.
        h_.Value(place == places_.end() ? -1 : place->second);
        h_.Text(j["path"].is_string() ? j["path"].get<std::string>() : std::string());
        return true;
    }

    bool Members(const Json& j) {
        h_.Count(j.size());
        for (const auto& [key, value] : j.items()) {
            h_.Text(key);
            Value(value);
        }
        return true;
    }

    const World& world_;
    std::unordered_map<int64_t, int> places_;
    Hasher h_;
};

}  // namespace

uint64_t WorldStateHash(const World& world) { return StateHasher(world).Hash(); }

// Padded with zeros to a fixed width: 255 becomes 00000000000000ff.
std::string HashText(uint64_t hash) { return fmt::format("{:016x}", hash); }

}  // namespace upshot
