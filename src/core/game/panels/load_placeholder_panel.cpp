/*
 * Switches the loading screen between its caption and its continue button, with nextButton
 * guarding the press. ContinueAction, reached from the button or called directly by DirectStart,
 * hides the panel, releases the player and then starts the music. Unset references and an absent
 * ads manager are skipped.
 */
#include "core/game/panels/load_placeholder_panel.h"

#include "ads/ads_manager.h"
#include "core/game/states/player_lifecycle.h"
#include "core/levels/level_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "player/player.h"
#include "presentation/audio_manager.h"

void LoadPlaceholder_Panel::Reflect(engine::Fields<LoadPlaceholder_Panel>& f) {
    f("LoadingText", &LoadPlaceholder_Panel::LoadingText)("Continue_Btn", &LoadPlaceholder_Panel::Continue_Btn);
}

void LoadPlaceholder_Panel::OnEnable() {
    nextButton = false;
    if (!Continue_Btn) return;
    // OnEnable can run more than once, so this panel's earlier listener goes first; otherwise
    // listeners would pile up with each showing.
    Continue_Btn->onClick.RemoveAll(this);
    Continue_Btn->onClick.Add(this, &LoadPlaceholder_Panel::ContinueAction);
}

void LoadPlaceholder_Panel::ShowLoadingText() {
    if (LoadingText) LoadingText->gameObject().SetActive(true);
    if (Continue_Btn) Continue_Btn->gameObject().SetActive(false);
}

void LoadPlaceholder_Panel::ShowContinueButton() {
    if (AdsManager* ads = AdsManager::Instance().get()) ads->ShowAd();
    nextButton = true;
    if (LoadingText) LoadingText->gameObject().SetActive(false);
    if (Continue_Btn) Continue_Btn->gameObject().SetActive(true);
}

void LoadPlaceholder_Panel::ContinueAction() {
    // One press: the panel goes with it.
    if (!nextButton) return;
    nextButton = false;
    if (AdsManager* ads = AdsManager::Instance().get()) ads->RequestInterstitial();
    gameObject().SetActive(false);
    PlayerLifecycle::Release();
    Player* player = Player::Current();
    LevelManager* levels = LevelManager::Instance().get();
    // The player has already been released here, so an absent level manager or an empty theme only
    // means that no new music starts.
    if (!player || !levels || levels->CurrentLevel.MusicTheme.empty()) return;
    player->CurrentMusicTheme =
        AudioManager::Instance()->PlayMusic(levels->CurrentLevel.MusicTheme, player->Body()->position(), 0);
}
