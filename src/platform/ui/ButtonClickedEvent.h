#pragma once
// ButtonClickedEvent: a button's click handlers. Handlers added in code run first, in the order
// they were added; then the button's content handlers (ButtonCall), in list order.
#include <functional>
#include <vector>

#include "platform/ui/ButtonCall.h"

namespace upshot {

class ButtonClickedEvent {
public:
    /// `contentCalls` and `owner` belong to the button and outlive this event.
    ButtonClickedEvent(const std::vector<ButtonCall>& contentCalls, const Component& owner)
        : contentCalls_(contentCalls), owner_(owner) {}
    ButtonClickedEvent(const ButtonClickedEvent&) = delete;
    ButtonClickedEvent& operator=(const ButtonClickedEvent&) = delete;

    void AddListener(std::function<void()> handler);
    /// Forgets the handlers added in code (the content handlers stay).
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }  ///< code handlers
    /// Runs every handler: the code ones, then the content ones.
    void Invoke();

private:
    std::vector<std::function<void()>> listeners_;
    const std::vector<ButtonCall>& contentCalls_;
    const Component& owner_;
};

}  // namespace upshot
