/*
 * Turns taps into jumps and flips of a rigid body, judges landings from contacts, and swaps the
 * bottle's skins and trails. OnUpdate counts a tap and calls Jump, which launches the body and
 * starts a tweened turn. The first contact in play stops that turn, and a downward sphere cast
 * decides whether it was a landing, which gives the jumps back. _countJump, _isGround and
 * _isCheckJump carry this state between frames, contacts and delayed calls. OnCreate must run
 * before a skin or trail is changed, since it gathers the lists that the ids index.
 */
#include "game/controller/BottleController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routines/Routines.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/tween/TweenManager.h"
#include "game/controller/BottleAudioController.h"
#include "game/controller/FollowTarget.h"
#include "game/manager/ApplicationLifetimeScope.h"
#include "game/manager/GameManager.h"
#include "game/manager/VibrationManager.h"
#include "game/objects/InteractableObject.h"
#include "sdk/core/CompositeFormat.h"
#include "sdk/save_data/SaveManager.h"

namespace Upright {
namespace {

using MorvaneSdk::GameTool::SaveData::SaveManager;

const engine::Vec3 kPlacePosition{0.0f, 3.0f, 0.0f};
// The same orientation as kUprightEuler, but the tween runs through the numbers: from z 0 this
// target gives a full turn, while a target of 0 gives none.
const engine::Vec3 kFlipEuler{0.0f, 0.0f, -360.0f};
const engine::Vec3 kUprightEuler{0.0f, 0.0f, 0.0f};
const engine::Vec3 kDown{0.0f, -1.0f, 0.0f};
// In seconds; landings within this time after a vibration do not start another one.
constexpr double kVibrationQuietTime = 0.1;

}  // namespace

BottleController::BottleController() = default;
BottleController::~BottleController() = default;

// The strings are the names content uses, odd spellings included, so a field may be renamed in C++
// but its string has to stay.
void BottleController::Describe(engine::TypeBuilder<BottleController>& t) {
    t.Field("_gameManager", &BottleController::_gameManager);
    t.Field("_audioCtrl", &BottleController::_audioCtrl);
    t.Field("_bottleRig", &BottleController::_bottleRig);
    t.Field("_jumpDir1", &BottleController::_jumpDir1);
    t.Field("_jumpPower1", &BottleController::_jumpPower1);
    t.Field("_jumpDir2", &BottleController::_jumpDir2);
    t.Field("_jumpPower2", &BottleController::_jumpPower2);
    t.Field("_bodyEaseCuver", &BottleController::_bodyEaseCuver);
    t.Field("_durationRotate", &BottleController::_durationRotate);
    t.Field("gravityScale", &BottleController::gravityScale);
    t.Field("_followTarget", &BottleController::_followTarget);
    t.Field("_timeIntervalJump", &BottleController::_timeIntervalJump);
    t.Field("_rayCastLayer", &BottleController::_rayCastLayer);
    t.Field("_disRaycast", &BottleController::_disRaycast);
    t.Field("_raycastRadiusOffset", &BottleController::_raycastRadiusOffset);
    t.Field("_planeTag", &BottleController::_planeTag);
    t.Field("_bookTag", &BottleController::_bookTag);
    t.Field("_firePlaceTag", &BottleController::_firePlaceTag);
    t.Field("_effectDie", &BottleController::_effectDie);
    t.Field("_bodyParrent", &BottleController::_bodyParrent);
    t.Field("_bodyHolder", &BottleController::_bodyHolder);
    t.Field("_trailHolder", &BottleController::_trailHolder);
    t.Field("_effectChangeBody", &BottleController::_effectChangeBody);
    t.Field("_jumpInShopForce", &BottleController::_jumpInShopForce);
    t.Field("_jumpInShopPower", &BottleController::_jumpInShopPower);
    t.Field("_durationRotateJumpShop", &BottleController::_durationRotateJumpShop);
    t.Field("_effectSmoke", &BottleController::_effectSmoke);
    t.Field("_timePlayEffectSmoke", &BottleController::_timePlayEffectSmoke);
}

void BottleController::DeclareInjected(engine::Injector& in) {
    // A field the file sets wins; a prefab instance cannot name the scene's manager and gets it here.
    if (!_gameManager)
        in.Fill(_gameManager);
}

// ---------------------------------------------------------------- creation

void BottleController::OnCreate() {
    Inject(*this, GameScope::Global);
    // A skin or trail id is the child's position under its holder. Reordering the children in the
    // prefab therefore changes what already saved ids show.
    _listBody = ChildrenOf(_bodyHolder);
    _listTrails = ChildrenOf(_trailHolder);
    // -1 matches no valid id. With 0 here, the first request for skin or trail 0 would be taken
    // for the one already shown and skipped.
    _currentBodyIndex = -1;
    _currentTrailIndex = -1;
    ShowSavedChoice();
}

// At creation there is no shown skin or trail to keep, so a saved id the bottle has no child for (a
// save from another catalogue, or edited by hand) would leave it without a body and its collider: the
// first one stands in and is saved in its place.
void BottleController::ShowSavedChoice() {
    SaveManager* save = SaveManager::Instance();
    if (!save) {
        engine::Log::Warning(
            "BottleController: no SaveManager; the first skin and trail are shown and not saved");
        ChangeBottleBody(0);
        ChangeBottleTrail(0, false);
        return;
    }
    // The body needs no write-back here, because ChangeBottleBody saves the id it shows.
    // ChangeBottleTrail does not save, so a replaced trail id is stored by hand below.
    ChangeBottleBody(SavedOrFirst(_listBody, save->GameData().PlayerBodyID, "skin"));
    const int trail = SavedOrFirst(_listTrails, save->GameData().PlayerTrailID, "trail");
    if (trail != save->GameData().PlayerTrailID) {
        save->GameData().PlayerTrailID = trail;
        save->SaveGameData();
    }
    ChangeBottleTrail(trail, false);
}

int BottleController::SavedOrFirst(const std::vector<engine::Handle<engine::SceneObject>>& list, int saved,
                                   const char* what) {
    // With an empty list there is no first entry to fall back on, so the saved id is passed
    // through and the save keeps it.
    if (list.empty() || IsEntry(list, saved))
        return saved;
    engine::Log::Warning("BottleController: the saved " + std::string(what) + " " + std::to_string(saved) +
                         " is not one of the bottle's " + std::to_string(list.size()) + "; " + what +
                         " 0 is shown and saved instead");
    return 0;
}

std::vector<engine::Handle<engine::SceneObject>> BottleController::ChildrenOf(
    const engine::Handle<engine::SceneObject>& holder) {
    std::vector<engine::Handle<engine::SceneObject>> list;
    if (holder)
        for (engine::SceneObject* child : holder->Children())
            list.emplace_back(child);
    return list;
}

// ---------------------------------------------------------------- taps and jumps

GameState BottleController::CurrentState() const {
    // Without a manager the state reads as None, which is never Play, so taps, pushes and landings
    // are all ignored.
    return _gameManager ? _gameManager->GetGameState() : GameState::None;
}

// A count of 0 or 1 lets a tap through, so the bottle gets two jumps: the taps raise it to 1 and
// then 2, and a third is refused until a landing or reset sets it back to 0.
void BottleController::OnUpdate() {
    if (CurrentState() != GameState::Play || _countJump > 1 || !TapBeganThisFrame())
        return;
    _isGround = false;
    ++_countJump;
    Jump();
}

// Looks at the first touch only, and only in the frame it begins, so holding a finger down does
// not jump again. A touch that starts over the UI belongs to the UI.
bool BottleController::TapBeganThisFrame() const {
    const engine::Input& input = GetWorld().Service<engine::Input>();
    if (input.TouchCount() == 0)
        return false;
    const engine::Touch touch = input.GetTouch(0);
    return touch.phase == engine::TouchPhase::Began && !input.IsPointerOverUI(touch.fingerId);
}

// Jumps without a tap, and without OnUpdate's checks of the game state and the jump count. It
// still counts as a jump, so after a reset one tap is left.
void BottleController::JumpStart() {
    ++_countJump;
    _isGround = false;
    Jump();
}

void BottleController::Jump() {
    SetFollow(nullptr);
    // The tap is already counted: a tap during the cooldown uses up a jump without moving the bottle.
    if (_isCheckJump)
        return;
    StartCooldown();
    // The count was raised before this call, so 1 means the first jump and 2 the double jump.
    const bool isDouble = _countJump >= 2;
    LaunchWithVelocity(isDouble ? _jumpPower2 * _jumpDir2 : _jumpPower1 * _jumpDir1);
    StartRotation(kFlipEuler, _durationRotate);
    // Touching the fireplace only sets the flag; the smoke starts with the next jump that really
    // launches, and clearing the flag keeps it to that one jump.
    if (_isTriggerFireplace) {
        RunEffectSmoke();
        _isTriggerFireplace = false;
        _isJumpInSelectedTrail = false;
    }
    if (BottleAudioController* audio = _audioCtrl.Get()) {
        if (_countJump <= 1)
            audio->PlaySoundJump1();
        else
            audio->PlaySoundJump2();
    }
}

void BottleController::StartCooldown() {
    _isCheckJump = true;
    engine::Routines::Delay(
        _timeIntervalJump, [this] { CheckJump(); }, this);
}

// The impulse is the wanted velocity minus the current one: for a body of unit mass the launch
// replaces whatever the bottle was doing (falling, pushed by a fan).
void BottleController::LaunchWithVelocity(const engine::Vec3& velocity) {
    engine::RigidBody* rig = _bottleRig.Get();
    if (!rig)
        return;
    rig->SetAngularVelocity(engine::Vec3(0.0f));
    // Falling at (0, -4, 0) with (2, 6, 0) wanted, the impulse is (2, 10, 0), and unit mass ends
    // at exactly (2, 6, 0). With mass 2 only half the change would arrive, giving (1, 1, 0), so
    // the body's mass matters to how jumps feel.
    rig->AddForce(velocity - rig->Velocity(), engine::ForceMode::Impulse);
}

// Every turn of the bottle is driven on its body from the current Euler readings to the target as
// written (no wrapping), so a flip to z -360 always ends upright after one full turn or more.
void BottleController::StartRotation(const engine::Vec3& targetEuler, float duration) {
    StopRotation();
    engine::RigidBody* rig = _bottleRig.Get();
    if (!rig)
        return;
    // The tween's callbacks run in later frames, so they hold a handle and test it each time
    // instead of keeping a raw pointer to a body that may be gone by then.
    engine::Handle<engine::RigidBody> body(rig);
    auto get = [body] { return body ? engine::QuatToEuler(body->Rotation()) : engine::Vec3(0.0f); };
    auto set = [body](engine::Vec3 euler) {
        if (body)
            body->SetRotation(engine::EulerToQuat(euler));
    };
    // Beyond360 keeps the target as a plain number: from z 0 to -360 is a whole turn, where the
    // shortest way would be no turn at all. On completion SetUpright removes leftover spin and
    // sets the exact upright rotation.
    tweenRotate = GetWorld()
                      .Service<engine::TweenManager>()
                      .Rotation(get, set, targetEuler, duration, engine::RotateMode::Beyond360)
                      .SetEase(_bodyEaseCuver)
                      .SetTarget(static_cast<const engine::Object*>(this))
                      .OnComplete([this] { SetUpright(); });
}

void BottleController::StopRotation() {
    tweenRotate.Kill(false);
    tweenRotate = engine::Tween();
}

void BottleController::SetUpright() {
    if (engine::RigidBody* rig = _bottleRig.Get()) {
        rig->SetAngularVelocity(engine::Vec3(0.0f));
        rig->SetRotation(engine::kIdentityRotation);
    }
}

// A launch that the player did not tap for. It bypasses Jump, so neither a running cooldown nor
// the jump count can hold it back, and it turns the bottle to upright instead of flipping it.
void BottleController::TriggerToasterToJump() {
    RessetRigibodyTOJump();
    StartCooldown();
    const engine::Vec3 velocity = _jumpPower1 * _jumpDir1;
    if (engine::RigidBody* rig = _bottleRig.Get()) {
        const engine::Vec3 impulse = velocity - rig->Velocity();
        rig->SetAngularVelocity(engine::Vec3(0.0f));
        rig->AddForce(impulse, engine::ForceMode::Impulse);
        using MorvaneSdk::Core::CompositeFormat;
        engine::Log::Info("Forece: " + CompositeFormat::Text(glm::length(impulse)) +
                          CompositeFormat::Text(glm::length(rig->Velocity())));
    }
    StartRotation(kUprightEuler, _durationRotate);
    if (BottleAudioController* audio = _audioCtrl.Get())
        audio->PlaySoundJump1();
    _isGround = false;
    // Set after the reset above, which puts the count at 0 and marks the bottle as grounded. With
    // 1 the launch counts as the first jump, and the player has the double jump left.
    _countJump = 1;
}

// Puts the bottle in its landed state: at rest, with both jumps available. Any launch has to come
// after this call, as the speed it gives would be wiped out here.
void BottleController::RessetRigibodyTOJump() {
    if (engine::RigidBody* rig = _bottleRig.Get()) {
        rig->SetVelocity(engine::Vec3(0.0f));
        rig->SetAngularVelocity(engine::Vec3(0.0f));
    }
    _countJump = 0;
    _isGround = true;
}

// ---------------------------------------------------------------- game flow

void BottleController::ResetBottle(const engine::Vec3& position) {
    engine::RigidBody* rig = _bottleRig.Get();
    if (rig) {
        rig->SetPosition(position);
        rig->SetRotation(engine::kIdentityRotation);
    } else {
        GetTransform().SetPosition(position);
        GetTransform().SetRotation(engine::kIdentityRotation);
    }
    _isTriggerFireplace = false;
    StopSmoke();
    SetFollow(nullptr);
    SetObjectActive(_effectDie, false);
    SetObjectActive(_bodyParrent, true);
    if (rig) {
        // Speeds are cleared before the body goes back to physics, so it starts from rest at the
        // new place.
        rig->SetAngularVelocity(engine::Vec3(0.0f));
        rig->SetVelocity(engine::Vec3(0.0f));
        rig->SetIsKinematic(false);
    }
    _countJump = 0;
    // The bottle is placed in the air, so it counts as not grounded until a probe finds a landing.
    _isGround = false;
}

void BottleController::FrezeeRigibodyBottle(bool isFrezee) {
    if (engine::RigidBody* rig = _bottleRig.Get())
        rig->SetIsKinematic(isFrezee);
    // Kept apart from the body's kinematic flag, because OnPhysicsStep reads it to hold back the
    // extra gravity.
    _isFrezee = isFrezee;
}

void BottleController::ShopFreezePosXBottle(bool isFreeze) {
    if (engine::RigidBody* rig = _bottleRig.Get())
        rig->SetConstraint(engine::RigidBodyConstraints::FreezePositionX, isFreeze);
}

// For pushes from level objects; outside Play they have no effect, so a bottle that has won or
// lost is not moved by them.
void BottleController::AddForceToBottle(const engine::Vec3& force, engine::ForceMode mode) {
    if (CurrentState() != GameState::Play)
        return;
    if (engine::RigidBody* rig = _bottleRig.Get())
        rig->AddForce(force, mode);
}

void BottleController::SetFollow(engine::Transform* target) {
    if (FollowTarget* follow = _followTarget.Get())
        follow->SetFollow(target);
}

// The extra gravity comes on top of the gravity the body itself may receive.
void BottleController::OnPhysicsStep() {
    if (_isFrezee)
        return;
    // The force is not scaled by mass. With gravity at -9.81 and gravityScale 2 it is -19.62, and
    // a unit mass that also receives normal gravity accelerates at -29.43.
    if (engine::RigidBody* rig = _bottleRig.Get())
        rig->AddForce(GetWorld().Service<engine::PhysicsWorld>().Gravity() * gravityScale,
                      engine::ForceMode::Force);
}

// ---------------------------------------------------------------- contacts and landing

void BottleController::OnContactBegin(const engine::Contact& contact) {
    // Cleared ahead of the state check, so that contacts outside Play, such as landing after a
    // trail preview, allow the next preview.
    _isJumpInSelectedTrail = false;
    if (CurrentState() != GameState::Play)
        return;
    // From the first contact on, physics turns the bottle.
    StopRotation();
    LandingProbe(contact, _disRaycast, _raycastAngle, true);
    const std::string& tag = contact.OtherTag();
    // A book gives the jumps back on any touch, even when the probe finds nothing below. Like the
    // other two tags, an unset one is skipped so that it cannot match an empty tag.
    if (!_bookTag.empty() && tag == _bookTag)
        RessetRigibodyTOJump();
    if (!_planeTag.empty() && tag == _planeTag) {
        Die();
        return;
    }
    if (!_firePlaceTag.empty() && tag == _firePlaceTag)
        _isTriggerFireplace = true;
}

void BottleController::OnContactStay(const engine::Contact& contact) {
    // During the cooldown a contact that began at take-off cannot count as a landing.
    if (CurrentState() == GameState::Play && !_isGround && !_isCheckJump)
        LandingProbe(contact, _disRaycast, _raycastAngle, false);
}

// Counts a contact as a landing when the sphere cast down finds the very object that was touched.
// Brushing a wall while above a table is no landing, since the cast finds the table. Touching a
// book only needs something below, whichever object that is.
void BottleController::LandingProbe(const engine::Contact& contact, float length, float radius,
                                    bool isVibration) {
    const std::optional<engine::RaycastHit> hit = CastProbe(length, radius);
    if (!hit)
        return;
    engine::SceneObject& touched = contact.OtherBodyObject();
    engine::SceneObject& found = hit->collider->Owner();
    const bool touchedIsBook = !_bookTag.empty() && touched.CompareTag(_bookTag);
    if (!touchedIsBook && &found != &touched)
        return;
    // Comes before ActiveObject, because the reset zeroes the velocity and would cancel any launch
    // the object gives the bottle.
    RessetRigibodyTOJump();
    if (InteractableObject* interactable = found.GetComponent<InteractableObject>())
        interactable->ActiveObject(_bottleRig.Get());
    if (isVibration && !_isPlayVibration)
        PlayLandingVibration();
}

std::optional<engine::RaycastHit> BottleController::CastProbe(float length, float radius) const {
    const engine::Vec3 origin = _bottleRig ? _bottleRig->Position() : GetTransform().Position();
    return GetWorld().Service<engine::PhysicsWorld>().SphereCast(origin, radius, kDown, length,
                                                                 _rayCastLayer);
}

void BottleController::PlayLandingVibration() {
    // Several contacts can begin almost together; the flag lets the first one vibrate and mutes
    // the rest until ResetVibrate is called.
    _isPlayVibration = true;
    if (VibrationManager* vibration = VibrationManager::Instance())
        vibration->PlayVibratePop();
    engine::Routines::Delay(
        kVibrationQuietTime, [this] { ResetVibrate(); }, this);
}

void BottleController::Die() {
    SetObjectActive(_effectDie, true);
    SetObjectActive(_bodyParrent, false);
    if (engine::RigidBody* rig = _bottleRig.Get())
        rig->SetIsKinematic(true);
    if (GameManager* game = _gameManager.Get())
        game->LoseGame();
    if (BottleAudioController* audio = _audioCtrl.Get())
        audio->PlaySoundDie();
}

// ---------------------------------------------------------------- skins, trails and effects

bool BottleController::IsEntry(const std::vector<engine::Handle<engine::SceneObject>>& list, int id) {
    // Valid ids run from 0 to size - 1, so 0 to 2 for three children. The handle is tested too, as
    // a child may have been destroyed since the list was made.
    return id >= 0 && static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)];
}

bool BottleController::HasEntry(const std::vector<engine::Handle<engine::SceneObject>>& list, int id,
                                const char* what) const {
    if (IsEntry(list, id))
        return true;
    engine::Log::Error("BottleController: there is no " + std::string(what) + " " + std::to_string(id) +
                       " (the bottle has " + std::to_string(list.size()) + "); the current one stays");
    return false;
}

// Asking for the skin already shown does nothing, not even a reset. An actual change saves the id,
// refits the landing probe to the new collider and puts the bottle back at kPlacePosition.
void BottleController::ChangeBottleBody(int id) {
    if (id == _currentBodyIndex || !HasEntry(_listBody, id, "skin"))
        return;
    SetObjectActive(_currentBody, false);
    _currentBody = _listBody[static_cast<size_t>(id)];
    _currentBodyIndex = id;
    _currentBody->SetActive(true);
    if (SaveManager* save = SaveManager::Instance()) {
        save->GameData().PlayerBodyID = id;
        save->SaveGameData();
    }
    UpdateProbeRadius(*_currentBody);
    ResetBottle(kPlacePosition);
}

void BottleController::UpdateProbeRadius(engine::SceneObject& body) {
    const auto* box = body.GetComponentInChildren<engine::BoxCollider>(true);
    if (!box) {
        engine::Log::Warning("BottleController: skin '" + body.Name() +
                             "' has no BoxCollider; the landing probe keeps its radius");
        return;
    }
    // Holds a radius in spite of its name: half the box's width plus the offset. A width of 0.8
    // and an offset of -0.05 give 0.35.
    _raycastAngle = _raycastRadiusOffset + 0.5f * box->Size().x;
}

void BottleController::ChangeBottleTrail(int id, bool isRunAni) {
    if (id != _currentTrailIndex) {
        if (!HasEntry(_listTrails, id, "trail"))
            return;
        SetObjectActive(_currentTrail, false);
        _currentTrail = _listTrails[static_cast<size_t>(id)];
        _currentTrailIndex = id;
        _currentTrail->SetActive(true);
    }
    // Also for the trail already shown, but at most once until the bottle touches something again.
    if (isRunAni && !_isJumpInSelectedTrail) {
        _isJumpInSelectedTrail = true;
        PreviewJump();
    }
}

// Uses neither the jump count nor the cooldown, so a preview costs the player no jumps.
void BottleController::PreviewJump() {
    LaunchWithVelocity(_jumpInShopPower * _jumpInShopForce);
    StartRotation(kFlipEuler, _durationRotateJumpShop);
}

void BottleController::ShowTrail(bool isTrails) {
    // Switches the holder and not the trail itself, so the chosen trail is still the active one
    // when the holder is shown again.
    SetObjectActive(_trailHolder, isTrails);
    if (!isTrails || !_currentTrail)
        return;
    // No streak from wherever the bottle was while the trail was hidden.
    std::vector<engine::TrailRenderer*> trails;
    _currentTrail->GetComponentsInChildren(trails, true);
    for (engine::TrailRenderer* trail : trails)
        trail->Clear();
}

void BottleController::PlayEffectNewBody() {
    engine::SceneObject* effect = _effectChangeBody.Get();
    if (!effect)
        return;
    // Showing the object may already play its particles (they play on enable by default); stopping
    // them first tells that apart, so that one call gives one burst from now.
    std::vector<engine::ParticleEffect*> particles;
    effect->GetComponentsInChildren(particles, true);
    for (engine::ParticleEffect* p : particles)
        p->Stop();
    effect->SetActive(true);
    // Effects that started on their own when the object was shown are already emitting and are
    // left alone; the others are started here.
    for (engine::ParticleEffect* p : particles)
        if (p->IsLive() && !p->IsEmitting())
            p->Play();
}

void BottleController::RunEffectSmoke() {
    // An older timer must not hide the new smoke. With 2 seconds of smoke and jumps at 0 and 1.5,
    // the first timer would otherwise end the second smoke after half a second.
    StopSmoke();
    _runEffectSmokeCoroutine = engine::Routines::Start(this, SmokeRoutine());
}

engine::Routine BottleController::SmokeRoutine() {
    SetObjectActive(_effectSmoke, true);
    co_await engine::WaitForSeconds{_timePlayEffectSmoke};
    SetObjectActive(_effectSmoke, false);
}

// Stops the smoke's timer only: the smoke object stays as it is.
void BottleController::StopSmoke() {
    _runEffectSmokeCoroutine.Stop();
    _runEffectSmokeCoroutine = engine::RoutineHandle();
}

// An unset or expired handle is skipped, which makes effects and holders optional in content.
void BottleController::SetObjectActive(const engine::Handle<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

}  // namespace Upright
