/*
 * Turns a block's wait before its rotation into a dial angle and a blink. While the block reports
 * that it waits, each update adds the frame's time to _waited, divides it by the block's delay and
 * hands the fraction to Show, which poses the dial and blinkers. When the wait ends, one Show(0)
 * puts them back to rest.
 */
#include "game/objects/TurnTell.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/objects/BoxRotateObject.h"

namespace Upright {

void TurnTell::Describe(engine::TypeBuilder<TurnTell>& t) {
    t.Field("_dial", &TurnTell::_dial);
    t.Field("_blinkers", &TurnTell::_blinkers);
    t.Field("_dialTurns", &TurnTell::_dialTurns);
    t.Field("_blinksAtStart", &TurnTell::_blinksAtStart);
    t.Field("_blinksAtEnd", &TurnTell::_blinksAtEnd);
}

void TurnTell::OnCreate() {
    _block = Owner().GetComponent<BoxRotateObject>();
    if (_dial)
        _dialRest = _dial->GetTransform().LocalRotation();
}

void TurnTell::OnUpdate() {
    const BoxRotateObject* block = _block.Get();
    if (!block || !block->IsWaitingToRotate()) {
        // True only on the first update after a wait: both values are then cleared, so idle frames
        // leave the parts alone.
        if (_waited > 0.0f || _progress > 0.0f)
            Show(0.0f);
        _waited = 0.0f;
        return;
    }
    const float delta = static_cast<float>(GetWorld().GetTime().DeltaTime());
    _waited += delta;
    const float delay = block->DelayToRotate();
    // A delay of zero counts as a finished wait, which avoids the division.
    const float progress = delay > 0.0f ? std::min(1.0f, _waited / delay) : 1.0f;
    // Summing the rate frame by frame keeps the phase continuous as the rate climbs: with 2 and
    // 10, half-way through runs at 6 blinks per second.
    _blinkPhase += delta * (_blinksAtStart + (_blinksAtEnd - _blinksAtStart) * progress);
    Show(progress);
}

void TurnTell::Show(float progress) {
    _progress = progress;
    if (progress == 0.0f)
        _blinkPhase = 0.0f;
    if (_dial)
        _dial->GetTransform().SetLocalRotation(
            _dialRest * engine::EulerToQuat(engine::Vec3(0.0f, 0.0f, -360.0f * _dialTurns * progress)));
    // Lit for the first half of each blink; always lit while the block does not wait.
    const bool lit =
        progress == 0.0f || _blinkPhase - static_cast<float>(static_cast<int>(_blinkPhase)) < 0.5f;
    for (const auto& blinker : _blinkers)
        if (blinker && blinker->ActiveSelf() != lit)
            blinker->SetActive(lit);
}

}  // namespace Upright
