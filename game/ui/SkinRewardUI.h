#pragma once

#include <memory>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SkinDatabase.h"
#include "sdk/ui/NormalUI.h"

namespace Upright {

class BottleController;
class GameManager;

// Every fifth level from the tenth on, the win screen hands over to this screen while some skin
// priced in coins is still locked: one of them, drawn at random on every show, is offered for a
// rewarded advert. Taking it owns and equips the skin; either button goes on to the next level, and
// on an even level the interstitial follows unless a rewarded advert was watched in the level.
//
// Content fields: _skinDatabase (asset), _txtLevel ("LEVEL {0}"), _imgSkin (shows the offered
// skin's Icon as its sprite), _giftObj, _btnReward, _btnContinue.
class SkinRewardUI : public MorvaneSdk::UI::NormalUI, public engine::Injectable {
  public:
    static constexpr const char* kLevelFormat = "LEVEL {0}";

    static void Describe(engine::TypeBuilder<SkinRewardUI>& t);
    void DeclareInjected(engine::Injector& in) override;

    void OnUiShow() override;
    void OnCloseUI() override;
    void BtnReward_CLick();
    void BtnContinue_CLick();

    // The skin on offer, -1 while none is.
    int RandomSkinIndex() const { return _randomSkinIndex; }
    const engine::Button* RewardButton() const { return _btnReward.Get(); }
    const engine::Button* ContinueButton() const { return _btnContinue.Get(); }
    const engine::Text* LevelText() const { return _txtLevel.Get(); }
    const engine::Image* SkinImage() const { return _imgSkin.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    void RandomSkin();
    void DrawIconsIfMissing(const std::string& icon);
    void RewardSuccessed();
    void LoadNewLevel();
    static void SetVisible(const engine::Handle<engine::SceneObject>& object, bool visible);

    engine::Handle<GameManager> _gameManager;
    engine::Handle<BottleController> _bottleCtrl;
    std::shared_ptr<SkinDatabase> _skinDatabase;
    engine::Handle<engine::Text> _txtLevel;
    engine::Handle<engine::Image> _imgSkin;
    engine::Handle<engine::SceneObject> _giftObj;
    engine::Handle<engine::Button> _btnReward;
    engine::Handle<engine::Button> _btnContinue;
    int _randomSkinIndex = -1;

    engine::UiEvent<>::ListenerId _rewardListener = 0;
    engine::UiEvent<>::ListenerId _continueListener = 0;
};

}  // namespace Upright
