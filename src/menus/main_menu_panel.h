#pragma once
// The main menu: at the title New Game, Load Game and Options; in play also
// Resume, Save Game and Quit to Title, and the three rewards. The menu state
// binds the buttons that lead to other menus; the panel binds Resume and the
// rewards itself.

#include "menus/menu_panel.h"

namespace engine {
class Button;
}

class MainMenuPanel : public MenuPanel {
public:
    engine::Ref<engine::Button> ResumeButton;
    engine::Ref<engine::Button> NewGameButton;
    engine::Ref<engine::Button> LoadGameButton;
    engine::Ref<engine::Button> SaveGameButton;
    engine::Ref<engine::Button> OptionsButton;
    engine::Ref<engine::Button> ExitButton;
    engine::Ref<engine::Button> RewardHealth;
    engine::Ref<engine::Button> RewardAmmo;
    engine::Ref<engine::Button> RewardArmor;
    engine::Ref<engine::GameObject> BackButtonObject;

    static void Reflect(engine::Fields<MainMenuPanel>& f);

    // A level is being played: neither the title nor the intro holds.
    static bool InPlay();

protected:
    void OnEnable() override;

private:
    void ShowPlayControls(bool inPlay);
    void SetUpRewards();
};
