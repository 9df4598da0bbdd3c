#pragma once
// The menu key (Escape, a phone's back key, the controller's Start) and the
// app leaving the screen pause the game: the player opens the in-game menu
// and leaves control. While the game stays paused that way, the menu key
// brings it back.

#include "platform/scene/component.h"

class PauseKeys : public engine::Component {
public:
    // Opens the in-game menu of the player in play, if there is one.
    static void Pause();

protected:
    void Update() override;

private:
    static inline bool paused_ = false;
};
