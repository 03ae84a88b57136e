#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TypeBuilder.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/di/Injector.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/tween/Tween.h"
#include "game/events/GameState.h"

namespace engine {
class RigidBody;
class SceneObject;
class Transform;
}  // namespace engine

namespace Upright {

class BottleAudioController;
class FollowTarget;
class GameManager;

// The player's bottle: taps make it jump (one jump and one double jump per flight), every jump
// replaces its velocity with a tuned launch vector and starts a scripted flip that ends upright, and
// extra gravity pulls it down. Its contacts decide the rest: a landing counts only when a short
// downward sphere probe finds the very object the bottle touches, which stops the bottle, re-arms the
// jumps and activates that object; touching the floor loses the level. It also carries every skin and
// trail as inactive children and shows the chosen one.
//
// Lives on the object that carries the bottle's RigidBody, so that it hears the contacts of every
// collider of the body (the shown skin's box collider among them). The pivot is the probe's origin.
// The game manager is injected from the Global scope when the field is not set in the file (a prefab
// cannot name the scene's manager).
//
// Content fields: _gameManager, _audioCtrl, _bottleRig, _jumpDir1, _jumpPower1, _jumpDir2, _jumpPower2,
// _bodyEaseCuver, _durationRotate, gravityScale, _followTarget, _timeIntervalJump; _rayCastLayer (a
// layer mask), _disRaycast, _raycastRadiusOffset, _planeTag, _bookTag, _firePlaceTag, _effectDie,
// _bodyParrent; _bodyHolder, _trailHolder, _effectChangeBody, _jumpInShopForce, _jumpInShopPower,
// _durationRotateJumpShop, _effectSmoke, _timePlayEffectSmoke. Effects are objects carrying particle
// effects: showing one plays its particles (they play on enable), hiding it takes them off screen.
class BottleController : public engine::Component, public engine::ContactReceiver, public engine::Injectable {
  public:
    static void Describe(engine::TypeBuilder<BottleController>& t);
    void DeclareInjected(engine::Injector& in) override;

    BottleController();
    ~BottleController() override;

    // ---- jump and flight
    bool IsGround() const { return _isGround; }
    // Counts a tap and jumps: the first jump of an attempt (game manager) or the taught double jump.
    void JumpStart();
    // Places the bottle for a new try: upright at rest at position, on no platform, body shown,
    // jumps unused. Keeps the frozen flag as it was.
    void ResetBottle(const engine::Vec3& position);
    // Frozen: body kinematic and no extra gravity.
    void FrezeeRigibodyBottle(bool isFrezee);
    // Sets or clears only the body's x-position lock.
    void ShopFreezePosXBottle(bool isFreeze);
    // A toaster's launch: a fresh first jump that straightens instead of flipping; one more tap (the
    // double jump) is allowed during its flight. Does not look at the game state.
    void TriggerToasterToJump();
    // Only while the game is in Play.
    void AddForceToBottle(const engine::Vec3& force, engine::ForceMode mode);
    // Rides along with target (a moving platform), or with nothing.
    void SetFollow(engine::Transform* target);
    // A landing: body at rest, both jumps re-armed, grounded.
    void RessetRigibodyTOJump();
    // End of the jump cooldown.
    void CheckJump() { _isCheckJump = false; }

    // ---- skins, trails and effects
    // Shows skin id (a child index of _bodyHolder), saves it as the player's skin, sets the probe
    // radius from its box collider and re-places the bottle at (0, 3, 0). The skin already shown does
    // nothing; an id with no skin is refused with an error.
    void ChangeBottleBody(int id);
    // Shows trail id (a child index of _trailHolder); with isRunAni the shop's preview jump runs, at
    // most once until the bottle touches something. Not saved.
    void ChangeBottleTrail(int id, bool isRunAni);
    // Shows or hides the trail holder as a whole; the current trail stays selected. Showing clears the
    // current trail's recorded points.
    void ShowTrail(bool isTrails);
    // The particles of a newly unlocked skin: shows _effectChangeBody and plays its particle effects
    // from now, also when it is already showing.
    void PlayEffectNewBody();
    // Shows the smoke for _timePlayEffectSmoke seconds of game time; a new call restarts the timer.
    void RunEffectSmoke();

    // ---- contacts
    // End of the landing vibration's quiet time.
    void ResetVibrate() { _isPlayVibration = false; }

    // ---- read-only state, for the game flow and tests
    int CountJump() const { return _countJump; }
    bool IsFrezee() const { return _isFrezee; }
    bool IsCheckJump() const { return _isCheckJump; }
    bool IsTriggerFireplace() const { return _isTriggerFireplace; }
    bool IsJumpInSelectedTrail() const { return _isJumpInSelectedTrail; }
    float RaycastRadius() const { return _raycastAngle; }
    int CurrentBodyIndex() const { return _currentBodyIndex; }
    int CurrentTrailIndex() const { return _currentTrailIndex; }
    const engine::Tween& RotationTween() const { return tweenRotate; }
    engine::RigidBody* BottleRig() const { return _bottleRig.Get(); }
    BottleAudioController* AudioCtrl() const { return _audioCtrl.Get(); }
    // The skins and trails in id order, and the objects the shop shows and hides.
    const std::vector<engine::Handle<engine::SceneObject>>& ListBody() const { return _listBody; }
    const std::vector<engine::Handle<engine::SceneObject>>& ListTrails() const { return _listTrails; }
    const engine::SceneObject* TrailHolder() const { return _trailHolder.Get(); }
    const engine::SceneObject* EffectChangeBody() const { return _effectChangeBody.Get(); }

    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactStay(const engine::Contact& contact) override;

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

  private:
    GameState CurrentState() const;
    bool TapBeganThisFrame() const;
    void Jump();
    void StartCooldown();
    void LaunchWithVelocity(const engine::Vec3& velocity);
    void StartRotation(const engine::Vec3& targetEuler, float duration);
    void StopRotation();
    void SetUpright();

    void LandingProbe(const engine::Contact& contact, float length, float radius, bool isVibration);
    std::optional<engine::RaycastHit> CastProbe(float length, float radius) const;
    void PlayLandingVibration();
    void Die();

    static std::vector<engine::Handle<engine::SceneObject>> ChildrenOf(
        const engine::Handle<engine::SceneObject>& holder);
    static bool IsEntry(const std::vector<engine::Handle<engine::SceneObject>>& list, int id);
    bool HasEntry(const std::vector<engine::Handle<engine::SceneObject>>& list, int id,
                  const char* what) const;
    static int SavedOrFirst(const std::vector<engine::Handle<engine::SceneObject>>& list, int saved,
                            const char* what);
    void ShowSavedChoice();
    void UpdateProbeRadius(engine::SceneObject& body);
    void PreviewJump();
    engine::Routine SmokeRoutine();
    void StopSmoke();
    static void SetObjectActive(const engine::Handle<engine::SceneObject>& object, bool active);

    // Collaborators (editor or injection).
    engine::Handle<GameManager> _gameManager;
    engine::Handle<BottleAudioController> _audioCtrl;
    engine::Handle<engine::RigidBody> _bottleRig;
    engine::Handle<FollowTarget> _followTarget;

    // Flight tuning (editor).
    engine::Vec3 _jumpDir1{0.0f};
    float _jumpPower1 = 0.0f;
    engine::Vec3 _jumpDir2{0.0f};
    float _jumpPower2 = 0.0f;
    engine::AnimationCurve _bodyEaseCuver = engine::AnimationCurve::Linear();
    float _durationRotate = 0.0f;
    float gravityScale = 0.0f;
    float _timeIntervalJump = 0.0f;

    // Landing and loss (editor).
    engine::LayerMask _rayCastLayer = engine::kAllLayers;
    float _disRaycast = 0.0f;
    float _raycastRadiusOffset = 0.0f;
    std::string _planeTag;
    std::string _bookTag;
    std::string _firePlaceTag;
    engine::Handle<engine::SceneObject> _effectDie;
    engine::Handle<engine::SceneObject> _bodyParrent;

    // Skins, trails and effects (editor).
    engine::Handle<engine::SceneObject> _bodyHolder;
    engine::Handle<engine::SceneObject> _trailHolder;
    engine::Handle<engine::SceneObject> _effectChangeBody;
    engine::Vec3 _jumpInShopForce{0.0f};
    float _jumpInShopPower = 0.0f;
    float _durationRotateJumpShop = 0.0f;
    engine::Handle<engine::SceneObject> _effectSmoke;
    float _timePlayEffectSmoke = 0.0f;

    // Runtime state.
    bool _isFrezee = false;
    engine::Tween tweenRotate;
    int32_t _countJump = 0;
    bool _isGround = false;
    bool _isCheckJump = false;
    bool _isTriggerFireplace = false;
    float _raycastAngle = 0.0f;
    bool _isPlayVibration = false;
    std::vector<engine::Handle<engine::SceneObject>> _listBody;
    int32_t _currentBodyIndex = -1;
    engine::Handle<engine::SceneObject> _currentBody;
    std::vector<engine::Handle<engine::SceneObject>> _listTrails;
    int32_t _currentTrailIndex = -1;
    engine::Handle<engine::SceneObject> _currentTrail;
    bool _isJumpInSelectedTrail = false;
    engine::RoutineHandle _runEffectSmokeCoroutine;
};

}  // namespace Upright
