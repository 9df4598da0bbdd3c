/*
 * Sends a pooled text up the screen and down again through two chained tweens. The end of the rise
 * starts the fall, and the end of the fall releases the object. Nothing is kept between calls, so
 * each message runs on its own.
 */
#include "world/feedback/pickup_messages.h"

#include "core/game_state.h"
#include "platform/math/random.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "pools/pool_manager.h"

using engine::Random;
using engine::Vec3;

void PickupMessages::SpawnMessage(const std::string& text, float showDuration, float hideDuration) {
    // Both tests are needed: the game state may not exist, or another state may be current.
    GameState* play = GameStatesManager::State(GameStateId::Game);
    if (!play || GameStatesManager::CurrentState() != play) return;
    PoolManager* pools = PoolManager::Instance().get();
    if (!pools) return;
    const engine::Ref<engine::Prefab> prefab = engine::Resources::Load(kTemplate);
    // Spreads messages sideways so that several stay readable: on a screen 1920 wide, x falls
    // between about 710 and 1210.
    const float x = static_cast<float>(engine::Screen::width() / 2 - Random::Range(-250, 250));
    engine::GameObject* go = pools->PoolUiZero->Spawn(prefab, Vec3(x, 0, 0), engine::Quat::Identity());
    if (!go) return;
    engine::Transform& t = go->transform();
    t.SetAsFirstSibling();
    if (auto* label = go->GetComponentInChildren<engine::Text>()) label->SetText(text);

    // Without a pickup point the text rises only to about the bottom edge.
    const float pointY = pools->PickupPoint ? pools->PickupPoint->transform().position().y : 0;
    const float top = pointY + static_cast<float>(Random::Range(-20, 20));
    engine::Ref<engine::GameObject> object(go);
    // The callbacks outlive this call, so they capture values and a reference that shows whether
    // the object still exists.
    engine::Tweens::Move(t, Vec3(x, top, t.position().z), showDuration).OnComplete([object, x, hideDuration] {
        if (!object) return;
        engine::Transform& t = object->transform();
        // A height of -50 lies below the screen, so the text is out of the way before its release.
        engine::Tweens::Move(t, Vec3(x, -50, t.position().z), hideDuration).OnComplete([object] {
            if (object && PoolManager::Instance()) PoolManager::Instance()->PoolUiZero->Release(object.get());
        });
    });
}
