#include "platform/ui/ButtonClickedEvent.h"

namespace upshot {

void ButtonClickedEvent::AddListener(std::function<void()> handler) {
    if (handler) listeners_.push_back(std::move(handler));
}

void ButtonClickedEvent::Invoke() {
    // Copies: a handler may add or remove handlers (or change the content list) while we run.
    const std::vector<std::function<void()>> listeners = listeners_;
    const std::vector<ButtonCall> calls = contentCalls_;
    for (const auto& handler : listeners) handler();
    if (calls.empty()) return;
    const std::string owner = owner_.gameObject()->Path();
    for (const ButtonCall& call : calls) call.Invoke(owner);
}

}  // namespace upshot
