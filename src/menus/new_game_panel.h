#pragma once
// The new game menu: the three difficulties and, once the player has got
// further than the first level, a choice of the level to start in (Left and
// Right step through the levels reached so far, or all of them once the
// game was finished).

#include "menus/menu_panel.h"

#include <vector>

namespace engine {
class Button;
class Text;
}  // namespace engine

class NewGamePanel : public MenuPanel {
public:
    engine::Ref<engine::Button> EasyButton;
    engine::Ref<engine::Button> MediumButton;
    engine::Ref<engine::Button> HardButton;
    engine::Ref<engine::Button> LeftButton;
    engine::Ref<engine::Button> RightButton;
    engine::Ref<engine::Text> MapText;
    int maxLevel = 0;
    int currentSelectedLevel = 0;
    engine::Ref<AnimationTool> MapLeftAnim;
    engine::Ref<AnimationTool> MapRightAnim;

    static void Reflect(engine::Fields<NewGamePanel>& f);

    // The level a new game starts in, shown as "2 - Name".
    void SetLevel(int selectedLevel);
    // The highest level index on offer now.
    static int MaxChoosableLevel();

protected:
    void OnEnable() override;

private:
    void Step(int by);
};
