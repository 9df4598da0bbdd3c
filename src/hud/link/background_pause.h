#pragma once
// The app leaving the screen (a phone's home button, a call, a minimised
// window) pauses a level in play: the player opens the in-game menu and
// leaves control, so nothing happens while nobody watches. (The platform
// layer writes the preference store to disk at the same moment.)

#include "platform/scene/component.h"

class BackgroundPause : public engine::Component {
protected:
    void Update() override;
};
