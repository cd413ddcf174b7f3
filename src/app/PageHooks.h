#pragma once
// What a page's JavaScript may call in the browser build (web/): the automation server, with the
// same JSON requests as --automation, and the recent frame costs. The desktop has no page
// (desktop/).
namespace upshot {

class FrameCosts;
class GameHost;

/// Opens the running game to the page, until ClosePage or the next OpenToPage: a session, or
/// the replay that the start window asked for.
void OpenToPage(GameHost& host, FrameCosts& costs);
/// The game that was open to the page is going away; until the next one the page's calls answer
/// that no game is running.
void ClosePage();
/// Vibrates the phone the page runs on for `seconds`, where the browser can (nothing on the
/// desktop).
void VibrateDevice(float seconds);
/// Whether the page switches full screen itself (a browser allows it only from the tap's own
/// event handler, which the game's frame comes too late for); the game then only follows.
bool PageSwitchesFullscreen();

}  // namespace upshot
