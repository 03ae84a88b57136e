/*
 * Fills the type registry with the types that content can name, pairing each C++ type with a
 * string. RegisterGameTypes is the way in: it runs the engine's registration functions first, then
 * the game's, then the SDK's, handing the same registry to each by reference. The local helpers
 * above it cover events, managers, level objects and screens. One step on the way,
 * ConnectAdsToGame, takes no registry and wires up ads instead of naming a type.
 */
#include "game/GameTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/camera/RegisterCameraTypes.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"
#include "game/controller/LevelDifficulty.h"
#include "game/controller/LiquidController.h"
#include "game/controller/MapController.h"
#include "game/controller/RegisterBottleTypes.h"
#include "game/controller/RegisterControllerTypes.h"
#include "game/data/DataTypes.h"
#include "game/data/SkinDatabase.h"
#include "game/events/FloatGameEvent.h"
#include "game/events/GameStateEvent.h"
#include "game/events/IntGameEvent.h"
#include "game/events/NoParamEvent.h"
#include "game/events/ObjectGameEvent.h"
#include "game/events/StringGameEvent.h"
#include "game/events/Vector2GameEvent.h"
#include "game/events/Vector3GameEvent.h"
#include "game/manager/AdsConnection.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/AudioManager.h"
#include "game/manager/CameraManager.h"
#include "game/manager/FirebaseManager.h"
#include "game/manager/GameManager.h"
#include "game/manager/LevelManager.h"
#include "game/manager/LoadAssetManager.h"
#include "game/manager/LoadSceneManager.h"
#include "game/manager/SetupAppsFlyerManager.h"
#include "game/objects/AnimationEvent.h"
#include "game/objects/AudioTypes.h"
#include "game/objects/BoxObject.h"
#include "game/objects/ChangeMaterialParams.h"
#include "game/objects/CritterHop.h"
#include "game/objects/CritterSpawner.h"
#include "game/objects/DestroySelfOnPlay.h"
#include "game/objects/DrawDebugLine.h"
#include "game/objects/FPSCounter.h"
#include "game/objects/FinishBonusObject.h"
#include "game/objects/MaterialValue.h"
#include "game/objects/MoveObject.h"
#include "game/objects/ObjectKindTypes.h"
#include "game/objects/PlayAudioCollision.h"
#include "game/objects/RunAnimationController.h"
#include "game/scripts/CheatUIController.h"
#include "game/scripts/LaunchApp.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/InGameUI.h"
#include "game/ui/LoadingUI.h"
#include "game/ui/LoseUI.h"
#include "game/ui/MainUI.h"
#include "game/ui/PopupNoAdsUI.h"
#include "game/ui/PopupNofityUI.h"
#include "game/ui/PopupRateFiveStarUI.h"
#include "game/ui/SkinItemUI.h"
#include "game/ui/SkinRewardUI.h"
#include "game/ui/SkinUI.h"
#include "game/ui/StartUI.h"
#include "game/ui/TransitionUI.h"
#include "game/ui/TutorialItemUI.h"
#include "game/ui/TutorialUI.h"
#include "game/ui/WinUI.h"
#include "sdk/ads/AdmobSdkAdsManager.h"
#include "sdk/ads/AdsManager.h"
#include "sdk/ads/AppOpenAdManager.h"
#include "sdk/ads/EditorAdsManager.h"
#include "sdk/ads/UMPManager.h"
#include "sdk/behaviour_tree/RegisterBehaviourTreeTypes.h"
#include "sdk/core/RegisterCoreTypes.h"
#include "sdk/save_data/RegisterSaveDataTypes.h"
#include "sdk/ui/RegisterUiTypes.h"

namespace Upright {
namespace {

// Registers the game state enum and the event types. The events go in as data assets and not as
// components, so content refers to an event as an asset of its own, not as a part attached to a
// scene object.
void RegisterEvents(engine::TypeRegistry& registry) {
    // Each name is tied to its enumerator explicitly, so reordering GameState in C++ does not
    // change what a name means. A new state needs its own pair here, or content has no name for
    // it.
    registry.RegisterEnum<GameState>("GameState", {{"None", GameState::None},
                                                   {"Ready", GameState::Ready},
                                                   {"Start", GameState::Start},
                                                   {"Play", GameState::Play},
                                                   {"Win", GameState::Win},
                                                   {"Lose", GameState::Lose}});
    // The string is what content uses, and nothing derives it from the class name. Renaming the
    // C++ class is therefore harmless to content as long as the string stays, while changing the
    // string cuts off the files that still use the old one.
    registry.RegisterDataAsset<GameStateEvent>("GameStateEvent");
    registry.RegisterDataAsset<FloatGameEvent>("FloatGameEvent");
    registry.RegisterDataAsset<IntGameEvent>("IntGameEvent");
    registry.RegisterDataAsset<NoParamEvent>("NoParamEvent");
    registry.RegisterDataAsset<ObjectGameEvent>("ObjectGameEvent");
    registry.RegisterDataAsset<StringGameEvent>("StringGameEvent");
    registry.RegisterDataAsset<Vector2GameEvent>("Vector2GameEvent");
    registry.RegisterDataAsset<Vector3GameEvent>("Vector3GameEvent");
}

// Registers the game's managers together with the SDK's ad and consent components. A new manager
// needs its include above and a line here before a scene or prefab can carry it.
void RegisterManagers(engine::TypeRegistry& registry) {
    registry.RegisterComponent<ApplicationLifetimeScope>("ApplicationLifetimeScope");
    registry.RegisterComponent<LaunchApp>("LaunchApp");
    registry.RegisterComponent<CheatUIController>("CheatUIController");
    registry.RegisterComponent<GameManager>("GameManager");
    registry.RegisterComponent<AudioManager>("AudioManager");
    registry.RegisterComponent<LoadSceneManager>("LoadSceneManager");
    registry.RegisterComponent<LoadAssetManager>("LoadAssetManager");
    registry.RegisterComponent<CameraManager>("CameraManager");
    registry.RegisterComponent<CanvasManager>("CanvasManager");
    registry.RegisterComponent<LevelManager>("LevelManager");
    registry.RegisterComponent<FirebaseManager>("FirebaseManager");
    registry.RegisterComponent<SetupAppsFlyerManager>("SetupAppsFlyerManager");
    // The SDK types from here on are registered without their namespace. Their names therefore
    // stand beside the game's own in one flat set, and a game type must not take the same short
    // name.
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::AppOpenAdManager>("AppOpenAdManager");
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::AdvertCard>("AdvertCard");
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::EditorAdsManager>("EditorAdsManager");
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::AdmobSdkAdsManager>("AdmobSdkAdsManager");
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::AdsManager>("AdsManager");
    // Not a registration: it gets no registry and runs as a side effect of registering the
    // managers, so it is repeated whenever RegisterGameTypes is called again. Anyone splitting or
    // reordering this list has to keep the call.
    ConnectAdsToGame();
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::UMPManager>("UMPManager");
    registry.RegisterComponent<MorvaneSdk::GameTool::Ads::AttPermissionRequest>("AttPermissionRequest");
}

// Registers what level content is built from. Unlike the screens below, this group mixes kinds:
// components, one enum and two records, each through the registry call for its kind.
void RegisterLevelObjects(engine::TypeRegistry& registry) {
    registry.RegisterComponent<MapController>("MapController");
    registry.RegisterComponent<LevelDifficulty>("LevelDifficulty");
    registry.RegisterComponent<BoxObject>("BoxObject");
    registry.RegisterComponent<FinishBonusObject>("FinishBonusObject");
    registry.RegisterComponent<MoveObject>("MoveObject");
    registry.RegisterComponent<DestroySelfOnPlay>("DestroySelfOnPlay");
    registry.RegisterComponent<DrawDebugLine>("DrawDebugLine");
    registry.RegisterComponent<PlayAudioCollision>("PlayAudioCollision");
    // The names tell which kind of value a material parameter holds, and as with GameState they
    // are matched by pair and not by position in the enum.
    registry.RegisterEnum<MaterialValueType>("MaterialValueType", {{"Color", MaterialValueType::Color},
                                                                   {"Float", MaterialValueType::Float},
                                                                   {"Int", MaterialValueType::Int}});
    // These two are records, not components: a scene object does not carry one by itself, they are
    // values written inside other data.
    registry.RegisterRecord<ParamMaterialValue>("ParamMaterialValue");
    registry.RegisterRecord<MaterialValue>("MaterialValue");
    registry.RegisterComponent<ChangeMaterialParams>("ChangeMaterialParams");
    registry.RegisterComponent<RunAnimationController>("RunAnimationController");
    registry.RegisterComponent<AnimationEvent>("AnimationEvent");
    registry.RegisterComponent<FPSCounter>("FPSCounter");
    registry.RegisterComponent<CritterSpawner>("CritterSpawner");
    registry.RegisterComponent<CritterHop>("CritterHop");
}

// Registers the screens and popups, as well as the item widgets shown within them. They are
// ordinary components to the registry, so nothing here creates or shows a screen; content does
// that by naming them.
void RegisterScreens(engine::TypeRegistry& registry) {
    registry.RegisterComponent<StartUI>("StartUI");
    registry.RegisterComponent<InGameUI>("InGameUI");
    registry.RegisterComponent<WinUI>("WinUI");
    registry.RegisterComponent<LoseUI>("LoseUI");
    registry.RegisterComponent<TransitionUI>("TransitionUI");
    registry.RegisterComponent<LoadingUI>("LoadingUI");
    registry.RegisterComponent<MainUI>("MainUI");
    registry.RegisterComponent<PopupNoAdsUI>("PopupNoAdsUI");
    registry.RegisterComponent<PopupRateFiveStarUI>("PopupRateFiveStarUI");
    registry.RegisterComponent<SkinUI>("SkinUI");
    registry.RegisterComponent<SkinItemUI>("SkinItemUI");
    // The spelling is part of the content name. Correcting it in the string alone would leave the
    // files that use this name without a matching type.
    registry.RegisterComponent<PopupNofityUI>("PopupNofityUI");
    registry.RegisterComponent<TutorialUI>("TutorialUI");
    registry.RegisterComponent<SkinRewardUI>("SkinRewardUI");
    registry.RegisterComponent<TutorialItemUI>("TutorialItemUI");
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterCameraTypes(registry);
    engine::RegisterNavigationTypes(registry);
    engine::RegisterRenderTypes(registry);
    // Two functions are called RegisterUiTypes: this one for the engine's widgets and one in
    // MorvaneSdk::UI further down. The namespace is what tells them apart, so both calls are
    // needed and neither is a duplicate.
    engine::RegisterUiTypes(registry);
    RegisterEvents(registry);
    RegisterDataTypes(registry);
    RegisterManagers(registry);
    RegisterLevelObjects(registry);
    RegisterControllerTypes(registry);
    RegisterBottleTypes(registry);
    RegisterLiquidTypes(registry);
    RegisterScreens(registry);
    RegisterAudioTypes(registry);
    RegisterObjectKindTypes(registry);
    MorvaneSdk::Core::RegisterCoreTypes(registry);
    MorvaneSdk::GameTool::BehaviourTree::RegisterBehaviourTreeTypes(registry);
    MorvaneSdk::UI::RegisterUiTypes(registry);
    // The save data registration is a template that receives game types as arguments. That lets
    // the SDK work with SkinDatabase and IntGameEvent without including the game's headers; the
    // types are chosen here, where both sides are known.
    MorvaneSdk::GameTool::SaveData::RegisterSaveDataTypes<SkinDatabase, IntGameEvent>(registry);
}

}  // namespace Upright
