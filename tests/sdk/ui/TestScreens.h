/*
 * Gives the UI tests one countable screen per layer plus one with an unknown layer, and registers
 * them under fixed names so that scene and asset files can create them.
 */
#pragma once

#include "engine/assets/TypeRegistry.h"
#include "sdk/ui/AllwayTopUI.h"
#include "sdk/ui/NormalUI.h"
#include "sdk/ui/PopupUI.h"

// Screens for the tests: each counts its creation and its shows.
template <class Layer>
class CountingScreen : public Layer {
  public:
    int creates = 0;
    int shows = 0;
    void OnUiShow() override {
        ++shows;
        // The layer's own show must still run, because it activates the screen and runs the open
        // callbacks.
        Layer::OnUiShow();
    }

  protected:
    void OnCreate() override { ++creates; }
};

class TestNormalScreen : public CountingScreen<MorvaneSdk::UI::NormalUI> {};
class TestPopupScreen : public CountingScreen<MorvaneSdk::UI::PopupUI> {};
class TestTopScreen : public CountingScreen<MorvaneSdk::UI::AllwayTopUI> {};

// A layer value outside the three.
class OddLayerScreen : public MorvaneSdk::UI::BaseUI {
  public:
    ::MorvaneSdk::UI::UILayer UILayer() const override { return static_cast<::MorvaneSdk::UI::UILayer>(7); }
};

// Call this before loading content that uses these names.
inline void RegisterTestScreens(engine::TypeRegistry& registry) {
    registry.RegisterComponent<TestNormalScreen>("TestNormalScreen");
    registry.RegisterComponent<TestPopupScreen>("TestPopupScreen");
    registry.RegisterComponent<TestTopScreen>("TestTopScreen");
    registry.RegisterComponent<OddLayerScreen>("OddLayerScreen");
}
