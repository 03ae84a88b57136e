#pragma once

#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "sdk/ui/PopupUI.h"

namespace Upright {

// The five-star rating prompt. It opens with five stars lit; a rating of five stars leads to the
// store page and is never asked for again, any other rating only closes the prompt.
//
// Content fields: IsMultiUI, UrlMarket (the store-page pattern, "{0}" the application identifier),
// _listStar (refs to the lit-star objects, left to right), _btnStars (refs to the star buttons, left
// to right: the i-th selects i + 1 stars), _btnRate, _btnClose (refs to Buttons).
class PopupRateFiveStarUI : public MorvaneSdk::UI::PopupUI {
  public:
    static void Describe(engine::TypeBuilder<PopupRateFiveStarUI>& t);

    std::string UrlMarket = "market://details?id={0}";

    void OnUiShow() override;
    // id: the zero-based index of the chosen star (4: five stars).
    void SelectedStar(int id);
    void ShowStartWithIndex(int index);
    void BtnRate_Click();
    void BtnClose_Click();

    int IndexStar() const { return _indexStar; }
    const engine::Button* CloseButton() const { return _btnClose.Get(); }

  protected:
    void OnCreate() override;
    void OnDestroy() override;

  private:
    struct Wired {
        engine::Handle<engine::Button> button;
        engine::UiEvent<>::ListenerId listener;
    };
    void Wire(const engine::Handle<engine::Button>& button, std::function<void()> handler);

    std::vector<engine::Handle<engine::SceneObject>> _listStar;
    std::vector<engine::Handle<engine::Button>> _btnStars;
    engine::Handle<engine::Button> _btnRate;
    engine::Handle<engine::Button> _btnClose;
    int _indexStar = 4;
    std::vector<Wired> _wired;
};

}  // namespace Upright
