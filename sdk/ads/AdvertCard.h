#pragma once

#include <functional>
#include <string>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace MorvaneSdk::GameTool::Ads {

// A full-screen card that stands for an advert where no advert network draws one: the advert's
// title, the seconds still to watch, and a close button, so that a player sees a reward was paid
// for. It shows the offline manager's adverts (Show) and, by itself, the advert the platform's
// advertising stand-in has on show (the live manager's), whose close button it presses. An advert
// counts as watched once its countdown has run out; closed before that it was not. The countdown runs
// on real time, so a paused game does not stop it.
//
// The component's object stays active (it watches every frame); the card is its _panel, hidden while
// no advert shows. Content fields: _panel (ref to the card's object), _txtTitle, _txtCountdown (refs
// to Texts; the countdown shows "{0}" with the whole seconds left, then _watchedText), _btnClose
// (ref to a Button), _watchedText ["WATCHED"].
class AdvertCard : public engine::Component {
  public:
    // Whether the advert ran to its end before the player closed it.
    using Closed = std::function<void(bool watched)>;

    static void Describe(engine::TypeBuilder<AdvertCard>& t);

    // Shows the card for an advert of `seconds`; `closed` runs once, when the player closes it. A
    // card on show is taken over by the new advert: the earlier one's `closed` never runs.
    void Show(const std::string& title, double seconds, Closed closed);
    bool IsShowing() const { return _panel && _panel->ActiveSelf(); }
    double SecondsLeft() const;
    const engine::Button* CloseButton() const { return _btnClose.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

  private:
    enum class Source { None, Own, Network };
    void Close();
    void FollowNetwork();
    void ShowPanel(const std::string& title);
    void ShowCountdown(double secondsLeft);

    engine::Handle<engine::SceneObject> _panel;
    engine::Handle<engine::Text> _txtTitle;
    engine::Handle<engine::Text> _txtCountdown;
    engine::Handle<engine::Button> _btnClose;
    std::string _watchedText = "WATCHED";
    Source _source = Source::None;
    double _endsAt = 0.0;
    Closed _closed;
    engine::UiEvent<>::ListenerId _closeListener = 0;
};

}  // namespace MorvaneSdk::GameTool::Ads
