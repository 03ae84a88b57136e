/*
 * Plays the gameplay scene without a person: it feeds finger presses to the input service, steps
 * the harness one frame at a time and learns the result from the game-state channel. OnState,
 * called through the listener the constructor adds, prints each change and sets _outcome, which
 * Play looks at after every step. Continue goes on from there with the same _frame count and
 * presses through the end screen to the next start screen. Both close popups and answer tutorial
 * controls that would block the way.
 */
#include "app/HeadlessSession.h"

#include <algorithm>

#include "app/TutorialPointer.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/events/GameStateEvent.h"
#include "game/manager/GameManager.h"
#include "game/ui/CanvasManager.h"
#include "game/ui/LoseUI.h"
#include "game/ui/PopupNoAdsUI.h"
#include "game/ui/PopupRateFiveStarUI.h"
#include "game/ui/TutorialUI.h"
#include "game/ui/WinUI.h"

namespace Upright {
namespace {

constexpr const char* kGameStateChannel = "events/game_state";

template <class Screen>
Screen* Shown(engine::World& world) {
    for (Screen* screen : world.FindComponents<Screen>())
        if (screen->Owner().ActiveInHierarchy())
            return screen;
    return nullptr;
}

}  // namespace

const char* ToString(HeadlessSession::Outcome outcome) {
    switch (outcome) {
        case HeadlessSession::Outcome::Win:
            return "win";
        case HeadlessSession::Outcome::Lose:
            return "lose";
        case HeadlessSession::Outcome::None:
            return "none";
    }
    return "?";
}

HeadlessSession::HeadlessSession(engine::Harness& harness, std::ostream& out) : _harness(harness), _out(out) {
    auto games = harness.GetWorld().FindComponents<GameManager>();
    auto canvases = harness.GetWorld().FindComponents<CanvasManager>();
    auto states = harness.Cache().Fetch<GameStateEvent>(kGameStateChannel);
    // Leaving early adds no listener; Play and Continue give up at once when Ready() is false.
    if (games.empty() || canvases.empty() || !states)
        return;
    _game = games.front();
    _canvas = canvases.front();
    _states = states.Value();
    _states->AddListener(GameEventListener<GameState>::Of<&HeadlessSession::OnState>(this));
}

HeadlessSession::~HeadlessSession() {
    // The listener is bound to this object, so it must be off the channel before the object goes.
    if (_states)
        _states->RemoveListener(GameEventListener<GameState>::Of<&HeadlessSession::OnState>(this));
}

void HeadlessSession::OnState(GameState state) {
    _out << "frame " << _frame << ": " << ToString(state) << '\n';
    // The first result stands: a later one is printed but changes nothing until Play clears
    // _outcome.
    if (state == GameState::Win && _outcome == Outcome::None)
        _outcome = Outcome::Win;
    if (state == GameState::Lose && _outcome == Outcome::None)
        _outcome = Outcome::Lose;
}

bool HeadlessSession::StartScreenUp() const {
    return Ready() && _game->GetGameState() == GameState::Start && _canvas->IsLoadFirstUI() &&
           !ShownPopupClose();
}

// A press and a release between two frames: the next frame reads the press, the one after the
// release, which is when a button clicks.
void HeadlessSession::Tap(engine::Vec2 point) {
    auto& input = _harness.GetWorld().Service<engine::Input>();
    input.PressFinger(0, point);
    input.ReleaseFinger(0);
}

// As a player presses it: only once it is on the screen and nothing covers it (a popup that came
// up under the loading screen is closed when the loading has gone).
bool HeadlessSession::Press(const engine::Button& button) {
    WaitForTutorialPointer(_harness);
    auto& ui = _harness.GetWorld().Service<engine::UiSystem>();
    const auto rect = ui.ScreenRect(button.Owner());
    if (!rect || !ui.Reaches(button.Owner(), rect->Center()))
        return false;
    Tap(rect->Center());
    return true;
}

HeadlessSession::Outcome HeadlessSession::Play(const std::vector<uint64_t>& tapFrames, uint64_t maxFrames) {
    std::vector<uint64_t> taps = tapFrames;
    std::sort(taps.begin(), taps.end());
    size_t next = 0;
    return Play(
        [&](uint64_t frame) {
            bool tap = false;
            // Skips every entry up to this frame, so a frame listed twice gives one tap and a 0
            // gives none.
            for (; next < taps.size() && taps[next] <= frame; ++next)
                tap = tap || taps[next] == frame;
            return tap;
        },
        maxFrames);
}

HeadlessSession::Outcome HeadlessSession::Play(const std::function<bool(uint64_t)>& tapOn,
                                               uint64_t maxFrames) {
    if (!Ready())
        return Outcome::None;
    _outcome = Outcome::None;
    const engine::Vec2 middle = _harness.GetWorld().Service<engine::UiSystem>().ScreenSize() * 0.5f;
    for (_frame = 1; _frame <= maxFrames; ++_frame) {
        const bool answered = FollowDoubleJumpLesson();
        const bool popupUp = ClosePopup();
        // tapOn is asked on every frame, but its tap is dropped, not delayed, while a lesson's
        // press is under way or a popup is up.
        if (tapOn(_frame) && !answered && !popupUp)
            Tap(middle);
        _harness.StepFrames(1);
        // The observer is asked only while there is no result; its false ends the run with None.
        if (_outcome != Outcome::None || (_observer && !_observer(_frame)))
            break;
    }
    // A loop that ran out leaves _frame one too high: with maxFrames 600 it ends at 601 and goes
    // back to 600, from where Continue counts on.
    _frame = std::min(_frame, maxFrames);
    return _outcome;
}

const engine::Button* HeadlessSession::ShownContinueButton() const {
    engine::World& world = _harness.GetWorld();
    if (const WinUI* win = Shown<WinUI>(world))
        return win->ContinueButton();
    if (const LoseUI* lose = Shown<LoseUI>(world))
        return lose->ContinueButton();
    return nullptr;
}

const engine::Button* HeadlessSession::ShownTutorialControl() const {
    const TutorialUI* tutorial = Shown<TutorialUI>(_harness.GetWorld());
    return tutorial ? tutorial->ShownControl() : nullptr;
}

// A press takes two frames to click: the control is not pressed again before it has.
bool HeadlessSession::AnswerTutorial() {
    if (Answering())
        return false;
    const engine::Button* control = ShownTutorialControl();
    if (!control || !Press(*control))
        return false;
    // Taken from the world's clock, because _frame starts again at 1 with each Play.
    _answeredAt = _harness.GetWorld().GetTime().FrameCount();
    _out << "frame " << _frame << ": tutorial answered\n";
    return true;
}

bool HeadlessSession::Answering() const {
    // An answer at world frame 100 holds for 100 and 101; from 102 a control may be pressed again.
    return _answeredAt && _harness.GetWorld().GetTime().FrameCount() < *_answeredAt + 2;
}

bool HeadlessSession::FollowDoubleJumpLesson() {
    if (Answering())
        return true;
    const TutorialUI* tutorial = Shown<TutorialUI>(_harness.GetWorld());
    return tutorial && tutorial->IsDoubleJumpShown() && AnswerTutorial();
}

const engine::Button* HeadlessSession::ShownPopupClose() const {
    engine::World& world = _harness.GetWorld();
    if (const PopupRateFiveStarUI* rate = Shown<PopupRateFiveStarUI>(world))
        return rate->CloseButton();
    if (const PopupNoAdsUI* popup = Shown<PopupNoAdsUI>(world))
        return popup->CloseButton();
    return nullptr;
}

// The click comes two frames after the press; until the popup has gone its button is not pressed again.
bool HeadlessSession::ClosePopup() {
    const engine::Button* close = ShownPopupClose();
    if (!close) {
        // Forgetting the button lets the same popup be closed again when it next comes up.
        _pressedClose = nullptr;
        return false;
    }
    if (close != _pressedClose && Press(*close)) {
        _pressedClose = close;
        _out << "frame " << _frame << ": popup closed\n";
    }
    // True even when no press was made, as the popup is still up and the script's taps must wait.
    return true;
}

bool HeadlessSession::Continue(uint64_t maxFrames) {
    if (!Ready())
        return false;
    // maxFrames counts from the present frame, not from 1.
    const uint64_t last = _frame + maxFrames;
    bool pressed = false;
    while (_frame < last) {
        if (!pressed) {
            if (const engine::Button* button = ShownContinueButton()) {
                pressed = Press(*button);
                if (pressed)
                    _out << "frame " << _frame << ": continue pressed\n";
            }
        } else if (!ClosePopup() && !ShownContinueButton()) {
            // Reached once the end screen has gone and no popup is up; a tutorial control showing
            // then is pressed so that it does not hold up the start.
            AnswerTutorial();
        }
        ++_frame;
        _harness.StepFrames(1);
        // Only a start screen seen after the press counts as having gone on.
        if (pressed && StartScreenUp())
            return true;
    }
    return false;
}

}  // namespace Upright
