// The flow's screens on a 16:9 desktop, a 4:3 tablet and a 19.5:9 phone in
// every language: each label's text fits its box on one line and every
// label and button stays on the screen.

#include "test_room_run.h"

#include "../visual/screen_fit.h"

#include "core/game/direct_start.h"
#include "core/game/states/screen_parent.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "presentation/language_manager.h"

#include <fmt/format.h>

using testroom::TestRoomRun;
using visualtest::Misfits;
using visualtest::WakeAll;

namespace {

constexpr const char* kScreens[] = {"Prefabs/Ui/WinPanel", "Prefabs/Ui/DeathPanel", "Prefabs/Ui/EndGame",
                                    "Prefabs/Ui/LoadPlaceholders/TestLevel", "Prefabs/Ui/Intro/IntroCompanyName"};

TEST(Screens, EveryLabelFitsInEveryLanguageOnEveryShapeOfScreen) {
    for (const visualtest::Device& d : visualtest::kDevices) {
        SCOPED_TRACE(d.name);
        TestRoomRun run("", -1, {}, "MainScene");
        DirectStart::RequestNewGame(0, 1);
        run.Frames(15);
        engine::Screen::SetSize(d.width, d.height);
        for (const char* language : visualtest::kLanguages) {
            SCOPED_TRACE(language);
            LanguageManager::Instance()->SetLanguage(language);
            for (const char* path : kScreens) {
                SCOPED_TRACE(path);
                engine::GameObject* screen = engine::Instantiate(engine::Resources::Load(path), ScreenParent());
                ASSERT_TRUE(screen);
                WakeAll(screen->transform());
                run.Frames(2);
                for (const std::string& misfit : Misfits(*screen, d.width, d.height)) ADD_FAILURE() << misfit;
                run.world().DestroyImmediate(screen);
            }
        }
    }
}

}  // namespace
