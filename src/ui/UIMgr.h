#pragma once
// The window manager: at most one instance of each window class for the whole run, made from its
// template "Wnd/<ClassName>" the first time it is opened and kept under the canvas. It also sets
// the canvas up for the screen at start-up and drives the beginner overlay.
#include <string>
#include <unordered_map>

#include "core/MonoSingleton.h"
#include "platform/base/Log.h"
#include "platform/ui/Image.h"
#include "ui/BaseWnd.h"

namespace upshot {

class UIMgr : public MonoSingleton<UIMgr> {
    UPSHOT_COMPONENT(UIMgr, Component)
public:
    static constexpr const char* assetPath = "Wnd/";

    Ref<Transform> Canvas;       ///< parent of every window; carries the canvas scaler (scene)
    Ref<Image> beginnerOverlay;  ///< the beginner overlay (scene); animator trigger "BegginerEnd"
    /// The loaded windows' objects, by window class name (a closed window stays loaded).
    std::unordered_map<std::string, Ref<GameObject>> windowObjects;
    /// The loaded windows' scripts, by window class name.
    std::unordered_map<std::string, Ref<BaseWnd>> windowScripts;

    void Init() override;

    /// Loads the window if needed, runs its OnShow, stretches it over its anchors and shows it.
    template <typename T>
    T* OpenView(const WndParams& parameters = {}) {
        BaseWnd* wnd = LoadViewAsset(T::StaticType().name);
        if (!wnd) return nullptr;
        Show(wnd, parameters);
        return dynamic_cast<T*>(wnd);
    }
    /// Runs the window's Close and hides it, if it is loaded; otherwise nothing.
    template <typename T>
    void CloseView() {
        CloseByName(T::StaticType().name);
    }
    /// The loaded window's component, or nullptr (after an error line) if it was never loaded.
    template <typename T>
    T* GetUIScript() {
        return dynamic_cast<T*>(ScriptByName(T::StaticType().name));
    }
    template <typename T>
    GameObject* GetUIGameObject() {
        return ObjectByName(T::StaticType().name);
    }
    /// Destroys the window (at the end of the frame) and forgets it.
    template <typename T>
    void DestroyUI() {
        DestroyByName(T::StaticType().name);
    }

    /// Shows the beginner overlay (true) or starts its closing animation (false).
    void ShowBeginnerOverlay(bool open);
    /// The beginner overlay steps aside while the player aims and comes back after.
    void HideBeginnerOverlayWhileAiming(bool aiming);
    /// Whether the player is aiming now (the range window is open).
    bool aiming() const { return aiming_; }

    BaseWnd* LoadViewAsset(const std::string& uiName);
    void CloseByName(const std::string& uiName);
    BaseWnd* ScriptByName(const std::string& uiName);
    GameObject* ObjectByName(const std::string& uiName);
    void DestroyByName(const std::string& uiName);

private:
    bool aiming_ = false;
    void Show(BaseWnd* wnd, const WndParams& parameters);
};

}  // namespace upshot
