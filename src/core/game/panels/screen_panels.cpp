/*
 * Binds the panels' fields for their templates; WinPanel also wires its button to a stored action
 * that runs at most once each time it is set.
 */
#include "core/game/panels/screen_panels.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

void WinPanel::Reflect(engine::Fields<WinPanel>& f) {
    f("LevelName", &WinPanel::LevelName)("MonstersCount", &WinPanel::MonstersCount);
    f("SecretsCount", &WinPanel::SecretsCount)("TimeCount", &WinPanel::TimeCount);
    f("ClickToSkip", &WinPanel::ClickToSkip)("ClickToSkipButton", &WinPanel::ClickToSkipButton);
}

void WinPanel::OnEnable() {
    // An action left from an earlier showing is dropped, so a click does nothing until a new one
    // is set.
    ContinueAction = nullptr;
    if (!ClickToSkipButton) return;
    ClickToSkipButton->onClick.RemoveAll(this);
    ClickToSkipButton->onClick.Add(this, &WinPanel::Continue);
}

void WinPanel::Continue() {
    // Once: the action leaves this screen.
    if (engine::Action action = std::exchange(ContinueAction, nullptr)) action();
}

void EndGamePanel::Reflect(engine::Fields<EndGamePanel>& f) {
    f("ClickToSkip", &EndGamePanel::ClickToSkip)("CLickToSkipButton", &EndGamePanel::CLickToSkipButton);
}

void IntroPanel::Reflect(engine::Fields<IntroPanel>& f) { f("introCanvasGroup", &IntroPanel::introCanvasGroup); }
