/*
 * Turns toward the player on every step and starts one inherited ThrowAttack per StartAttack, as
 * Attack blocks another.
 */
#include "monsters/monster_polter.h"

void MonsterPolter::Think() {
    EnableStepsSoundObject(true);
    FacePlayer();
    switch (aiState) {
        case AiState::Follow: FollowStep(); break;
        case AiState::StartAttack:
            StartRoutine(ThrowAttack());
            aiState = AiState::Attack;
            break;
        default: break;  // the throw brings it back to Follow
    }
}
