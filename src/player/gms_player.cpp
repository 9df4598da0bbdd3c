/*
 * Each Update handles auto-aim and auto-fire, then movement input, gravity, the view, the ceiling
 * and the jump wish, and ends with one capsule move. Input goes into _cmd, which the ground or air
 * step turns by the body's yaw and adds to playerVelocity, so Look has to run before them.
 * Auto-aim runs beside this: CheckRaycast sets the target in GameRoot and starts a routine, the
 * routine writes needrot, and Look reads it.
 */
#include "player/gms_player.h"

#include "core/di.h"
#include "core/game_root.h"
#include "hud/player_hud_panel.h"
#include "persistence/settings.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "platform/render/camera.h"
#include "platform/scene/project_settings.h"
#include "hud/desktop_controls.h"
#include "hud/gyro_look.h"
#include "player/player.h"
#include "presentation/audio_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::Input;
using engine::Physics;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec2;
using engine::Vec3;

namespace {

// An Euler angle in [0, 360) as -180..180, so a slight downward tilt reads negative.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

// Linear interpolation of rotations, normalised, the short way round.
Quat Nlerp(Quat a, Quat b, float t) {
    // Callers pass delta time times a speed, which a long frame can push past 1; the clamp then
    // lands on b instead of overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Vec3 Horizontal(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void GMSPlayer::Reflect(engine::Fields<GMSPlayer>& f) {
    f("playerView", &GMSPlayer::playerView)("playerViewYOffset", &GMSPlayer::playerViewYOffset);
    f("gravity", &GMSPlayer::gravity)("friction", &GMSPlayer::friction)("moveSpeed", &GMSPlayer::moveSpeed);
    f("runAcceleration", &GMSPlayer::runAcceleration)("runDeacceleration", &GMSPlayer::runDeacceleration);
    f("airAcceleration", &GMSPlayer::airAcceleration)("airDecceleration", &GMSPlayer::airDecceleration);
    f("airControl", &GMSPlayer::airControl)("sideStrafeAcceleration", &GMSPlayer::sideStrafeAcceleration);
    f("sideStrafeSpeed", &GMSPlayer::sideStrafeSpeed)("jumpSpeed", &GMSPlayer::jumpSpeed);
    f("moveScale", &GMSPlayer::moveScale)("minHit", &GMSPlayer::minHit)("DownRayDistance", &GMSPlayer::DownRayDistance);
    f("skip1n2", &GMSPlayer::skip1n2)("gravityGround", &GMSPlayer::gravityGround)("gravityJump", &GMSPlayer::gravityJump);
}

void GMSPlayer::Start() {
    PlaceView();
    const Vec3 e = transform().eulerAngles();
    // An angle of 350 becomes -10 first; clamped as it is, it would turn into 90.
    rotX = std::clamp(Signed(e.x), -90.0f, 90.0f);
    rotY = e.y;
    _controller = GetComponent<engine::CharacterController>();
    if (!_controller) engine::log::Error("GMSPlayer on '{}' needs a CharacterController", gameObject().name());
    StartRotating();
}

void GMSPlayer::OnEnable() { SetCapsuleEnabled(true); }

void GMSPlayer::OnDisable() { SetCapsuleEnabled(false); }

void GMSPlayer::SetCapsuleEnabled(bool enabled) {
    // Looked up here: a body held from its first frame is switched off before Start.
    if (auto* capsule = GetComponent<engine::CharacterController>()) capsule->SetEnabled(enabled);
}

void GMSPlayer::OnDestroy() { DI::Remove(this); }

void GMSPlayer::Update() {
    const float dt = engine::Time::deltaTime();
    const Input& input = Input::Main();
    DesktopControls::Update();

    if (input.GetKeyDown(engine::Key::F)) {
        GameRoot::Instance()->Target = nullptr;
        StopRotating();
    }
    if (Settings::Setting_AutoAim.Value()) CheckRaycast();
    if (Settings::Setting_AutoFire.Value()) CheckAutofire();
    else ClearAutofire();  // switched off mid-fight: the gun stops

    ReadMovement();

    const Vec3 position = transform().position();
    if (_controller->isGrounded()) {
        // In the air with ground still in reach of the ray below, neither assignment runs and
        // gravity keeps its last value.
        gravity = gravityGround;
        // runStepSounds holds back a second routine until the first clears both flags after 0.3
        // seconds. ReadMovement sets stepSounds again while the player walks, so steps repeat at
        // about that pace.
        if (stepSounds && !runStepSounds) {
            runStepSounds = true;
            StartRoutine(StepRoutine());
        }
    }
    // Ground pull stays strong only with ground close below, so walking off
    // a ledge soon falls at the jump's gravity.
    if (!Physics::Raycast(position, -transform().up(), DownRayDistance)) gravity = gravityJump;

    Look(dt);

    RaycastHit ceiling;
    // The exchange stores this frame's result and returns the last one, which gives the edge the
    // log below needs. With minHit at 1.3, a ceiling 1.2 above the origin counts and one at 1.5
    // does not.
    const bool wasUnderCeiling = std::exchange(
        underCeiling, Physics::Raycast(position, transform().up(), ceiling, 10, static_cast<uint32_t>(skip1n2)) &&
                          ceiling.distance < minHit);
    if (underCeiling) {
        BreakVelocityY();
        // Once as the head comes under it, not every frame spent there.
        if (!wasUnderCeiling) engine::log::Error(">> layer hit GMS {0}", ceiling.collider->gameObject().layer());
    } else {
        // Under a ceiling the button is not read, so a wish queued earlier stays as it was.
        QueueJump();
    }

    if (_controller->isGrounded()) {
        // Only a jump clears wasGrounded, so landing after a walk off a ledge makes no sound.
        if (!wasGrounded) {
            PlaySound("Fall", 2);
            wasGrounded = true;
        }
        GroundMove();
    } else {
        AirMove();
    }

    _controller->Move(playerVelocity * dt);
    // Look only turned the view; the body has moved since, so the view is set over it again.
    PlaceView();
}

void GMSPlayer::ReadMovement() {
    PlayerHudPanel* hud = Player::SpawnedHud();
    // The desktop stick counts only when the HUD's is exactly zero. Keys then override axis by
    // axis: a stick at (0.5, 0.5) with the forward key at 1 gives forward 1, right 0.5.
    Vec2 stick = hud && hud->FJoyMove ? hud->FJoyMove->Direction() : Vec2{};
    if (stick == Vec2{}) stick = DesktopControls::MoveStick();
    _cmd.forwardMove = stick.y;
    _cmd.rightMove = stick.x;

    // A player out of control (menus, death, loading) walks on no key.
    const Vec2 keys = DesktopControls::MoveKeys();
    if (keys.y != 0) _cmd.forwardMove = keys.y;
    if (keys.x != 0) _cmd.rightMove = keys.x;

    // Every way of walking walks audibly.
    if (_cmd.forwardMove != 0 || _cmd.rightMove != 0) stepSounds = true;
}

void GMSPlayer::Look(float dt) {
    PlayerHudPanel* hud = Player::SpawnedHud();
    Vec2 drag = hud && hud->FJoyRotate ? hud->FJoyRotate->Delta() : Vec2{};
    drag += DesktopControls::Look(dt);
    const float s = Settings::Setting_Sensentivity.Value();
    const float ix = Settings::Setting_InvertMouseX.Value() ? -1.0f : 1.0f;
    const float iy = Settings::Setting_InvertMouseY.Value() ? -1.0f : 1.0f;

    // rotX falls as the view tilts up, while pitchDelta below has the opposite sign and is
    // subtracted. At sensitivity 1, without inversion, a drag of 100 upward takes 2 degrees off
    // rotX.
    rotX += drag.y * s * -0.02f * iy;
    rotY += drag.x * s * 0.02f * ix;
    rotX = std::clamp(rotX, -90.0f, 90.0f);
    // Turning the phone turns the view as well, in degrees of its own.
    const Vec2 gyro = GyroLook::Turn(dt);
    rotY += gyro.x;
    rotX = std::clamp(rotX - gyro.y, -90.0f, 90.0f);
    const float yawDelta = drag.x * s * 0.02f * ix + gyro.x;
    // rotX runs on to 90 while the view stands still past 80, so a drag back moves the view only
    // once rotX is within 80 again.
    float pitchDelta = drag.y * s * 0.02f * iy + gyro.y;
    // The view stops pitching beyond about 80 degrees either way.
    if (rotX < -80 || rotX > 80) pitchDelta = 0;

    engine::Transform& view = playerView->transform();
    GameRoot* game = GameRoot::Instance().get();
    if (game && game->Target && Settings::Setting_AutoAim.Value()) {
        // needrot is a whole rotation already eased toward the target, so it replaces the current
        // angles instead of adding to them. Only yaw input is damped: a setting of 0.5 gives k =
        // 0.2, and a 10 degree turn adds 2.
        const float k = Settings::Setting_AutoAimSens.Value() * 0.4f;
        const Vec3 aim = needrot.EulerAngles();
        transform().SetRotation(Quat::Euler(0, aim.y + yawDelta * k, 0));
        view.SetRotation(Quat::Euler(aim.x - pitchDelta, aim.y + yawDelta * k, 0));
    } else {
        // The body takes yaw alone and the view adds the pitch, so looking up or down does not
        // tilt the movement directions.
        const float yaw = transform().eulerAngles().y + yawDelta;
        transform().SetRotation(Quat::Euler(0, yaw, 0));
        view.SetRotation(Quat::Euler(view.eulerAngles().x - pitchDelta, yaw, 0));
    }
}

void GMSPlayer::PlaceView() {
    playerView->transform().SetPosition(transform().position() + Vec3{0, playerViewYOffset, 0});
}

void GMSPlayer::PlaceAt(Vec3 position, float yaw, std::optional<float> pitch) {
    transform().SetPositionAndRotation(position, Quat::Euler(0, yaw, 0));
    // A body put back after a fall would otherwise keep its falling speed.
    playerVelocity = {};
    rotY = yaw;
    // Pitch counts up as positive and rotX counts down, so 30 becomes -30.
    if (pitch) rotX = std::clamp(-*pitch, -90.0f, 90.0f);
    if (!playerView) return;
    PlaceView();
    engine::Transform& view = playerView->transform();
    view.SetRotation(Quat::Euler(pitch ? rotX : view.eulerAngles().x, yaw, 0));
}

void GMSPlayer::BreakVelocityY() {
    // A rise of 8 becomes -0.1 and gravity takes over; a body already falling keeps its speed.
    if (playerVelocity.y > 0) playerVelocity.y = -0.1f;
}

void GMSPlayer::QueueJump() {
    PlayerHudPanel* hud = Player::SpawnedHud();
    const LongPressButton* button = hud ? hud->JumpButton.get() : nullptr;
    const bool down = (button && button->isDown) || DesktopControls::JumpDown();
    const bool up = (button && button->isUp) || DesktopControls::JumpUp();
    // A wish made in the air waits for the landing unless a release clears it first.
    if (down && !wishJump) wishJump = true;
    else if (up) wishJump = false;
}

float GMSPlayer::CmdScale() const {
    float m = std::trunc(std::fabs(_cmd.forwardMove));
    if (std::fabs(_cmd.rightMove) > m) m = std::trunc(std::fabs(_cmd.rightMove));
    // Truncation makes any axis short of 1 count as 0, and leaving here also avoids a division by
    // zero. Full forward gives 7 with the defaults; a full diagonal gives 7 / 1.414, about 4.95.
    if (m < 1) return 0;
    const float total = std::sqrt(_cmd.forwardMove * _cmd.forwardMove + _cmd.rightMove * _cmd.rightMove);
    return moveSpeed * m / (total * moveScale);
}

void GMSPlayer::ApplyFriction(float t) {
    const float speed = Horizontal(playerVelocity).Length();
    float drop = 0;
    if (_controller->isGrounded()) {
        // The floor lets a slow body come to a full stop instead of creeping ever slower. At speed
        // 7, friction 6 and a 0.02 second frame, the drop is 10 * 6 * 0.02 = 1.2, leaving 5.8.
        const float control = std::max(speed, runDeacceleration);
        drop = control * friction * engine::Time::deltaTime() * t;
    }
    float newSpeed = std::max(speed - drop, 0.0f);
    // From here newSpeed is a ratio, 5.8 / 7 in that case; a resting body skips the division.
    if (speed > 0) newSpeed /= speed;
    playerVelocity.x *= newSpeed;
    playerVelocity.z *= newSpeed;
}

void GMSPlayer::Accelerate(Vec3 wishdir, float wishspeed, float accel) {
    // Only the speed along wishdir is measured, so motion across it is neither capped nor slowed.
    // Wishing for 7 while moving at 5 that way leaves 2 to add; with acceleration 14 and a 0.02
    // second frame the step is 1.96.
    const float current = Vec3::Dot(playerVelocity, wishdir);
    const float add = wishspeed - current;
    if (add <= 0) return;
    const float step = std::min(add, accel * engine::Time::deltaTime() * wishspeed);
    playerVelocity.x += step * wishdir.x;
    playerVelocity.z += step * wishdir.z;
}

void GMSPlayer::GroundMove() {
    // No friction on the frame of a jump, so speed carries into the next one.
    ApplyFriction(wishJump ? 0.0f : 1.0f);

    const Vec3 wishdir = (transform().rotation() * Vec3{_cmd.rightMove, 0, _cmd.forwardMove}).Normalized();
    // The direction has unit length, so the larger axis sets the speed: a stick at (0.5, 0.25)
    // asks for 3.5, and a full diagonal for 7, no more than straight ahead.
    const float wishspeed =
        wishdir.Length() * moveSpeed * std::max(std::fabs(_cmd.rightMove), std::fabs(_cmd.forwardMove));
    Accelerate(wishdir, wishspeed, runAcceleration);

    // A small push that keeps the capsule on the ground.
    playerVelocity.y = -gravity * engine::Time::deltaTime();

    if (wishJump) {
        PlaySound("Jump", 2);
        wishJump = false;
        wasGrounded = false;
        // With a jump speed of 8, a gravity of 20 lets the body rise about 1.6 units; the ground's
        // 80 would allow 0.4.
        gravity = gravityJump;
        playerVelocity.y = jumpSpeed;
    }
}

void GMSPlayer::AirMove() {
    // CmdScale gives nothing below full deflection, so an almost full stick, such as 0.95, is
    // rounded up to 1 first.
    if (std::fabs(_cmd.forwardMove) > 0.9f) _cmd.forwardMove = std::copysign(1.0f, _cmd.forwardMove);
    if (std::fabs(_cmd.rightMove) > 0.9f) _cmd.rightMove = std::copysign(1.0f, _cmd.rightMove);

    const float scale = CmdScale();
    const Vec3 raw = transform().rotation() * Vec3{_cmd.rightMove, 0, _cmd.forwardMove};
    const Vec3 wishdir = raw.Normalized();
    // The raw length cancels the division in CmdScale, so straight and diagonal input both ask for
    // 7 * 0.1 * 7 = 4.9.
    const float wishspeed = scale * raw.Length() * 0.1f * moveSpeed;

    float accel = Vec3::Dot(playerVelocity, wishdir) < 0 ? airDecceleration : airAcceleration;
    float wishspeed2 = wishspeed;
    // Only strafing: a low speed cap, reached quickly.
    if (_cmd.forwardMove == 0 && _cmd.rightMove != 0) {
        // Acceleration 50 over a 0.02 second frame adds up to 1, the whole cap, at once.
        wishspeed2 = std::min(wishspeed, sideStrafeSpeed);
        accel = sideStrafeAcceleration;
    }
    Accelerate(wishdir, wishspeed2, accel);
    if (airControl > 0) AirControl(wishdir, wishspeed);

    playerVelocity.y -= gravity * engine::Time::deltaTime();
}

void GMSPlayer::AirControl(Vec3 wishdir, float wishspeed) {
    if (std::fabs(_cmd.forwardMove) < 0.001f || std::fabs(wishspeed) < 0.001f) return;
    // Turns the horizontal velocity toward the wished direction, keeping its length.
    const float vertical = playerVelocity.y;
    // Set aside so that the length and direction below are horizontal only; it is put back at the
    // end.
    playerVelocity.y = 0;
    const float speed = playerVelocity.Length();
    playerVelocity = playerVelocity.Normalized();

    const float d = Vec3::Dot(playerVelocity, wishdir);
    // The square of d weakens the turn as the wish swings away from the motion: at 0.02 seconds k
    // is 0.192 for d = 1 and 0.048 for d = 0.5. A wish backward or square to the motion turns
    // nothing.
    const float k = 32 * airControl * d * d * engine::Time::deltaTime();
    if (d > 0) playerVelocity = (playerVelocity * speed + wishdir * k).Normalized();

    playerVelocity.x *= speed;
    playerVelocity.z *= speed;
    playerVelocity.y = vertical;
}

void GMSPlayer::StartRotating() {
    // CheckRaycast calls this on each frame with a target in sight, so a routine already running
    // is left alone.
    if (!lookAtRoutine.Running()) lookAtRoutine = StartRoutine(LookAtRoutine());
}

void GMSPlayer::StopRotating() {
    StopRoutine(lookAtRoutine);
    lookAtRoutine = {};
}

void GMSPlayer::CheckRaycast() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    GameRoot& game = *GameRoot::Instance();
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray.origin, ray.direction, 1000);  // nearest first

    auto aim = std::find_if(hits.begin(), hits.end(),
                            [](const RaycastHit& h) { return h.collider->gameObject().CompareTag("Aim"); });
    const int env = engine::Layers::NameToLayer("Env");
    // The hits are sorted by distance, so the range up to the first "Aim" holds just what stands
    // in front of it.
    const bool hidden = std::any_of(hits.begin(), aim, [env](const RaycastHit& h) {
        return h.collider->gameObject().layer() == env;
    });
    if (aim == hits.end() || hidden) {
        // needrot keeps its last value, but without a target Look does not read it.
        game.Target = nullptr;
        StopRotating();
        return;
    }
    game.Target = aim->gameObject();
    StartRotating();
}

void GMSPlayer::ClearAutofire() {
    Player* player = Player::Current();
    if (player && player->weaponManager) player->weaponManager->AutoAim = false;
}

void GMSPlayer::CheckAutofire() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    // These layers let the ray through; anything else nearer than the enemy takes the hit and
    // gives false.
    const uint32_t mask = ~engine::Layers::GetMask({"TransparentFX", "EnemyBullet", "Pickup"});
    RaycastHit hit;
    const bool enemy =
        Physics::Raycast(ray.origin, ray.direction, hit, 1000, mask) && hit.collider->gameObject().CompareTag("Enemy");
    // The teleport gun never fires by itself.
    Player* player = Player::Current();
    if (player && player->weaponManager) {
        const Weapon* current = player->weaponManager->currentWeapon();
        // Written on each call, so firing ends once the enemy leaves the crosshair.
        player->weaponManager->AutoAim = enemy && current && current->WeaponNumber != 6;
    }
}

void GMSPlayer::PlaySound(const char* name, float lifetime) const {
    AudioManager::Instance()->PlaySound(name, transform().position(), lifetime, false);
}

engine::Routine GMSPlayer::StepRoutine() {
    PlaySound("Step", 0.5f);
    co_await engine::WaitForSeconds(0.3f);
    stepSounds = false;
    runStepSounds = false;
}

engine::Routine GMSPlayer::LookAtRoutine() {
    for (;;) {
        GameRoot* game = GameRoot::Instance().get();
        if (game && game->Target) {
            engine::Transform& view = playerView->transform();
            const Vec3 target = game->Target->transform().position();
            const Quat look = Quat::LookRotation(target - view.position());
            // Each frame starts from the view that Look last set and covers a share of the
            // remaining angle: a TargetSpeed of 5 at 0.02 seconds covers a tenth, so the pull
            // slows near the target.
            needrot = Nlerp(view.rotation(), look, engine::Time::deltaTime() * game->TargetSpeed);
            engine::log::Info("> aim at {}", game->Target->name());
        }
        // Outside the condition, because without a target the loop would otherwise never yield.
        co_await engine::NextFrame();
    }
}
