#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/SceneLoadOperation.h"
#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "game/ui/LoadingUI.h"
#include "sdk/core/CompletedChecking.h"

namespace Upright {

// The boot of the launch scene. It puts up the loading screen and brings the services up in a fixed
// order, each slow step under its own time-out on game time, so that a missing network or an
// unanswered consent form never holds the game: remote configuration, then consent (the form pauses
// the game, and with it consent's time-out), then the advert managers, then the gameplay scene,
// loaded in the background and activated once it and every screen are ready and the bar's last
// stage has run its minimum time. The bar covers 0 to 0.5 here; the gameplay scene's canvas manager
// carries it on to 1.
//
// The managers it calls live in the launch scene and must exist when it starts. The two services'
// completions only set atomic flags, which the boot reads once a frame: remote configuration may
// report from another thread.
//
// Content fields: _timeLoading [1] (seconds), _gameplayScene (scene key), _firebaseLoadTimeout [4],
// _umpLoadTimeout [4] (seconds of game time).
class LaunchApp : public engine::Component {
  public:
    // Where the boot is: waiting for remote configuration, for consent, for the scene load, then
    // running the last bar stage, whose end activates the gameplay scene.
    enum class Stage { NotStarted, RemoteConfig, Consent, SceneLoad, Activation };

    static void Describe(engine::TypeBuilder<LaunchApp>& t);

    Stage CurrentStage() const { return _stage; }
    float TimeLoadFirebase() const { return _timeLoadFirebase; }
    float TimeLoadUmp() const { return _timeLoadUmp; }
    bool IsCheckLoadFirebase() const { return _flags->_isCheckLoadFirebase; }
    bool IsCheckLoadUmp() const { return _flags->_isCheckLoadUmp; }

  protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    engine::Routine Boot();
    void ShowLoading();
    void RunPanel(float timeplay, float from, float end, std::function<void()> completed,
                  LoadingUI::Checks checks);
    engine::Routine WaitThen(LoadingUI::Checks checks, std::function<void()> completed);
    void StartRemoteConfiguration();
    void StartConsent();
    void HandOnRemoteValues();
    void StartAdverts();
    void LoadGameplayScene();
    void ActivateGameplayScene();

    float _timeLoading = 1.0f;
    std::string _gameplayScene;
    float _firebaseLoadTimeout = 4.0f;
    float _umpLoadTimeout = 4.0f;

    // Shared with the services' completions, which may come late, from another thread, or after this
    // component is gone.
    struct StepFlags {
        std::atomic<bool> _isRunLoadFirebase = false;
        std::atomic<bool> _isCheckLoadFirebase = false;
        std::atomic<bool> _isRunLoadUmp = false;
        std::atomic<bool> _isCheckLoadUmp = false;
    };
    std::shared_ptr<StepFlags> _flags = std::make_shared<StepFlags>();
    float _timeLoadFirebase = 0.0f;
    float _timeLoadUmp = 0.0f;

    Stage _stage = Stage::NotStarted;
    std::shared_ptr<MorvaneSdk::Core::CompletedChecking> _sceneLoaded;
    engine::SceneLoadOperation _sceneLoad;
    engine::Handle<LoadingUI> _loadingUI;
    engine::RoutineHandle _boot;
};

}  // namespace Upright
