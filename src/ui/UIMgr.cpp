/*
 * Keeps the game's windows in two maps under their class names, one for objects and one for
 * scripts, which are filled and erased together. Opening goes through LoadViewAsset, which builds
 * a window or finds the loaded one, and then Show. Closing only hides, so the next opening reuses
 * the instance without a second Init, while destroying forgets it and the next opening builds a
 * new one. The beginner overlay is handled apart from these maps.
 */
#include "ui/UIMgr.h"

#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/CanvasScaler.h"

namespace upshot {

UPSHOT_REFLECT(UIMgr) {
    t.Field("Canvas", &UIMgr::Canvas);
    t.Field("beginnerOverlay", &UIMgr::beginnerOverlay);
    t.Method("ShowBeginnerOverlay", &UIMgr::ShowBeginnerOverlay);
}

void UIMgr::Init() {
    MonoSingleton::Init();
    const Vector2 screen = Input::screenSize();
    Log::Infof("Screen resolution: {} x {}", screen.x, screen.y);
    if (!Canvas) {
        Log::Error("UIMgr has no canvas");
        return;
    }
    auto* scaler = Canvas->GetComponent<CanvasScaler>();
    if (!scaler) {
        Log::Errorf("The canvas {} has no CanvasScaler", Canvas->name());
        return;
    }
    scaler->referenceResolution = screen;
}

BaseWnd* UIMgr::LoadViewAsset(const std::string& uiName) {
    // An entry whose object is gone counts as not loaded: the window is built again and the entry
    // overwritten.
    if (auto it = windowObjects.find(uiName); it != windowObjects.end() && it->second) {
        BaseWnd* wnd = it->second->GetComponent<BaseWnd>();
        if (wnd && Canvas && wnd->transform()->parent() != Canvas.get())
            wnd->transform()->SetParent(Canvas.get(), false);
        return wnd;
    }
    GameObject* original = Templates::Get(std::string(assetPath) + uiName);
    if (!original) {
        Log::Errorf("Cannot open the window {}: there is no template {}{}", uiName, assetPath,
                    uiName);
        return nullptr;
    }
    GameObject* instance = Instantiate(original, Canvas.get(), false);
    // The component named like the window is preferred for the script map; failing that, whichever
    // BaseWnd the template carries is stored.
    BaseWnd* script = instance ? static_cast<BaseWnd*>(instance->GetComponent(uiName)) : nullptr;
    BaseWnd* wnd = instance ? instance->GetComponent<BaseWnd>() : nullptr;
    if (!wnd) {
        Log::Errorf("The window template {}{} has no window component", assetPath, uiName);
        if (instance) Destroy(instance);
        return nullptr;
    }
    // Both maps are filled before Init runs, so code called from Init can already find the window
    // by name.
    windowObjects[uiName] = instance;
    windowScripts[uiName] = script ? script : wnd;
    // A template saved inactive has not woken yet: its rectangle is taken here for Init.
    if (!wnd->rectTransform) wnd->rectTransform = dynamic_cast<RectTransform*>(wnd->transform());
    wnd->Init();
    return wnd;
}

void UIMgr::Show(BaseWnd* wnd, const WndParams& parameters) {
    // OnShow comes before the activation, so a hidden window has its content ready by the time it
    // appears.
    wnd->OnShow(parameters);
    if (wnd->rectTransform) {
        // Zero offsets put the window's edges exactly on its anchors.
        wnd->rectTransform->SetOffsetMin({0, 0});
        wnd->rectTransform->SetOffsetMax({0, 0});
    }
    wnd->transform()->SetLocalScale({1, 1, 0});
    wnd->gameObject()->SetActive(true);
}

// A window that is not loaded is passed over without an error line, unlike in the lookups below.
// Close runs while the object still has its active state.
void UIMgr::CloseByName(const std::string& uiName) {
    auto it = windowObjects.find(uiName);
    if (it == windowObjects.end() || !it->second) return;
    if (BaseWnd* wnd = it->second->GetComponent<BaseWnd>()) wnd->Close();
    it->second->SetActive(false);
}

BaseWnd* UIMgr::ScriptByName(const std::string& uiName) {
    auto it = windowScripts.find(uiName);
    if (it == windowScripts.end()) {
        Log::Errorf("The window {} is not loaded", uiName);
        return nullptr;
    }
    return it->second.get();
}

GameObject* UIMgr::ObjectByName(const std::string& uiName) {
    auto it = windowObjects.find(uiName);
    if (it == windowObjects.end()) {
        Log::Errorf("The window {} is not loaded", uiName);
        return nullptr;
    }
    return it->second.get();
}

void UIMgr::DestroyByName(const std::string& uiName) {
    auto it = windowObjects.find(uiName);
    if (it == windowObjects.end()) {
        Log::Errorf("The window {} is not loaded", uiName);
        return;
    }
    // The object lasts until the end of the frame, but its entries go at once, so opening the same
    // window in this frame makes a fresh instance.
    Destroy(it->second.get());
    windowObjects.erase(it);
    windowScripts.erase(uiName);
}

void UIMgr::HideBeginnerOverlayWhileAiming(bool aiming) {
    // Recorded before the overlay is checked, so aiming() is right in a scene without one.
    aiming_ = aiming;
    if (!beginnerOverlay) return;
    beginnerOverlay->SetEnabled(!aiming);  // the overlay's dimmer
    // Disabling the image does not hide its children, so each is switched along with it.
    for (Transform* child : beginnerOverlay->transform()->children())
        child->gameObject()->SetActive(!aiming);
}

void UIMgr::ShowBeginnerOverlay(bool open) {
    // Closing only fires the animator's trigger; the object is not deactivated here.
    if (!open) {
        if (Animator* animator =
                beginnerOverlay ? beginnerOverlay->GetComponent<Animator>() : nullptr)
            animator->SetTrigger("BegginerEnd");
        return;
    }
    if (beginnerOverlay) beginnerOverlay->gameObject()->SetActive(true);
}

}  // namespace upshot
