#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Button;
class World;

// The consent form the consent stand-in puts on the screen: a full-screen canvas over every other
// (its backdrop takes every touch, so nothing under it can be pressed) with a short notice and two
// buttons. A press on either button tells the owner the choice once and removes the form.
class ConsentForm : public Component {
  public:
    enum class Choice { Consent, DoNotConsent };
    using Chosen = std::function<void(Choice)>;

    // Drawn over every screen of the game.
    static constexpr int kSortOrder = 1000;

    // A new form in the active scene; `chosen` runs on the press of a button (main thread).
    static ConsentForm& Show(World& world, Chosen chosen);

    Button* ConsentButton() const { return _consent.Get(); }
    Button* DoNotConsentButton() const { return _doNotConsent.Get(); }
    // What a press on that button does.
    void Choose(Choice choice);

  private:
    void Build();

    Chosen _chosen;
    Handle<Button> _consent;
    Handle<Button> _doNotConsent;
    bool _answered = false;
};

}  // namespace engine
