/*
 * Turns a recording into lines of JSON and back: a header, one record for each entry, and an end
 * record with the frame count and final hash. Writing goes through EntryWriter, reading through
 * ReadEntry and ReadHeader, and the two sides must agree on field names and on the defaults left
 * out. Reading takes nothing on trust: types, ranges and order are checked, and the first problem
 * ends it with one line that says where and why. Load reads the whole file, while LoadHeader stops
 * after the first line.
 */
#include "app/RunRecording.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/base/Calendar.h"
#include "platform/base/LineReader.h"
#include "platform/base/Storage.h"
#include "platform/locale/Language.h"
#include "platform/scene/WorldStateHash.h"

namespace upshot {
namespace {

using Json = nlohmann::json;

// The largest size, either way, of a number that ReadFloat accepts.
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMaxStep = 3600;  // a window frame can last long (a stall, a suspended process)
constexpr size_t kMaxChannelBytes = 32;
constexpr size_t kMaxTypedBytes = 1024;  // the text of one frame: a paste at the most
constexpr size_t kMaxPathBytes = 1024;

// Both directions use this table, so a source has one spelling for writing and reading. Changing a
// name here makes recordings that contain the old one unreadable.
constexpr std::pair<InputSource, const char*> kSourceNames[] = {
    {InputSource::Mouse, "mouse"},       {InputSource::Touch, "touch"},
    {InputSource::Keyboard, "keyboard"}, {InputSource::Gamepad, "gamepad"},
    {InputSource::Bot, "bot"},           {InputSource::Automation, "automation"}};
constexpr std::pair<RunRecording::PlayedBy, const char*> kPlayedNames[] = {
    {RunRecording::PlayedBy::Person, "person"},
    {RunRecording::PlayedBy::Bot, "bot"},
    {RunRecording::PlayedBy::Automation, "automation"}};

const char* SourceName(InputSource source) {
    for (auto [s, name] : kSourceNames)
        if (s == source) return name;
    // Reached only for a value that the table does not list.
    return "mouse";
}

/// An event's source: `usual` when the record names none; false when it names an unknown one.
bool ReadSource(const Json& j, InputSource usual, InputSource& out) {
    // Set before the lookup, so a record without a source gets the usual one for its kind,
    // matching what WriteSource leaves out.
    out = usual;
    auto it = j.find("by");
    if (it == j.end()) return true;
    for (auto [s, name] : kSourceNames)
        if (*it == name) {
            out = s;
            return true;
        }
    return false;
}

/// Writes the event's source unless it is the usual one for its kind.
void WriteSource(Json& j, InputSource by, InputSource usual) {
    if (by != usual) j["by"] = SourceName(by);
}

/// A screen size, in whole pixels.
Json Size(Vector2 v) { return Json::array({static_cast<int>(v.x), static_cast<int>(v.y)}); }

// The visitor that adds an entry's own fields to a record that already holds its frame number.
// std::visit needs an overload for each kind of entry, so a new kind does not compile until it has
// one here; ReadEntry needs its branch too, and the compiler does not point that out.
struct EntryWriter {
    Json& j;
    void operator()(const RunRecording::Step& s) { j["dt"] = s.dt; }
    void operator()(const RunRecording::Pointer& p) {
        j["pointer"] = Input::PointerActionName(p.action);
        j["x"] = p.at.x;
        j["y"] = p.at.y;
        WriteSource(j, p.by, InputSource::Mouse);
    }
    void operator()(const RunRecording::Key& k) {
        j["key"] = Input::KeyName(k.key);
        // A tap is written without an action, and ReadEntry takes a missing action as a tap.
        if (k.action != KeyAction::Tap) j["action"] = k.action == KeyAction::Down ? "down" : "up";
        WriteSource(j, k.by, InputSource::Keyboard);
    }
    void operator()(const RunRecording::Stick& s) {
        j["stick"] = Json::array({s.at.x, s.at.y});
        WriteSource(j, s.by, InputSource::Gamepad);
    }
    void operator()(const RunRecording::Text& t) {
        j["text"] = t.text;
        WriteSource(j, t.by, InputSource::Keyboard);
    }
    void operator()(const RunRecording::Message& m) {
        j["message"] = m.channel;
        j["text"] = m.text;
    }
    void operator()(const RunRecording::Click& c) {
        j["click"] = c.path;
        // Unlike the other events, a click names its source even when it is the usual one.
        j["by"] = SourceName(c.by);
    }
    void operator()(const RunRecording::Focus& f) { j["focus"] = f.focused; }
    void operator()(const RunRecording::Screen& s) { j["screen"] = Size(s.size); }
    void operator()(const RunRecording::Death& d) {
        j["death"] = d.number;
        j["hash"] = HashText(d.hash);
    }
};

// ---------------------------------------------------------------- reading

bool ReadFloat(const Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    // The value is checked as a double, before narrowing, so the float that comes out is finite
    // and within the limit.
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) return false;
    out = static_cast<float>(v);
    return true;
}

// Accepts exactly two JSON integers, each from 16 to 16384 with both ends included: [1080, 1920]
// passes, while [1080.5, 1920] and [8, 1920] do not.
bool ReadSize(const Json& j, Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer())
        return false;
    const int64_t w = j[0].get<int64_t>(), h = j[1].get<int64_t>();
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return false;
    out = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// Reads exactly 16 lower-case hexadecimal digits, highest first. Each one shifts the value by 4
// bits, so 16 of them fill the 64. A text of fourteen zeros and then "1f" gives 1, then 1 * 16 +
// 15 = 31. Capital letters are refused.
bool ReadHash(const Json& j, uint64_t& out) {
    if (!j.is_string() || j.get_ref<const std::string&>().size() != 16) return false;
    const std::string& text = j.get_ref<const std::string&>();
    out = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return false;
        out = out << 4 | static_cast<uint64_t>(digit);
    }
    return true;
}

// A frame number is a JSON integer from 0 to 2 to the power of 40. A missing field and a wrong one
// both give false, so callers with an optional field test for its presence first.
bool ReadFrame(const Json& j, const char* key, long& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return false;
    const int64_t v = it->get<int64_t>();
    if (v < 0 || v > (int64_t{1} << 40)) return false;
    out = static_cast<long>(v);
    return true;
}

/// One record after the header into `out`; an explanation when it is not one.
std::string ReadEntry(const Json& j, RunRecording::Entry& out) {
    if (!ReadFrame(j, "frame", out.frame)) return "no frame number";
    // The first key recognised decides the kind of record, so the order of these tests matters
    // where two kinds share a key.
    if (j.contains("dt")) {
        float dt = 0;
        // Zero is refused as well as a negative step.
        if (!ReadFloat(j, "dt", dt) || !(dt > 0 && dt <= kMaxStep))
            return "a time step outside (0, 3600] s";
        out.what = RunRecording::Step{dt};
    } else if (j.contains("pointer")) {
        const Json& a = j["pointer"];
        const auto action =
            a.is_string() ? Input::PointerActionFromName(a.get<std::string>()) : std::nullopt;
        if (!action) return "a pointer action that is not down, move, up or cancel";
        RunRecording::Pointer p{*action, {}};
        if (!ReadFloat(j, "x", p.at.x) || !ReadFloat(j, "y", p.at.y))
            return "a pointer event without its x and y";
        if (!ReadSource(j, InputSource::Mouse, p.by)) return "an event from an unknown source";
        out.what = p;
    } else if (j.contains("key")) {
        // A key that is not a string ends up as None, the same as an unknown name, and both are
        // refused below.
        const KeyCode key =
            j["key"].is_string() ? Input::KeyFromName(j["key"].get<std::string>()) : KeyCode::None;
        if (key == KeyCode::None) return "an unknown key";
        KeyAction action = KeyAction::Tap;
        if (j.contains("action")) {
            if (j["action"] == "down")
                action = KeyAction::Down;
            else if (j["action"] == "up")
                action = KeyAction::Up;
            else
                return "a key action that is not down or up";
        }
        RunRecording::Key k{key, action};
        if (!ReadSource(j, InputSource::Keyboard, k.by)) return "an event from an unknown source";
        out.what = k;
    } else if (j.contains("stick")) {
        const Json& a = j["stick"];
        // Each axis is checked by itself, so a corner such as [1, 1] is valid although it is
        // longer than 1.
        if (!a.is_array() || a.size() != 2 || !a[0].is_number() || !a[1].is_number() ||
            !(std::abs(a[0].get<double>()) <= 1) || !(std::abs(a[1].get<double>()) <= 1))
            return "a stick position outside -1..1";
        RunRecording::Stick s{{a[0].get<float>(), a[1].get<float>()}};
        if (!ReadSource(j, InputSource::Gamepad, s.by)) return "an event from an unknown source";
        out.what = s;
    } else if (j.contains("message")) {
        // Messages are tested before typed text because a message record has a "text" field too;
        // the other way round it would be read as typing.
        const Json& channel = j["message"];
        if (!channel.is_string() || channel.get_ref<const std::string&>().empty() ||
            channel.get_ref<const std::string&>().size() > kMaxChannelBytes)
            return "a message without its channel";
        // A message's text may be empty, unlike typed text, but it must be there. The limit counts
        // bytes, not characters: a Chinese character usually takes three in UTF-8.
        if (!j.contains("text") || !j["text"].is_string() ||
            j["text"].get_ref<const std::string&>().size() > Input::kMaxMessageBytes)
            return "a message whose text is missing or too long";
        out.what = RunRecording::Message{channel.get<std::string>(), j["text"].get<std::string>()};
    } else if (j.contains("text")) {
        if (!j["text"].is_string() || j["text"].get_ref<const std::string&>().empty() ||
            j["text"].get_ref<const std::string&>().size() > kMaxTypedBytes)
            return "typed text that is empty or too long";
        RunRecording::Text t{j["text"].get<std::string>()};
        if (!ReadSource(j, InputSource::Keyboard, t.by)) return "an event from an unknown source";
        out.what = t;
    } else if (j.contains("click")) {
        if (!j["click"].is_string() || j["click"].get_ref<const std::string&>().empty() ||
            j["click"].get_ref<const std::string&>().size() > kMaxPathBytes)
            return "a click without the path of its button";
        RunRecording::Click c{j["click"].get<std::string>()};
        if (!ReadSource(j, InputSource::Automation, c.by)) return "an event from an unknown source";
        out.what = c;
    } else if (j.contains("focus")) {
        if (!j["focus"].is_boolean()) return "a focus change that is not true or false";
        out.what = RunRecording::Focus{j["focus"].get<bool>()};
    } else if (j.contains("screen")) {
        Vector2 size;
        if (!ReadSize(j["screen"], size)) return "a screen size outside 16..16384 pixels";
        out.what = RunRecording::Screen{size};
    } else if (j.contains("death")) {
        RunRecording::Death d{0, 0};
        // Deaths count from 1, and the upper limit keeps the number within an int.
        if (!j["death"].is_number_integer() || j["death"].get<int64_t>() < 1 ||
            j["death"].get<int64_t>() > 1 << 30)
            return "a death without its number";
        d.number = j["death"].get<int>();
        if (!j.contains("hash") || !ReadHash(j["hash"], d.hash))
            return "a death without its state hash";
        out.what = d;
    } else {
        return "an unknown record";
    }
    return {};
}

// Returns the first problem found, or an empty string. Version, content, seed and screen are
// required. The other fields may be missing, which leaves the header's own default, but one that
// is present must be valid.
std::string ReadHeader(const Json& j, RunRecording::Header& h) {
    auto text = [&](const char* key, std::string& out) {
        if (!j.contains(key) || !j[key].is_string()) return false;
        out = j[key].get<std::string>();
        return true;
    };
    if (!text("version", h.version)) return "its header has no game version";
    if (!text("content", h.content)) return "its header has no content hash";
    // Only a whole number without a sign passes, so the full unsigned 64-bit range is available
    // and a negative or fractional seed is refused.
    if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return "its header has no seed";
    h.seed = j["seed"].get<uint64_t>();
    if (!j.contains("screen") || !ReadSize(j["screen"], h.screen))
        return "its header has no valid screen size";
    // Missing or null means the run began without that file and leaves the optional unset. That is
    // different from an empty text, which sets it: ReplayRun writes a file in the second case and
    // none in the first.
    for (auto [key, file] : {std::pair{"save", &h.save}, std::pair{"settings", &h.settings}}) {
        if (!j.contains(key) || j[key].is_null()) continue;
        if (!j[key].is_string()) return std::string("its header's ") + key + " is not a text";
        *file = j[key].get<std::string>();
    }
    if (j.contains("runStart") && !ReadFrame(j, "runStart", h.runStart))
        return "its header's run start is not a frame";
    if (j.contains("score")) {
        const Json& score = j["score"];
        // Compared as an unsigned 64-bit number before the cast, so a score too large for an int
        // is refused, not wrapped.
        if (!score.is_number_unsigned() || score.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
            return "its header's score is not a whole number from 0 to 2147483647";
        h.score = static_cast<int>(score.get<uint64_t>());
    }
    if (auto it = j.find("day"); it != j.end()) {
        if (!it->is_string() || !Calendar::IsDate(it->get<std::string>()))
            return "its header's day is not a date";
        h.day = it->get<std::string>();
    }
    if (auto it = j.find("quit"); it != j.end()) {
        if (!it->is_boolean()) return "its header's quit is not true or false";
        h.quitOffered = it->get<bool>();
    }
    if (auto it = j.find("language"); it != j.end()) {
        if (!it->is_string() || !Languages::FromCode(it->get<std::string>()))
            return "its header's language is not zh or en";
        h.language = it->get<std::string>();
    }
    // An unknown name is refused instead of falling back to the default, so a recording cannot
    // pass as a person's through a misspelt claim.
    if (auto it = j.find("played"); it != j.end()) {
        bool known = false;
        for (auto [by, name] : kPlayedNames)
            if (*it == name) h.played = by, known = true;
        if (!known)
            return "its header says it was played by someone other than a person, the bot or "
                   "automation";
    }
    return {};
}

/// The first line of a recording, as a header; "" or why it is not one.
std::string ReadHeaderLine(const std::string& line, RunRecording::Header& header) {
    // With exceptions turned off, text that is not JSON gives a discarded value. That is not an
    // object, so the next test catches it together with other foreign files.
    const Json j = Json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("upshot") || j["upshot"] != "replay")
        return "is not an Upshot replay (its first line is not a replay header)";
    // The format must match exactly; an older number is refused just as a newer one is.
    if (!j.contains("format") || j["format"] != RunRecording::kFormat)
        return fmt::format("line 1: a replay format other than {}, the one this game reads",
                           RunRecording::kFormat);
    if (std::string why = ReadHeader(j, header); !why.empty()) return "line 1: " + why;
    return {};
}

/// `file` opened for reading if it is a regular file no larger than a recording can be; else
/// nothing, and one line in `error`.
bool OpenRecording(const std::string& file, std::ifstream& in, std::string& error) {
    // The kind of file is settled before it is opened, since opening or reading something like a
    // named pipe could wait without end. The size is asked for last, because it has a meaning only
    // for a regular file.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status))
        error = file + " is a folder, not a replay";
    else if (ec || !std::filesystem::exists(status))
        error = "cannot open the replay " + file + " (no such file)";
    else if (!std::filesystem::is_regular_file(status))
        error = file + " is not a regular file, not a replay";
    else if (std::filesystem::file_size(file, ec) > RunRecording::kMaxFileBytes && !ec)
        error = fmt::format("{} is larger than any replay this game writes (more than {} MB)", file,
                            RunRecording::kMaxFileBytes >> 20);
    // The error text doubles as the failure flag, so callers must pass it in empty: text left over
    // from an earlier call would count as a failure here.
    if (!error.empty()) return false;
    in.open(file, std::ios::binary);
    if (!in) error = "cannot open the replay " + file;
    return static_cast<bool>(in);
}

}  // namespace

std::string RunRecording::ToJsonLines() const {
    std::string out;
    Json head = {{"upshot", "replay"},         {"format", kFormat},
                 {"version", header.version},  {"content", header.content},
                 {"seed", header.seed},        {"screen", Size(header.screen)},
                 {"runStart", header.runStart}};
    // Optional fields are left out when unset, except save and settings, which are written as
    // null. ReadHeader treats both forms alike.
    if (header.score) head["score"] = *header.score;
    head["save"] = header.save ? Json(*header.save) : Json(nullptr);
    head["settings"] = header.settings ? Json(*header.settings) : Json(nullptr);
    head["played"] = PlayedByName(header.played);
    if (!header.day.empty()) head["day"] = header.day;
    if (header.quitOffered) head["quit"] = *header.quitOffered;
    if (!header.language.empty()) head["language"] = header.language;
    out += head.dump() + "\n";
    for (const Entry& e : entries) {
        Json j = {{"frame", e.frame}};
        std::visit(EntryWriter{j}, e.what);
        out += j.dump() + "\n";
    }
    // The end record is what tells a whole recording from one that was cut off; Parse refuses a
    // file without it.
    out += Json{{"end", frames}, {"hash", HashText(finalHash)}}.dump() + "\n";
    return out;
}

// Reads line by line: the header, then entries in frame order, then one end record. The result is
// given only when the whole stream has passed, so callers do not see half a recording.
std::optional<RunRecording> RunRecording::Parse(std::istream& in, const std::string& name,
                                                std::string& error) {
    RunRecording r;
    std::string line;
    long lineNumber = 0;
    bool ended = false;
    // Returns std::nullopt itself, so a caller can set the error and leave the function in one
    // statement.
    auto fail = [&](const std::string& what) {
        error = fmt::format("{} line {}: {}", name, lineNumber, what);
        return std::nullopt;
    };
    // The length limit applies while a line is being read, so a huge line is refused without being
    // taken in whole.
    for (LineRead read; (read = ReadBoundedLine(in, line, kMaxLineBytes)) != LineRead::End;) {
        ++lineNumber;
        if (read == LineRead::TooLong) return fail("a line longer than a replay ever writes");
        if (lineNumber == 1) {
            if (std::string why = ReadHeaderLine(line, r.header); !why.empty()) {
                error = name + " " + why;
                return std::nullopt;
            }
            continue;
        }
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            if (in.eof())
                break;  // a last line without its newline: the file was cut off while written
            return fail("not a JSON record (the file is garbled)");
        }
        if (ended) return fail("a record after the end record");
        if (j.contains("end")) {
            if (!ReadFrame(j, "end", r.frames) || !j.contains("hash") ||
                !ReadHash(j["hash"], r.finalHash))
                return fail("an end record without its frame count and state hash");
            // Frames count from 0, so the last record must lie below the frame count: with 600
            // frames, a record at frame 599 is fine and one at frame 600 is refused.
            if (!r.entries.empty() && r.entries.back().frame >= r.frames)
                return fail("the end comes before the last record");
            ended = true;
            continue;
        }
        // The step is only a placeholder to construct the entry with; ReadEntry replaces it
        // whenever it succeeds.
        Entry e{0, Step{0}};
        if (std::string why = ReadEntry(j, e); !why.empty()) return fail(why);
        // ReplayRun starts with a time step of 0, so without this record its first frames would
        // run with no time passing.
        if (r.entries.empty() && !(e.frame == 0 && std::holds_alternative<Step>(e.what)))
            return fail("the first record is not frame 0's time step");
        // Equal frame numbers are fine, as one frame can have many events. Going backwards is not:
        // the replay walks the list once, and an entry out of order would be handed over late.
        if (!r.entries.empty() && e.frame < r.entries.back().frame)
            return fail(fmt::format("frame {} after frame {}", e.frame, r.entries.back().frame));
        r.entries.push_back(e);
    }
    if (lineNumber == 0) {
        error = name + " is empty: not a replay";
        return std::nullopt;
    }
    // Both a cut-off last line and a file that simply stops between two lines end up here.
    if (!ended) {
        error = fmt::format("{} is cut short: it stops after line {} without its end record", name,
                            lineNumber);
        return std::nullopt;
    }
    // Only a header followed directly by an end record gets this far without entries.
    if (r.entries.empty()) {
        error = name + " holds no frames";
        return std::nullopt;
    }
    // A run start past the end falls back to frame 0, and the recording stays playable.
    if (r.header.runStart > r.frames) r.header.runStart = 0;
    return r;
}

std::optional<RunRecording> RunRecording::Load(const std::string& file, std::string& error) {
    std::ifstream in;
    if (!OpenRecording(file, in, error)) return std::nullopt;
    return Parse(in, file, error);
}

// Only the first line is read, so this is cheap for long recordings, but it says nothing about the
// rest: a file cut short still gives its header here, while Load refuses it.
std::optional<RunRecording::Header> RunRecording::LoadHeader(const std::string& file,
                                                             std::string& error) {
    std::ifstream in;
    if (!OpenRecording(file, in, error)) return std::nullopt;
    std::string line;
    const LineRead read = ReadBoundedLine(in, line, kMaxLineBytes);
    if (read == LineRead::End)
        error = file + " is empty: not a replay";
    else if (read == LineRead::TooLong)
        error = file + " line 1: a line longer than a replay ever writes";
    Header header;
    // The header is parsed only if the line itself was read well; otherwise the earlier error
    // stands.
    if (std::string why = error.empty() ? ReadHeaderLine(line, header) : ""; !why.empty())
        error = file + " " + why;
    if (!error.empty()) return std::nullopt;
    return header;
}

bool RunRecording::Save(const std::string& file, std::string& error) const {
    return Storage::WriteAllText(file, ToJsonLines(), error);
}

const char* RunRecording::PlayedByName(PlayedBy by) {
    for (auto [b, name] : kPlayedNames)
        if (b == by) return name;
    return "person";
}

// The bot and automation have ranks of their own; every other source, such as touch or a gamepad,
// counts as a person.
RunRecording::PlayedBy RunRecording::PlayedByOf(InputSource source) {
    return source == InputSource::Automation ? PlayedBy::Automation
           : source == InputSource::Bot      ? PlayedBy::Bot
                                             : PlayedBy::Person;
}

// Gives the highest rank among the inputs, not the most frequent: 500 touches and one bot press
// make the bot. RunRecorder raises the header's claim with it, and ReplayRun tests that claim
// against it.
RunRecording::PlayedBy RunRecording::inputsPlayedBy() const {
    PlayedBy most = PlayedBy::Person;  // the order of the enumeration: person < bot < automation
    for (const Entry& e : entries) {
        // Entries that carry no source, such as time steps, messages and deaths, keep this value.
        // It counts as a person, the lowest rank, so they cannot change the result.
        InputSource source = InputSource::Mouse;
        if (const auto* p = std::get_if<Pointer>(&e.what))
            source = p->by;
        else if (const auto* k = std::get_if<Key>(&e.what))
            source = k->by;
        else if (const auto* stick = std::get_if<Stick>(&e.what))
            source = stick->by;
        else if (const auto* t = std::get_if<Text>(&e.what))
            source = t->by;
        else if (const auto* c = std::get_if<Click>(&e.what))
            source = c->by;
        most = std::max(most, PlayedByOf(source));
    }
    return most;
}

// Copies the death entries in recorded order, which ReplayRun relies on when it matches them by
// position with the deaths it sees.
std::vector<RunRecording::Entry> RunRecording::deaths() const {
    std::vector<Entry> out;
    for (const Entry& e : entries)
        if (std::holds_alternative<Death>(e.what)) out.push_back(e);
    return out;
}

}  // namespace upshot
