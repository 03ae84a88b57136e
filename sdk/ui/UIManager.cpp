/*
 * Shows screens from two per-identifier maps: one of loaded prefabs and one of stacks of reusable
 * instances. A request first tries the stack; when that yields nothing, the prefab is
 * instantiated, put on the stack and shown by the same path. Loading starts at creation, and both
 * the per-frame check and the waiting actions depend on every handle being done. Screens are held
 * by handles because a callback or a scene change may destroy one at any moment.
 */
#include "sdk/ui/UIManager.h"

#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace MorvaneSdk::UI {

void UIManager::Describe(engine::TypeBuilder<UIManager>& t) {
    t.Field("_isDontDestroyAndLoad", &UIManager::_isDontDestroyAndLoad);
    t.Field("UIContent", &UIManager::UIContent);
    t.Field("_normalContent", &UIManager::_normalContent);
    t.Field("_popUpContent", &UIManager::_popUpContent);
    t.Field("_alwaysTopContent", &UIManager::_alwaysTopContent);
    t.Field("_listUIInGame", &UIManager::_listUIInGame);
    t.Field("_loadingUI", &UIManager::_loadingUI);
}

void UIManager::OnCreate() {
    Singleton<UIManager>::OnCreate();
    Stack loading;
    if (_loadingUI)
        loading.push_back(_loadingUI);
    // The loading screen needs no asset because it is placed in the cache by hand. With _loadingUI
    // unset the stack is empty, and a request for Loading falls through to the asset lookup.
    _uiCacheList[UITypeName::Loading] = std::move(loading);
    LoadAllUIAsset();
}

void UIManager::OnUpdate() {
    // Once set, the flag is not computed again, so the handles are scanned only while loading is
    // still going on.
    if (!IsLoadAllUICompleted->IsCcompleted)
        IsLoadAllUICompleted->IsCcompleted = IsCheckAllUILoaded();
}

void UIManager::OnDestroy() {
    auto& assets = GetWorld().Service<engine::AssetManager>();
    for (auto& [id, handle] : _uiAssets)
        if (handle.IsValid())
            assets.Release(handle);
}

void UIManager::LoadAllUIAsset() {
    auto& assets = GetWorld().Service<engine::AssetManager>();
    // A load may finish after this component is gone, so the callback holds a handle and does
    // nothing when it reads empty.
    engine::Handle<UIManager> self(this);
    auto loaded = [self](const engine::AssetHandle<engine::Prefab>&) {
        if (self)
            self->RunWaitingIfAllLoaded();
    };
    for (const UIItemLoadData& entry : _listUIInGame) {
        // The first entry for an identifier wins. Checking before LoadAsync keeps a repeated entry
        // from starting a load whose handle the map would not keep.
        if (_uiAssets.count(entry.TypeName) > 0)
            continue;
        _uiAssets.emplace(entry.TypeName, assets.LoadAsync<engine::Prefab>(entry.UIAsset.Key(), loaded));
    }
}

void UIManager::WhenAllUILoaded(Action action) {
    if (!action)
        return;
    if (IsCheckAllUILoaded())
        action();
    else
        _waitingForAllUI.push_back(std::move(action));
}

// An action may show screens, and a screen may ask to be told in turn: the list is taken first.
void UIManager::RunWaitingIfAllLoaded() {
    if (_waitingForAllUI.empty() || !IsCheckAllUILoaded())
        return;
    std::vector<Action> waiting = std::move(_waitingForAllUI);
    _waitingForAllUI.clear();
    for (Action& action : waiting)
        action();
}

// A failed load also counts as done, so one bad asset does not hold up the boot. With no assets
// listed the answer is true at once.
bool UIManager::IsCheckAllUILoaded() const {
    for (const auto& [id, handle] : _uiAssets)
        if (!handle.IsDone())
            return false;
    return true;
}

BaseUI* UIManager::PopLive(Stack& stack) {
    while (!stack.empty()) {
        BaseUI* top = stack.back().Get();
        stack.pop_back();
        if (top)
            return top;
    }
    return nullptr;
}

BaseUI* UIManager::ShowFromStack(UITypeName uiID, Stack& stack, Action onOpen, Action onClose,
                                 bool isAutoShow) {
    BaseUI* ui = PopLive(stack);
    if (!ui)
        return nullptr;
    // The open callback may destroy the screen, so the raw pointer is not used after the show; the
    // handle then reads empty and the caller gets null.
    engine::Handle<BaseUI> kept(ui);
    SetupUIAndShow(uiID, *ui, std::move(onOpen), std::move(onClose), isAutoShow);
    // A single-instance screen goes back on its stack while still visible, so the next request
    // finds the same object. A multi-instance one stays off until it closes, so a second request
    // makes or takes another.
    if (kept && !kept->IsMultiUI)
        stack.push_back(kept);
    return kept.Get();
}

BaseUI* UIManager::TryShowUI(UITypeName uiID, Action onOpen, Action onClose, bool isAutoShow) {
    auto cached = _uiCacheList.find(uiID);
    if (cached != _uiCacheList.end() && !cached->second.empty()) {
        // The callbacks are copied, not moved, because the stack may hold only destroyed instances
        // and the code below then still needs them.
        if (BaseUI* ui = ShowFromStack(uiID, cached->second, onOpen, onClose, isAutoShow))
            return ui;
    }
    auto asset = _uiAssets.find(uiID);
    if (asset == _uiAssets.end())
        return nullptr;
    std::shared_ptr<engine::Prefab> prefab = asset->second.Result();
    if (!prefab) {
        const engine::AssetHandle<engine::Prefab>& handle = asset->second;
        engine::Log::Error(std::string("UIManager: ") + ToString(uiID) + " cannot be shown: its asset '" +
                           handle.Key() + "' " + (handle.IsDone() ? "failed to load" : "has not loaded yet"));
        return nullptr;
    }
    return ShowNewUI(uiID, *prefab, std::move(onOpen), std::move(onClose), isAutoShow);
}

BaseUI* UIManager::ShowNewUI(UITypeName uiID, const engine::Prefab& asset, Action onOpen, Action onClose,
                             bool isAutoShow) {
    Stack& stack = _uiCacheList[uiID];
    // Dead handles go first so that an empty stack really means a new instance is needed: two
    // destroyed screens leave size 0, and one is made.
    std::erase_if(stack, [](const engine::Handle<BaseUI>& ui) { return !ui; });
    if (stack.empty()) {
        BaseUI* made = LoadNewUI(asset);
        if (!made)
            return nullptr;
        stack.emplace_back(made);
    }
    return ShowFromStack(uiID, stack, std::move(onOpen), std::move(onClose), isAutoShow);
}

// A prefab hands out no components before it is instantiated, so the instance is made under the UI
// root first and moved under its layer's parent once its BaseUI can say which layer that is.
BaseUI* UIManager::LoadNewUI(const engine::Prefab& asset) {
    engine::SceneObject* instance =
        GetWorld().Service<engine::AssetManager>().Instantiate(asset, UIContent.Get());
    if (!instance)
        return nullptr;
    BaseUI* ui = instance->GetComponentInChildren<BaseUI>(true);
    if (!ui) {
        engine::Log::Error("UIManager: the screen asset '" + asset.Key() + "' has no BaseUI component");
        // Without this the useless instance would stay in the hierarchy under UIContent.
        GetWorld().Destroy(*instance);
        return nullptr;
    }
    engine::SceneObject* parent = LayerParent(ui->UILayer());
    if (!parent)
        engine::Log::Warning("UIManager: neither the layer parent nor UIContent is set; '" +
                             instance->Name() + "' stays at the root of its scene");
    else if (instance->Parent() != parent)
        instance->SetParent(parent, false);
    return ui;
}

engine::SceneObject* UIManager::LayerParent(::MorvaneSdk::UI::UILayer layer) const {
    engine::SceneObject* parent = nullptr;
    switch (layer) {
        case UILayer::Normal:
            parent = _normalContent.Get();
            break;
        case UILayer::Popup:
            parent = _popUpContent.Get();
            break;
        case UILayer::AlwaysTop:
            parent = _alwaysTopContent.Get();
            break;
    }
    return parent ? parent : UIContent.Get();
}

void UIManager::SetupUIAndShow(UITypeName uiID, BaseUI& ui, Action onOpen, Action onClose, bool isAutoShow) {
    engine::Handle<UIManager> manager(this);
    engine::Handle<BaseUI> screen(&ui);
    auto open = [onOpen = std::move(onOpen)] {
        if (onOpen)
            onOpen();
    };
    // The instance returns to the cache before the caller's onClose runs, so that callback can
    // already show the same screen again. Both handles are tested because the manager or the
    // screen may be gone by then.
    auto close = [manager, screen, uiID, onClose = std::move(onClose)] {
        if (manager && screen)
            manager->CloseUI(uiID, *screen);
        if (onClose)
            onClose();
    };
    ui.SetCallback(std::move(open), std::move(close));
    // With isAutoShow false the callbacks are attached but the object stays as it is until someone
    // calls OnUiShow.
    if (isAutoShow)
        ui.OnUiShow();
}

void UIManager::CloseUI(UITypeName uiID, BaseUI& ui) {
    auto cached = _uiCacheList.find(uiID);
    if (cached == _uiCacheList.end())
        return;
    // Callbacks add up, so leaving them would make the next show run this caller's again. The
    // close list is being invoked here, and it still finishes the callbacks it started with.
    ui.RemoveAllCallback();
    // Only a multi-instance screen is pushed, since a single-instance one is already on the stack
    // and would be there twice.
    if (ui.IsMultiUI)
        cached->second.emplace_back(&ui);
}

}  // namespace MorvaneSdk::UI
