/*
 * Runs the two consent steps against preset answers. Each step gives Deliver one continuation for
 * success and one for failure, and the caller's callback is called from there or, when a form is
 * shown, from the button press. The steps share _updated and _choice, from which CanRequestAds
 * works out its reply.
 */
#include "engine/platform/ConsentService.h"

#include "engine/platform/MainThreadQueue.h"

namespace engine {

void ConsentService::Update(const ConsentRequestParameters& parameters, Completed completed) {
    _updates.push_back(parameters);
    Deliver(
        _world.Service<MainThreadQueue>(), _updateAnswer,
        [this, completed] {
            // Set first, so a callback that asks CanRequestAds already sees the successful update.
            _updated = true;
            if (completed)
                completed(std::nullopt);
        },
        [completed](const std::string& reason) {
            if (completed)
                completed(ConsentError{reason});
        });
}

void ConsentService::LoadAndShowConsentFormIfRequired(Completed dismissed) {
    ++_formRequests;
    const StandInAnswer answer = _formAnswer.kind == StandInAnswer::Kind::Never
                                     ? StandInAnswer::Failure("the consent form did not load")
                                     : _formAnswer;
    Deliver(
        _world.Service<MainThreadQueue>(), answer,
        [this, dismissed] {
            // Both flags are read on delivery, not when the step was asked for. A required form
            // without a successful update is passed over without an error, and CanRequestAds stays
            // false.
            if (_formRequired && _updated)
                ShowForm(dismissed);
            else if (dismissed)
                dismissed(std::nullopt);
        },
        [dismissed](const std::string& reason) {
            if (dismissed)
                dismissed(ConsentError{reason});
        });
}

// The form answers from a button's click, which is already on the main thread.
void ConsentService::ShowForm(Completed dismissed) {
    _form = Handle<ConsentForm>(&ConsentForm::Show(_world, [this, dismissed](ConsentForm::Choice choice) {
        _choice = choice;
        if (dismissed)
            dismissed(std::nullopt);
    }));
}

bool ConsentService::CanRequestAds() const {
    if (!_updated)
        return false;
    return !_formRequired || _choice == ConsentForm::Choice::Consent;
}

}  // namespace engine
