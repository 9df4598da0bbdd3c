#include "app/camera_placement.h"

#include "core/game_root.h"
#include "culling/culling_manager.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "player/gms_player.h"
#include "player/player.h"

namespace {

// After the frame's ticks and before it is drawn, so the frame it happens
// in already shows the new view.
class CameraPlacement final : public engine::System {
public:
    explicit CameraPlacement(CameraPlace place) : place_(place) {}
    ~CameraPlacement() override {
        if (!placed_) engine::log::Error("> --camera: the run ended before play started; nothing was placed");
    }

    void LateUpdate(float) override {
        if (placed_) return;
        placed_ = GameRoot::Instance() ? PlacePlayer() : PlaceMainCamera();
        if (placed_) {
            engine::log::Info("> camera placed at {}, {}, {}, yaw {}, pitch {}", place_.x, place_.y, place_.z,
                              place_.yaw, place_.pitch);
        }
    }

private:
    engine::Vec3 Eye() const { return {place_.x, place_.y, place_.z}; }

    bool PlacePlayer() const {
        const Player* player = Player::Current();
        GMSPlayer* body = GMSPlayer::Instance().get();
        if (!player || !player->Enable() || !body || !body->playerView) return false;
        // The eyes go where asked; the body stands below them, at rest.
        body->PlaceAt(Eye() - engine::Vec3{0, body->playerViewYOffset, 0}, place_.yaw, place_.pitch);
        ShowEverySection();
        return true;
    }

    // Which section holds the place is the level's secret: all of them show,
    // floors and walls included, until the next culling volume is crossed.
    static void ShowEverySection() {
        if (CullingManager* culling = CullingManager::Instance().get()) {
            for (CullingManager::CullingGroup& group : culling->CullingGroups) group.SetVisible(true);
        }
    }

    bool PlaceMainCamera() const {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        camera->transform().SetPosition(Eye());
        camera->transform().SetRotation(engine::Quat::Euler(-place_.pitch, place_.yaw, 0));
        return true;
    }

    CameraPlace place_;
    bool placed_ = false;
};

}  // namespace

void PlaceCameraWhenReady(engine::World& world, CameraPlace place) {
    world.AddSystem(std::make_unique<CameraPlacement>(place));
}
