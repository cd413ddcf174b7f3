#pragma once
// Base of every window (an overlay screen made from a template under "Wnd/"). The window manager
// calls Init once per instance, OnShow on every open (before the window is shown) and Close on
// every close (before it is hidden).
#include <any>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"

namespace upshot {

using WndParams = std::vector<std::any>;

class BaseWnd : public Component {
    UPSHOT_COMPONENT(BaseWnd, Component)
public:
    Ref<RectTransform> rectTransform;  ///< the window's own layout rectangle

    virtual void Init() {}
    virtual void OnShow(const WndParams& parameters) {}
    virtual void Close() {}

protected:
    void Awake() override;
    void Start() override {}
    void OnEnable() override {}
};

}  // namespace upshot
