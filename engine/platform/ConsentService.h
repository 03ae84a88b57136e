#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/platform/ConsentForm.h"
#include "engine/platform/StandInAnswer.h"

namespace engine {

// What a consent request says about the user.
enum class ConsentDebugGeography { Disabled, EEA, NotEEA };
struct ConsentDebugSettings {
    ConsentDebugGeography DebugGeography = ConsentDebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};
struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> DebugSettings;
};
struct ConsentError {
    std::string Message;
};

// The consent SDK of the platform module, as the offline stand-in a desktop build has: the consent
// information is updated, the consent form loaded and shown when one is required, and the SDK says
// whether adverts may be requested. Every answer reaches the caller on the main thread at the start
// of a frame, through the world's MainThreadQueue. Reached as world.Service<ConsentService>().
//
// How it answers is the stand-in's to choose (tests, command-line options): the update at once,
// later, never or with an error (SetUpdateAnswer); a form required or not (SetFormRequired); the form
// step at once, later or failing to load (SetFormAnswer). A required form that loads is the real
// ConsentForm on the screen, and only a press on one of its buttons ends the form step. The form step
// always ends: its caller has paused the game around it, so a Never answer is taken as a form that
// failed to load.
// Adverts may be requested once the update has succeeded and either no form was required or the
// player chose "Consent".
class ConsentService : public WorldService {
  public:
    using Completed = std::function<void(std::optional<ConsentError>)>;

    explicit ConsentService(World& world) : _world(world) {}

    // SDK operations.
    void Update(const ConsentRequestParameters& parameters, Completed completed);
    void LoadAndShowConsentFormIfRequired(Completed dismissed);
    bool CanRequestAds() const;

    // The stand-in's steering.
    void SetUpdateAnswer(StandInAnswer answer) { _updateAnswer = std::move(answer); }
    void SetFormRequired(bool required) { _formRequired = required; }
    void SetFormAnswer(StandInAnswer answer) { _formAnswer = std::move(answer); }

    // What was asked: the parameters of every update, and how many form steps began.
    const std::vector<ConsentRequestParameters>& Updates() const { return _updates; }
    int FormRequests() const { return _formRequests; }
    // The form on the screen, or none.
    ConsentForm* Form() const { return _form.Get(); }
    std::optional<ConsentForm::Choice> LastChoice() const { return _choice; }

  private:
    void ShowForm(Completed dismissed);

    World& _world;
    StandInAnswer _updateAnswer;
    StandInAnswer _formAnswer;
    bool _formRequired = false;
    bool _updated = false;
    std::vector<ConsentRequestParameters> _updates;
    int _formRequests = 0;
    Handle<ConsentForm> _form;
    std::optional<ConsentForm::Choice> _choice;
};

}  // namespace engine
