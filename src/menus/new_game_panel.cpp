/*
 * Lets the player pick the starting level of a new game. Each enable works out the highest level
 * on offer and returns to the first; the arrows then step through the range in a ring. SetLevel
 * writes each choice straight to the level manager, so no separate confirmation is needed.
 */
#include "menus/new_game_panel.h"

#include "core/levels/level_manager.h"
#include "menus/animation_tool.h"
#include "menus/panel_state.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <algorithm>

#include <fmt/format.h>

void NewGamePanel::Reflect(engine::Fields<NewGamePanel>& f) {
    MenuPanel::Reflect(f);
    f("EasyButton", &NewGamePanel::EasyButton)("MediumButton", &NewGamePanel::MediumButton);
    f("HardButton", &NewGamePanel::HardButton)("LeftButton", &NewGamePanel::LeftButton);
    f("RightButton", &NewGamePanel::RightButton)("MapText", &NewGamePanel::MapText);
    f("MapLeftAnim", &NewGamePanel::MapLeftAnim)("MapRightAnim", &NewGamePanel::MapRightAnim);
}

// Takes the furthest of the stored maximum and the levels in the save slots. With five levels, a
// stored 1 and a slot at 3 give 3; a stored 7 is cut to 4. A finished game, any value but -1,
// offers them all.
int NewGamePanel::MaxChoosableLevel() {
    LevelManager* levels = LevelManager::Instance().get();
    const int last = levels ? std::max(0, static_cast<int>(levels->AllLevels.size()) - 1) : 0;
    if (Settings::Setting_GameComplete.Value() != -1) return last;
    int reached = Settings::Setting_MaxLevel.Value();
    for (int slot = 0; slot < SaveManager::kSlotCount; ++slot) {
        if (!SaveManager::HasSlot(slot)) continue;
        if (auto document = SaveManager::GetSlotData(slot)) reached = std::max(reached, document->level);
    }
    // A stored index past the campaign (a shorter build) never starts a level that is not there.
    return std::clamp(reached, 0, last);
}

void NewGamePanel::OnEnable() {
    currentSelectedLevel = 0;
    maxLevel = MaxChoosableLevel();
    for (AnimationTool* arrow : {MapLeftAnim.get(), MapRightAnim.get()}) {
        // With one level there is nothing to step through, so the arrows are hidden.
        if (arrow) arrow->gameObject().SetActive(maxLevel > 0);
    }
    SetLevel(0);
    PanelState::Bind(LeftButton.get(), [this] { Step(-1); });
    PanelState::Bind(RightButton.get(), [this] { Step(+1); });
    MenuPanel::OnEnable();
}

void NewGamePanel::Step(int by) {
    PanelState::UiSelect();
    const int count = maxLevel + 1;
    // The remainder of a negative number is negative in C++, hence the added count: with four
    // levels, a step left from 0 gives -1, then 3, and a step right from 3 gives 0.
    currentSelectedLevel = ((currentSelectedLevel + by) % count + count) % count;
    SetLevel(currentSelectedLevel);
    if (AnimationTool* arrow = (by < 0 ? MapLeftAnim : MapRightAnim).get()) arrow->PlayAnimationGroup("Press");
}

void NewGamePanel::SetLevel(int selectedLevel) {
    LevelManager* levels = LevelManager::Instance().get();
    if (!levels) return;
    // Set before the label is checked, so the choice holds even without a label.
    levels->FirstLevel = selectedLevel;
    if (!MapText) return;
    const bool known = selectedLevel >= 0 && selectedLevel < static_cast<int>(levels->AllLevels.size());
    MapText->SetText(fmt::format("{} - {}", selectedLevel + 1, known ? levels->AllLevels[selectedLevel].name : ""));
}
