#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/PopupNoAdsUI.h"
#include "game/ui/TutorialUI.h"
#include "sdk/ads/EditorAdsManager.h"
#include "sdk/ui/UIManager.h"
#include "tests/game/flow/GameplayFixture.h"

namespace Upright::Testing {

// The shipped gameplay scene with its screens, reached the way a player reaches them: taps go
// through the input module and the UI's hit test.
struct ScreenFixture : GameplayFixture {
    explicit ScreenFixture(int savedLevel = 0, const std::function<void(GameSession::Setup&)>& adjust = {})
        : GameplayFixture(savedLevel, adjust) {}

    // A finger down and up at the middle of the button on the screen, then the two frames that
    // read the press and the release (the click).
    bool Press(const engine::Button* button) {
        if (!button)
            return false;
        const auto rect = harness.GetWorld().Service<engine::UiSystem>().ScreenRect(button->Owner());
        if (!rect)
            return false;
        TapAt(rect->Center());
        return true;
    }
    // A player lets the tutorial's pointer settle on its control before tapping it: until then the
    // overlay takes every touch.
    void WaitForTutorialPointer() {
        harness.RunUntil(
            [&] {
                const TutorialUI* tutorial = Shown<TutorialUI>();
                const TutorialItemUI* item = tutorial ? tutorial->ShownItem() : nullptr;
                return !item || !item->IsSettling();
            },
            120);
    }
    void TapAt(engine::Vec2 point) {
        auto& input = harness.GetWorld().Service<engine::Input>();
        input.PressFinger(0, point);
        input.ReleaseFinger(0);
        harness.StepFrames(2);
    }
    MorvaneSdk::GameTool::Ads::EditorAdsManager& Ads() {
        return *MorvaneSdk::GameTool::Ads::EditorAdsManager::Instance();
    }
    size_t Interstitials(const std::string& placement) {
        return Ads().CountRequests(MorvaneSdk::GameTool::Ads::EditorAdsManager::RequestKind::Interstitial,
                                   placement);
    }
    bool Asked(const std::string& screen) {
        return log.Contains(engine::LogLevel::Info, "No screen serves " + screen);
    }
    // The advert popup of that name is on show; its close button closes it.
    bool ClosePopup(const std::string& name) {
        PopupNoAdsUI* popup = Shown<PopupNoAdsUI>();
        if (!popup || popup->Owner().Name() != name || !Press(popup->CloseButton()))
            return false;
        return !popup->Owner().ActiveSelf();
    }
    // Shows a screen through the UI manager, as the game does.
    template <class Screen>
    Screen* Show(MorvaneSdk::UI::UITypeName id, MorvaneSdk::UI::BaseUI::Action onClose = {}) {
        return dynamic_cast<Screen*>(
            MorvaneSdk::UI::UIManager::Instance()->TryShowUI(id, {}, std::move(onClose), true));
    }
    // The element of that name inside the screen (inactive ones too).
    engine::SceneObject* Element(const engine::Component& screen, const std::string& name) {
        return Find(screen.Owner(), name);
    }
    static engine::SceneObject* Find(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name)
            return &object;
        for (engine::SceneObject* child : object.Children())
            if (engine::SceneObject* found = Find(*child, name))
                return found;
        return nullptr;
    }
    std::string TextOf(const engine::Component& screen, const std::string& name) {
        engine::SceneObject* element = Element(screen, name);
        engine::Text* text = element ? element->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "(no text " + name + ")";
    }
    // A tap at the centre of the element as drawn on screen; false when it is not on screen.
    bool TapOn(const engine::Component& screen, const std::string& name) {
        engine::SceneObject* element = Element(screen, name);
        auto rect = element ? harness.GetWorld().Service<engine::UiSystem>().ScreenRect(*element) : std::nullopt;
        if (!rect)
            return false;
        TapAt(rect->Center());
        return true;
    }
};

}  // namespace Upright::Testing
