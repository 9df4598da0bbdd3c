#pragma once
// The first-person movement and look controller on the player's body, in the
// manner of classic arena shooters: ground friction and acceleration, air
// acceleration, side-strafe and air control, a queued jump, a ceiling check,
// step and landing sounds, and the auto-aim that pulls the view toward a
// marked target.
//
// It reads the HUD's movement stick, look pad and jump button, the W/A/S/D
// keys, and the desktop and controller inputs that stand in for the HUD
// (DesktopControls). It moves the body's capsule and turns the body (yaw)
// and the camera pivot `playerView` (pitch) each frame. The HUD's controls
// read zero while the HUD is hidden.
//
// Switched off (a loading screen holds the player), it takes the capsule out
// of the physics world with it: a body that cannot move stands in no volume,
// so nothing there hurts it until it is let go.
//
// The ground and ceiling probes start at the body's origin. The body
// template puts it at the capsule's centre and raises minHit to half the
// capsule's height plus 0.3, so a jump needs 0.3 units of headroom.

#include "core/component_singleton.h"
#include "platform/math/quat.h"
#include "platform/physics/character_controller.h"
#include "player/cmd.h"

#include <optional>

class GMSPlayer : public ComponentSingleton<GMSPlayer> {
public:
    engine::Ref<engine::GameObject> playerView;  // the camera pivot: follows the body, carries the pitch
    float playerViewYOffset = 0.6f;
    float gravity = 20;  // this frame's: gravityGround or gravityJump
    float friction = 6;
    float moveSpeed = 7;
    float runAcceleration = 14;
    float runDeacceleration = 10;  // the least speed friction works from
    float airAcceleration = 2;
    float airDecceleration = 2;  // when the wished direction opposes the motion
    float airControl = 0.3f;
    float sideStrafeAcceleration = 50;
    float sideStrafeSpeed = 1;
    float jumpSpeed = 8;
    float moveScale = 1;
    engine::Ref<engine::CharacterController> _controller;
    float rotX = 0;  // accumulated pitch input, degrees, in [-90, 90]
    float rotY = 0;  // accumulated yaw input, degrees
    engine::Vec3 playerVelocity;
    bool wishJump = false;
    Cmd _cmd;
    bool stepSounds = false;     // the stick was deflected: a step is due
    bool runStepSounds = false;  // the step routine runs
    bool wasGrounded = true;     // false from a jump until its landing
    float minHit = 0.3f;         // ceiling distance below which upward motion is cut
    bool underCeiling = false;   // within minHit of a ceiling since the last frame
    float DownRayDistance = 1;
    int skip1n2 = -3;  // every layer but layer 1
    int currentType = 0;
    float minusCoef = 0;
    engine::RoutineHandle lookAtRoutine;
    engine::Quat needrot;  // where the look-at routine pulls the view
    float gravityGround = 80;
    float gravityJump = 20;

    // Stops a jump against a ceiling.
    void BreakVelocityY();
    // Puts the body at `position`, at rest, turned by `yaw` about the
    // vertical, its view following, pitched by `pitch` (degrees, up
    // positive) or, without one, as it was.
    void PlaceAt(engine::Vec3 position, float yaw, std::optional<float> pitch = std::nullopt);
    void StartRotating();
    void StopRotating();
    // Auto-aim: locks onto an "Aim" collider under the crosshair unless level geometry hides it.
    void CheckRaycast();
    // Whether an enemy is under the crosshair, for the weapons' auto-fire.
    void CheckAutofire();
    void ClearAutofire();
    void QueueJump();
    void GroundMove();
    void AirMove();
    void AirControl(engine::Vec3 wishdir, float wishspeed);
    void ApplyFriction(float t);
    void Accelerate(engine::Vec3 wishdir, float wishspeed, float accel);
    // The speed factor of full deflection; 0 below it.
    float CmdScale() const;

    static void Reflect(engine::Fields<GMSPlayer>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadMovement();
    void Look(float dt);
    void PlaceView();
    void SetCapsuleEnabled(bool enabled);
    void PlaySound(const char* name, float lifetime) const;
    engine::Routine StepRoutine();
    engine::Routine LookAtRoutine();
};
