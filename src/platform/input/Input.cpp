/*
 * Collects input events from several sources and turns them into a state that holds for one frame.
 * The Queue calls only store events; BeginFrame, run before a frame's code asks anything, plays
 * them in order, sets the pressed and released flags and empties the queues. The questions then
 * read that one shared state, so a press queued in mid-frame shows up after the next BeginFrame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>

#include "platform/base/Screen.h"

namespace upshot {
namespace {
// Backspace must stay the last key: this count sizes the flag arrays, and a key placed after it
// would index past them. The names below must keep the order of KeyCode, whose value is their
// index.
constexpr size_t kKeyCount = static_cast<size_t>(KeyCode::Backspace) + 1;
constexpr const char* kKeyNames[kKeyCount] = {
    "None",  "A",        "B",      "C",       "D",       "E",        "F",        "G",     "H",
    "I",     "J",        "K",      "L",       "M",       "N",        "O",        "P",     "Q",
    "R",     "S",        "T",      "U",       "V",       "W",        "X",        "Y",     "Z",
    "Space", "Escape",   "Return", "Tab",     "Up",      "Down",     "Left",     "Right", "PadA",
    "PadB",  "PadStart", "PadUp",  "PadDown", "PadLeft", "PadRight", "Backspace"};

struct InputState {
    Vector2 pointer{0, 0};
    bool held = false;
    bool down = false;
    bool up = false;
    // keysDown and keysUp last a single frame; keysHeld stays set from a Down until its Up.
    std::array<bool, kKeyCount> keysDown{}, keysUp{}, keysHeld{};
    Vector2 stick{0, 0};
    std::vector<Input::PointerEvent> queuedPointer;
    std::vector<Input::KeyEvent> queuedKeys;
    std::vector<Input::StickEvent> queuedStick;
    std::vector<Input::PointerEvent> framePointer;
    std::vector<Input::TextEvent> queuedText;
    std::string frameText;
    bool textWanted = false;
    std::vector<Input::Message> queuedMessages, frameMessages;
    InputSource hands = InputSource::Mouse;
};

// A person's press, key or push of the stick says which hands play; the bot's and automation's
// events say nothing of them, and a let-go or a key coming up is the same hands still.
void NoteHands(InputState& s, InputSource source) {
    if (source == InputSource::Bot || source == InputSource::Automation) return;
    s.hands = source;
}
InputState& S() {
    static InputState state = [] {
        InputState s;
        s.queuedPointer.reserve(64);
        s.framePointer.reserve(64);
        s.queuedKeys.reserve(16);
        return s;
    }();
    return state;
}
}  // namespace

Vector3 Input::mousePosition() { return {S().pointer.x, S().pointer.y, 0}; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
bool Input::GetKeyDown(KeyCode key) { return S().keysDown[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().keysUp[static_cast<size_t>(key)]; }
// A Tap sets keysDown but not keysHeld, so both are asked: a tapped key counts as held for its one
// frame.
bool Input::GetKey(KeyCode key) {
    return S().keysHeld[static_cast<size_t>(key)] || S().keysDown[static_cast<size_t>(key)];
}
Vector2 Input::stick() { return S().stick; }
const std::string& Input::inputString() { return S().frameText; }
const std::vector<Input::Message>& Input::Messages() { return S().frameMessages; }
void Input::SetTextWanted(bool wanted) { S().textWanted = wanted; }
bool Input::textWanted() { return S().textWanted; }
bool Input::anyKeyDown() {
    const auto& k = S().keysDown;
    // Starts after index 0, which is KeyCode::None and no key.
    return std::any_of(k.begin() + 1, k.end(), [](bool d) { return d; });
}

Vector2 Input::screenSize() { return Screen::size(); }
void Input::SetScreenSize(Vector2 pixels) { Screen::SetOutputSize(pixels); }

void Input::QueuePointer(PointerAction action, Vector2 screenPixels, InputSource source) {
    S().queuedPointer.push_back({action, screenPixels, source});
}
void Input::QueueKey(KeyCode key, KeyAction action, InputSource source) {
    if (key != KeyCode::None) S().queuedKeys.push_back({key, action, source});
}
void Input::QueueStick(Vector2 position, InputSource source) {
    S().queuedStick.push_back(
        {{std::clamp(position.x, -1.0f, 1.0f), std::clamp(position.y, -1.0f, 1.0f)}, source});
}
void Input::QueueText(std::string utf8, InputSource source) {
    if (!utf8.empty()) S().queuedText.push_back({std::move(utf8), source});
}
void Input::QueueMessage(std::string channel, std::string text) {
    if (text.size() > kMaxMessageBytes)
        text.clear();  // never half a message: none, which reads as garbled
    S().queuedMessages.push_back({std::move(channel), std::move(text)});
}
// Drops what has not been played yet; held keys and the held button stay held, unlike after Reset.
void Input::ClearQueued() {
    S().queuedPointer.clear();
    S().queuedKeys.clear();
    S().queuedStick.clear();
    S().queuedText.clear();
    S().queuedMessages.clear();
}

KeyCode Input::KeyFromName(std::string_view name) {
    // A small letter is taken by its distance from 'a': "c" is A + 2, KeyCode::C, which needs the
    // letters to be consecutive. Other names must match the table exactly, so "space" gives None.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (name[0] - 'a'));
    for (size_t k = 1; k < kKeyCount; ++k)
        if (name == kKeyNames[k]) return static_cast<KeyCode>(k);
    return KeyCode::None;
}

const char* Input::KeyName(KeyCode key) { return kKeyNames[static_cast<size_t>(key)]; }

namespace {
// In the order of PointerAction, whose value is the index in both lookups.
constexpr std::array<const char*, 4> kPointerActionNames = {"down", "move", "up", "cancel"};
}

const char* Input::PointerActionName(PointerAction action) {
    return kPointerActionNames[static_cast<size_t>(action)];
}

std::optional<PointerAction> Input::PointerActionFromName(std::string_view name) {
    for (size_t i = 0; i < kPointerActionNames.size(); ++i)
        if (name == kPointerActionNames[i]) return static_cast<PointerAction>(i);
    return std::nullopt;
}

void Input::BeginFrame() {
    InputState& s = S();
    s.down = s.up = false;
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    // A Down and an Up in one frame leave both keysDown and keysUp set and keysHeld clear. A Down
    // for a key already held is dropped, so a repeating key does not count as new presses.
    for (const KeyEvent& e : s.queuedKeys) {
        const size_t k = static_cast<size_t>(e.key);
        if (e.action == KeyAction::Tap) {
            s.keysDown[k] = true;
            NoteHands(s, e.source);
        } else if (e.action == KeyAction::Down && !s.keysHeld[k]) {
            s.keysDown[k] = s.keysHeld[k] = true;
            NoteHands(s, e.source);
        } else if (e.action == KeyAction::Up && s.keysHeld[k]) {
            s.keysHeld[k] = false;
            s.keysUp[k] = true;
        }
    }
    s.queuedKeys.clear();
    // A push counts for the hands even if the stick is back by the end: (0.8, 0) then (0, 0)
    // leaves it at rest and still notes the source. With nothing queued the stick keeps its place.
    for (const StickEvent& e : s.queuedStick)
        if (e.at != Vector2{0, 0}) NoteHands(s, e.source);
    if (!s.queuedStick.empty()) s.stick = s.queuedStick.back().at;
    s.queuedStick.clear();
    s.framePointer.clear();
    for (const PointerEvent& e : s.queuedPointer) {
        // The position follows a Move too, though moves do not enter framePointer. A Down at (10,
        // 20) and an Up at (30, 40) in one frame set down and up, and leave held false and the
        // pointer at (30, 40).
        s.pointer = e.position;
        if (e.action == PointerAction::Down && !s.held) {
            s.held = s.down = true;
            NoteHands(s, e.source);
            s.framePointer.push_back(e);
        } else if (e.action == PointerAction::Up && s.held) {
            s.held = false;
            s.up = true;
            s.framePointer.push_back(e);
        } else if (e.action == PointerAction::Cancel && s.held) {
            // up is not set here, so a cancelled press is not taken for a release.
            s.held = false;
            s.framePointer.push_back(e);
        }
    }
    s.queuedPointer.clear();
    s.frameText.clear();
    for (const TextEvent& e : s.queuedText) s.frameText += e.text;
    s.queuedText.clear();
    // The swap hands over the new messages and reuses the old buffer; the clear must follow, as
    // the queue then holds last frame's.
    s.frameMessages.swap(s.queuedMessages);
    s.queuedMessages.clear();
}

// Lets go of held keys without setting keysUp, so no release is seen. The pointer's last position
// is the one thing kept.
void Input::Reset() {
    S().queuedPointer.clear();
    S().queuedKeys.clear();
    S().queuedStick.clear();
    S().framePointer.clear();
    S().queuedText.clear();
    S().frameText.clear();
    S().queuedMessages.clear();
    S().frameMessages.clear();
    S().textWanted = false;
    S().held = S().down = S().up = false;
    S().keysDown.fill(false);
    S().keysUp.fill(false);
    S().keysHeld.fill(false);
    S().stick = {0, 0};
    S().hands = InputSource::Mouse;
}

InputSource Input::hands() { return S().hands; }

// These return the live lists, not copies: BeginFrame changes them, and queueing while walking a
// queued list may invalidate the walk.
const std::vector<Input::PointerEvent>& Input::FramePointerEvents() { return S().framePointer; }
const std::vector<Input::PointerEvent>& Input::QueuedPointerEvents() { return S().queuedPointer; }
const std::vector<Input::KeyEvent>& Input::QueuedKeys() { return S().queuedKeys; }
const std::vector<Input::StickEvent>& Input::QueuedStick() { return S().queuedStick; }
const std::vector<Input::TextEvent>& Input::QueuedText() { return S().queuedText; }
const std::vector<Input::Message>& Input::QueuedMessages() { return S().queuedMessages; }

}  // namespace upshot
