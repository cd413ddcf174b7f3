#pragma once
// What a page's JavaScript may call in the browser build (web/): the automation server, with the
// same JSON requests as --automation, and the recent frame costs. The desktop has no page (desktop/).
namespace upshot {

class FrameCosts;
class GameHost;

/// Opens the running game to the page; both must outlive the page (they live as long as it does).
void OpenToPage(GameHost& host, FrameCosts& costs);

}  // namespace upshot
