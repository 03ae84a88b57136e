#pragma once

#include <functional>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "sdk/ui/UILayer.h"

namespace MorvaneSdk::UI {

// Base of every screen and popup. A screen is shown by activating its scene object and hidden by
// deactivating it, never destroyed for that; UIManager::TryShowUI is the one way to show one, and the
// screen closes itself through OnCloseUI.
//
// A screen derives from exactly one of NormalUI, PopupUI and AllwayTopUI. Its creation hook is
// OnCreate (runs when the screen is first instantiated or first activated). A screen that overrides
// OnDestroy calls BaseUI::OnDestroy.
class BaseUI : public engine::Component {
  public:
    using Action = std::function<void()>;

    // Reads IsMultiUI for any screen class; a screen with fields of its own calls it from its own
    // Describe (or uses t.Inherit<BaseUI>()).
    template <class T>
    static void Describe(engine::TypeBuilder<T>& t) {
        t.Field("IsMultiUI", &BaseUI::IsMultiUI);
    }

    // Set per screen asset. False: one instance, which stays in the manager's cache while shown.
    // True: several may be shown at once; a shown instance leaves the cache until it closes.
    bool IsMultiUI = false;

    virtual ::MorvaneSdk::UI::UILayer UILayer() const = 0;
    // Activates the screen's object, then runs the open callbacks. Overrides refresh the screen's
    // content and call this base behaviour at the point their own Part says.
    virtual void OnUiShow();
    // Deactivates the screen's object, then runs the close callbacks.
    virtual void OnCloseUI();

    // Adds each callback to those already attached (none adds nothing); nothing is replaced.
    void SetCallback(Action openCallback, Action closeCallback);
    void RemoveAllCallback();

    bool HasOpenCallback() const { return _onOpen.HasListeners(); }
    bool HasCloseCallback() const { return _onClose.HasListeners(); }

  protected:
    void OnDestroy() override;

  private:
    // Each runs the callbacks attached when it was invoked, in the order they were added, even when
    // one of them removes them all.
    engine::CallbackList _onOpen;
    engine::CallbackList _onClose;
};

}  // namespace MorvaneSdk::UI
