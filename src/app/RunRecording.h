#pragma once
// A recorded run: what the game needs to play it again exactly. The header says which game and
// content made it, the seed, the screen and the save and settings files it started from; then,
// frame by frame, the frame's time step (a window's frames vary), the pointer, key, gamepad and
// stick events and focus and screen changes that reached the game before that frame, and the hash
// of the world's state after each death; an end record closes it with the number of frames and the
// final state hash.
//
// On disk it is JSON lines, one record a line:
//   {"upshot":"replay","format":1,"version":"0.1","content":"<hash>","seed":7,"screen":[1080,1920],
//    "save":"{\"playerPoint\":40}","settings":null,"runStart":0,"score":120,"played":"person",
//    "day":"2027-01-04","quit":true,"language":"zh"}
//   {"frame":0,"dt":0.0069444445}
//   {"frame":12,"pointer":"down","x":540.0,"y":700.0}    (also "move", "up" and "cancel")
//   {"frame":14,"pointer":"move","x":541.0,"y":650.0,"by":"touch"}
//   {"frame":30,"key":"Escape"}   (a tap; a held key: "action":"down", then "action":"up")
//   {"frame":33,"stick":[0.5,-0.25]}   {"frame":31,"focus":false} {"frame":40,"screen":[1080,2400]}
//   {"frame":50,"text":"Mei"}     (typed text)
//   {"frame":52,"message":"board","text":"{...}"}   (a board's answer, as the game was handed it)
//   {"frame":60,"click":"Game/Canvas/StartWnd/BG/Buttons/Start","by":"automation"}
//   {"frame":912,"death":1,"hash":"<16 hex digits>"}
//   {"end":1500,"hash":"<16 hex digits>"}
// "runStart" is the frame from which the interesting part plays (the best run of a session), and
// "score" that run's score (the best run only).
// "day" is the session's UTC date, which the daily run takes its course from.
// "quit" says whether the game showed its quit buttons (a page shows none): the replay shows the
// same. "language" is the system's language then ("zh" or "en"), which the settings panel shows
// when the player chose none: the replay speaks it too. "played" says who played: "person", "bot"
// (--autoplay) or "automation" (requests mixed in). "by" names an event's source where it is not
// the usual one (a pointer's is "mouse", a key's "keyboard"): "touch", "gamepad", "bot" or
// "automation". A recording that claims a person but holds events of the bot or of automation is
// refused by the replay.
//
// Reading is bounded: a file past kMaxFileBytes, or a line past kMaxLineBytes, is refused before
// it is read whole.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/Input.h"

namespace upshot {

struct RunRecording {
    static constexpr int kFormat = 1;
    /// The longest line: the header, with the save and settings texts (each at most 64 KB, and
    /// JSON escapes at most six bytes for one), is the longest one a recording holds.
    static constexpr size_t kMaxLineBytes = 1 << 20;
    /// The largest file: about three hours of play in a window at 144 frames a second, with a
    /// time step and a pointer move in every frame.
    static constexpr uintmax_t kMaxFileBytes = uintmax_t{128} << 20;

    enum class PlayedBy { Person, Bot, Automation };
    static const char* PlayedByName(PlayedBy by);
    /// Who plays through events of that source.
    static PlayedBy PlayedByOf(InputSource source);

    struct Header {
        std::string version;  ///< the game's version
        std::string content;  ///< hash of the content folder
        uint64_t seed = 0;
        Vector2 screen{1080, 1920};  ///< the output's logical size (the play area lies inside it)
        std::optional<std::string>
            save;  ///< the save file's text when the run began, if there was one
        std::optional<std::string>
            settings;  ///< the settings file's text then (the frame rate is one)
        long runStart = 0;
        std::optional<int> score;  ///< the score of the run from runStart, when it is a best run
        PlayedBy played = PlayedBy::Person;  ///< who the recording says played
        std::string
            day;  ///< the session's UTC date (a daily run's course); empty in older recordings
        std::optional<bool>
            quitOffered;  ///< the game showed its quit buttons; unknown in older recordings
        std::string
            language;  ///< the system's language then, "zh" or "en"; empty in older recordings
    };
    struct Step {
        float dt;
    };
    struct Pointer {
        PointerAction action;
        Vector2 at;
        InputSource by = InputSource::Mouse;
    };
    struct Key {
        KeyCode key;
        KeyAction action = KeyAction::Tap;
        InputSource by = InputSource::Keyboard;
    };
    struct Stick {
        Vector2 at;
        InputSource by = InputSource::Gamepad;
    };
    struct Text {
        std::string text;
        InputSource by = InputSource::Keyboard;
    };
    /// Data from outside that the game shows (Input::QueueMessage).
    struct Message {
        std::string channel;
        std::string text;
    };
    /// A button pressed by automation's click request, by its path, between two frames.
    struct Click {
        std::string path;
        InputSource by = InputSource::Automation;
    };
    struct Focus {
        bool focused;
    };
    struct Screen {
        Vector2 size;
    };
    struct Death {
        int number;
        uint64_t hash;
    };
    struct Entry {
        long frame;
        std::variant<Step, Pointer, Key, Stick, Text, Message, Click, Focus, Screen, Death> what;
    };

    Header header;
    std::vector<Entry> entries;  ///< in frame order; the first is frame 0's step
    long frames = 0;             ///< frames played
    uint64_t finalHash = 0;

    std::string ToJsonLines() const;
    /// Reads a whole recording; nullopt and one line in `error` (naming `name`) when the text is
    /// not a complete replay: empty, foreign, garbled or cut short.
    static std::optional<RunRecording> Parse(std::istream& in, const std::string& name,
                                             std::string& error);
    static std::optional<RunRecording> Load(const std::string& file, std::string& error);
    /// Only the header of the recording in `file`; nullopt and one line in `error`.
    static std::optional<Header> LoadHeader(const std::string& file, std::string& error);
    /// Writes the recording safely (Storage::WriteAllText); false with the reason in `error`.
    bool Save(const std::string& file, std::string& error) const;

    /// The death records, in order.
    std::vector<Entry> deaths() const;
    /// Who played, by the sources of the recorded events: automation when any came from it, else
    /// the bot when any came from it, else a person.
    PlayedBy inputsPlayedBy() const;
};

}  // namespace upshot
