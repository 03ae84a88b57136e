#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "sdk/core/CompletedChecking.h"
#include "sdk/core/Singleton.h"
#include "sdk/ui/BaseUI.h"
#include "sdk/ui/UIItemLoadData.h"
#include "sdk/ui/UILayer.h"
#include "sdk/ui/UITypeName.h"

namespace MorvaneSdk::UI {

// The one service that shows screens. At creation it starts loading every screen asset of
// _listUIInGame; the first TryShowUI of an identifier instantiates its screen under the parent of
// the screen's layer; idle instances wait in a per-identifier stack and are shown again from there.
// Each show attaches an open and a close callback to the screen; the close callback returns the
// instance to the cache, then runs the caller's own.
//
// Lives in the launch scene with the loading screen (which is registered under Loading without an
// asset) and, marked to survive scene loads, keeps the whole UI hierarchy for the run. Content
// fields: UIContent, _normalContent, _popUpContent, _alwaysTopContent (objects of the hierarchy),
// _listUIInGame (UIItemLoadData entries), _loadingUI, _isDontDestroyAndLoad.
class UIManager : public Core::Singleton<UIManager> {
  public:
    using Action = std::function<void()>;

    static void Describe(engine::TypeBuilder<UIManager>& t);

    // Shows the screen of uiID and returns it, or none when the identifier has no idle instance and
    // no asset (nothing is shown then), or when its asset is not loaded (logged as an error).
    BaseUI* TryShowUI(UITypeName uiID, Action onOpen = {}, Action onClose = {}, bool isAutoShow = true);
    // Runs the action once every screen asset has finished loading: at once when they have, otherwise
    // as the last load completes. For a scene that brings this manager along with the screens it opens.
    void WhenAllUILoaded(Action action);

    // Root of the whole UI, and the parent of a screen whose layer is none of the three.
    engine::Handle<engine::SceneObject> UIContent;
    // Set once every screen asset has finished loading, successfully or not. The boot waits on it.
    std::shared_ptr<Core::CompletedChecking> IsLoadAllUICompleted =
        std::make_shared<Core::CompletedChecking>();

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    using Stack = std::vector<engine::Handle<BaseUI>>;

    BaseUI* ShowNewUI(UITypeName uiID, const engine::Prefab& asset, Action onOpen, Action onClose,
                      bool isAutoShow);
    void SetupUIAndShow(UITypeName uiID, BaseUI& ui, Action onOpen, Action onClose, bool isAutoShow);
    BaseUI* LoadNewUI(const engine::Prefab& asset);
    void CloseUI(UITypeName uiID, BaseUI& ui);
    void LoadAllUIAsset();
    bool IsCheckAllUILoaded() const;
    void RunWaitingIfAllLoaded();
    // Pops the top instance, skipping any that were destroyed; none when the stack runs out.
    static BaseUI* PopLive(Stack& stack);
    BaseUI* ShowFromStack(UITypeName uiID, Stack& stack, Action onOpen, Action onClose, bool isAutoShow);
    engine::SceneObject* LayerParent(::MorvaneSdk::UI::UILayer layer) const;

    engine::Handle<engine::SceneObject> _normalContent;
    engine::Handle<engine::SceneObject> _popUpContent;
    engine::Handle<engine::SceneObject> _alwaysTopContent;
    std::vector<UIItemLoadData> _listUIInGame;
    std::map<UITypeName, Stack> _uiCacheList;
    std::map<UITypeName, engine::AssetHandle<engine::Prefab>> _uiAssets;
    engine::Handle<BaseUI> _loadingUI;
    std::vector<Action> _waitingForAllUI;
};

}  // namespace MorvaneSdk::UI
