#pragma once
// A stand-alone player driver for scenes built by hand: it makes a player
// with every weapon at a fixed spot and drives its weapons each frame. The
// game's own flow makes its players through the game states instead.

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

#include <memory>

class Player;

class GameManager : public engine::Component {
public:
    GameManager();
    ~GameManager() override;

    std::unique_ptr<Player> mainPlayer;

    void CreatePlayer();
    void RemovePlayer();
    engine::RoutineHandle StartCor(engine::Routine routine) { return StartRoutine(std::move(routine)); }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
};
