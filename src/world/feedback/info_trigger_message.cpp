/*
 * Shows one pooled line of text and ties its life to the player's. ShowText takes the text from
 * the pool and subscribes HideText to the player's removal; HideText undoes both. The flag isShow
 * keeps the two paired, so repeated calls to either do nothing.
 */
#include "world/feedback/info_trigger_message.h"

#include "core/current_player.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/ui/text.h"
#include "pools/pool_manager.h"

// In pixels from the bottom-left corner: on a 1920 by 1080 screen this is (960, 610), and TopPoint
// is (960, 1020).
engine::Vec3 InfoTriggerMessage::CenterPoint() {
    return {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2 + 70), 0};
}

engine::Vec3 InfoTriggerMessage::TopPoint() {
    return {static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() - 60), 0};
}

// Null when there is no pool manager or the pool gives no object. The caller must release the
// result to PoolUiZero.
engine::GameObject* InfoTriggerMessage::SpawnText(const char* path, engine::Vec3 at, const std::string& text) {
    PoolManager* pools = PoolManager::Instance().get();
    if (!pools) return nullptr;
    const engine::Ref<engine::Prefab> prefab = engine::Resources::Load(path);
    engine::GameObject* go = pools->PoolUiZero->Spawn(prefab, at, engine::Quat::Identity());
    if (!go) return nullptr;
    go->transform().SetAsFirstSibling();
    if (auto* label = go->GetComponentInChildren<engine::Text>()) label->SetText(text);
    return go;
}

void InfoTriggerMessage::ShowText(const std::string& messageText, MessageType mType) {
    if (isShow) return;
    // Kept so that HideText unsubscribes from this same player, even if another is current by
    // then.
    subscribedTo_ = CurrentPlayer::Get();
    if (subscribedTo_) subscribedTo_->OnPlayerRemoved.Add(this, &InfoTriggerMessage::HideText);
    isShow = true;
    const bool center = mType == MessageType::Center;
    spawnedObject = SpawnText(center ? kCenterTemplate : kTopTemplate, center ? CenterPoint() : TopPoint(), messageText);
}

void InfoTriggerMessage::HideText() {
    if (!isShow) return;
    // The destructor also comes here, possibly when the pool manager is already gone.
    if (spawnedObject && PoolManager::Instance()) PoolManager::Instance()->PoolUiZero->Release(spawnedObject.get());
    spawnedObject = nullptr;
    isShow = false;
    if (subscribedTo_) subscribedTo_->OnPlayerRemoved.Remove(this, &InfoTriggerMessage::HideText);
    subscribedTo_ = nullptr;
}
