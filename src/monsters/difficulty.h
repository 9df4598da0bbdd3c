#pragma once
// The difficulty as the monsters read it: the stored setting, where anything
// but easy (0) and hard (2) plays as normal (1), unset (-1) included.

#include "persistence/settings.h"

namespace monsters {

inline int Difficulty() {
    const int d = Settings::Setting_Difficulty.Value();
    return d == 0 || d == 2 ? d : 1;
}

// The value for the current difficulty.
template <class T>
T ByDifficulty(T easy, T normal, T hard) {
    switch (Difficulty()) {
        case 0: return easy;
        case 2: return hard;
        default: return normal;
    }
}

}  // namespace monsters
