#pragma once
// The loading screen a loading state shows for the level it loads: the
// level's own panel template (or the default one when the level names
// none), made anew for every load under the UI pool, with the loading
// caption up until the state calls for the continue button.

#include "core/game/panels/load_placeholder_panel.h"
#include "platform/scene/event.h"
#include "platform/scene/game_object.h"

struct Level;

class LoadingScreen {
public:
    static constexpr const char* kDefault = "Prefabs/Ui/LoadPlaceholders/Default";

    void Show(const Level& level);
    // The level is in and the player waits: the continue button.
    void ShowContinueButton();
    // Gone (a loading state leaving, a load given up, the next load).
    void Destroy();
    // A level that cannot be loaded: logged by the caller; the switch into
    // the loading state completes, the screen goes and the title comes back.
    void Abandon(const engine::Action& onComplete);
    // Up, with its continue button offered.
    bool ReadyToContinue() const { return placeHolder && placeHolder->nextButton; }

    engine::Ref<engine::GameObject> placeHolderGO;
    engine::Ref<LoadPlaceholder_Panel> placeHolder;
};
