#pragma once
// The two player events a projectile follows: the player's removal ends it,
// and losing or regaining control pauses or resumes it. It remembers where it
// subscribed, so unsubscribing is right whatever happened meanwhile (a
// player replaced, a projectile destroyed in flight by a pool).

#include "core/current_player.h"
#include "core/player_extension.h"

template <class Projectile>
class PlayerEvents {
public:
    explicit PlayerEvents(Projectile& owner) : owner_(owner) {}
    PlayerEvents(const PlayerEvents&) = delete;
    PlayerEvents& operator=(const PlayerEvents&) = delete;
    ~PlayerEvents() {
        FollowRemoval(false);
        FollowControl(false);
    }

    // Projectile::Destroy runs when the current player is removed.
    void FollowRemoval(bool follow) {
        if (removal_) removal_->OnPlayerRemoved.Remove(&owner_, &Projectile::Destroy);
        removal_ = follow ? CurrentPlayer::Get() : nullptr;
        if (removal_) removal_->OnPlayerRemoved.Add(&owner_, &Projectile::Destroy);
    }

    // Projectile::DisableBullet and EnableBullet run as the player loses and
    // regains control. Following starts from the player's state now: a pooled
    // projectile last put away while paused must not hang in the air.
    void FollowControl(bool follow) {
        if (control_) {
            control_->OnPlayerEnable.Remove(&owner_, &Projectile::EnableBullet);
            control_->OnPlayerDisable.Remove(&owner_, &Projectile::DisableBullet);
        }
        control_ = follow ? PlayerExtension::Instance() : nullptr;
        if (control_) {
            control_->OnPlayerEnable.Add(&owner_, &Projectile::EnableBullet);
            control_->OnPlayerDisable.Add(&owner_, &Projectile::DisableBullet);
        }
        if (follow) {
            const CurrentPlayer* player = CurrentPlayer::Get();
            if (player && !player->Enable()) owner_.DisableBullet();
            else owner_.EnableBullet();
        }
    }

private:
    Projectile& owner_;
    engine::Ref<CurrentPlayer> removal_;
    engine::Ref<PlayerExtension> control_;
};
