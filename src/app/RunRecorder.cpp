/*
 * Collects what reaches the game into one list of entries, in the order a replay must hand them
 * back. BeforeFrame must run while the frame's events are still queued; clicks and deaths are
 * added by their own calls. Time step and screen size are written only when they change, the first
 * size being the header's. Closed returns a finished copy, so recording can go on after it.
 */
#include "app/RunRecorder.h"

#include <algorithm>

#include "platform/base/Screen.h"
#include "platform/scene/Application.h"

namespace upshot {

RunRecorder::RunRecorder(RunRecording::Header header) : lastScreen_(header.screen) {
    recording_.header = std::move(header);
    // Room for 16384 entries up front, so the list does not have to grow and move until it passes
    // that.
    recording_.entries.reserve(1 << 14);
    // A focus change reaches the game at once (it pauses), before the frame that follows.
    focusListener_ =
        Application::AddFocusListener([this](bool focused) { focusChanges_.push_back(focused); });
}

RunRecorder::~RunRecorder() { Application::RemoveFocusListener(focusListener_); }

void RunRecorder::BeforeFrame(long frame, float dt) {
    auto& entries = recording_.entries;
    // lastStep_ starts at -1, which no frame lasts, so the first frame writes its step. It goes in
    // ahead of the frame's other entries because Parse wants frame 0's time step as the first
    // record.
    if (dt != lastStep_) {
        entries.push_back({frame, RunRecording::Step{dt}});
        lastStep_ = dt;
    }
    if (Screen::outputSize() != lastScreen_) {
        lastScreen_ = Screen::outputSize();
        entries.push_back({frame, RunRecording::Screen{lastScreen_}});
    }
    // Changes heard since the last frame get this frame's number, then the list is cleared so they
    // are not written twice.
    for (bool focused : focusChanges_) entries.push_back({frame, RunRecording::Focus{focused}});
    focusChanges_.clear();
    for (const Input::PointerEvent& e : Input::QueuedPointerEvents())
        entries.push_back({frame, RunRecording::Pointer{e.action, e.position, e.source}});
    for (const Input::KeyEvent& k : Input::QueuedKeys())
        entries.push_back({frame, RunRecording::Key{k.key, k.action, k.source}});
    for (const Input::StickEvent& s : Input::QueuedStick())
        entries.push_back({frame, RunRecording::Stick{s.at, s.source}});
    for (const Input::TextEvent& t : Input::QueuedText())
        entries.push_back({frame, RunRecording::Text{t.text, t.source}});
    for (const Input::Message& m : Input::QueuedMessages())
        entries.push_back({frame, RunRecording::Message{m.channel, m.text}});
}

void RunRecorder::AddClick(long frame, std::string path) {
    recording_.entries.push_back({frame, RunRecording::Click{std::move(path)}});
}

void RunRecorder::AddDeath(long frame, int number, uint64_t hash) {
    recording_.entries.push_back({frame, RunRecording::Death{number, hash}});
}

RunRecording RunRecorder::Closed(long frames, uint64_t finalHash) const {
    RunRecording closed = recording_;
    closed.frames = frames;
    closed.finalHash = finalHash;
    // The claim can only be raised, in the order person, bot, automation: a run begun as a
    // person's with one bot press closes as the bot's, which is what ReplayRun checks.
    closed.header.played = std::max(closed.header.played, closed.inputsPlayedBy());
    return closed;
}

}  // namespace upshot
