#pragma once
// One message line on screen, centre or top: the key a door wants, a
// secret found, "GAME SAVED". Each owner (a door trigger, the game's own
// notices) has its own line; a shown line is not replaced until hidden, and
// removing the player hides it. The text comes from the zero-anchored UI
// pool and goes back to it.

#include "platform/scene/game_object.h"

#include <string>

class CurrentPlayer;

class InfoTriggerMessage {
public:
    enum class MessageType { Center = 0, Top = 1 };

    static constexpr const char* kCenterTemplate = "Prefabs/Ui/InfoTriggerText";
    static constexpr const char* kTopTemplate = "Prefabs/Ui/InfoTriggerTextTop";

    InfoTriggerMessage() = default;
    InfoTriggerMessage(const InfoTriggerMessage&) = delete;
    InfoTriggerMessage& operator=(const InfoTriggerMessage&) = delete;
    ~InfoTriggerMessage() { HideText(); }

    void ShowText(const std::string& messageText, MessageType mType);
    void HideText();

    engine::Ref<engine::GameObject> spawnedObject;
    bool isShow = false;

    // A text object of `path` from the zero-anchored UI pool at `at` (screen
    // pixels), first among its siblings.
    static engine::GameObject* SpawnText(const char* path, engine::Vec3 at, const std::string& text);
    // The centre line's place, above the middle of the screen; the top line's,
    // under the top edge (the pool's parent is a point at the bottom-left
    // corner, so a template cannot place itself there).
    static engine::Vec3 CenterPoint();
    static engine::Vec3 TopPoint();

private:
    engine::Ref<CurrentPlayer> subscribedTo_;  // whose removal hides the line
};
