#pragma once

#include <functional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace MorvaneSdk::GameTool::Ads {

// A full-screen card that stands for an advert where no advert network draws one (the offline
// manager in the window, a stand-in for the live one): the advert's title, the seconds still to
// watch, and a close button. The player sees that a reward was paid for: an advert counts as
// watched only once its countdown has run out; closed before that it was not. The countdown runs on
// real time, so a paused game does not stop it.
//
// The card's object is hidden until Show. Content fields: _txtTitle, _txtCountdown (refs to Texts;
// the countdown shows "{0}" with the whole seconds left, then _watchedText), _btnClose (ref to a
// Button), _watchedText ["WATCHED"].
class AdvertCard : public engine::Component {
  public:
    // Whether the advert ran to its end before the player closed it.
    using Closed = std::function<void(bool watched)>;

    static void Describe(engine::TypeBuilder<AdvertCard>& t);

    // Shows the card for an advert of `seconds`; `closed` runs once, when the player closes it. A
    // card on show is taken over by the new advert: the earlier one's `closed` never runs.
    void Show(const std::string& title, double seconds, Closed closed);
    bool IsShowing() const { return Owner().ActiveSelf(); }
    double SecondsLeft() const;
    const engine::Button* CloseButton() const { return _btnClose.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

  private:
    void Close();
    void ShowCountdown();

    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<engine::Text> _txtCountdown;
    engine::Handle<engine::Button> _btnClose;
    std::string _watchedText = "WATCHED";
    double _endsAt = 0.0;
    Closed _closed;
    engine::UiEvent<>::ListenerId _closeListener = 0;
};

}  // namespace MorvaneSdk::GameTool::Ads
