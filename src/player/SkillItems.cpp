/*
 * Maps a skill number to its live counter in Player, so writing through the pointer changes the
 * player's own count.
 */
#include "player/SkillItems.h"

#include "player/Player.h"

namespace SkillItems {

int* count(int skill) {
    switch (skill) {
        case 1:
            return &Player::takePiCnt;
        case 2:
            return &Player::takeKwangCnt;
        case 3:
            return &Player::takeAllCnt;
        default:
            return nullptr;
    }
}

void spend(int skill) {
    if (int* n = count(skill); n && *n > 0) --*n;
}

}  // namespace SkillItems
