// Every screen a player sees, on a phone held each way and on a tablet: the
// first start (studio card, language question), the title and its menus, a
// level's loading screen, play with the HUD, the layout editor, the in-game
// menu, the win and the end screens. Each is drawn by the real renderer as
// the game shows it; one that draws no words fails. The pictures go under
// <build>/visual and onto one contact sheet per device (docs/screens-*.png
// are copies).

#include "../scenario/test_room_run.h"
#include "contact_sheet.h"

#include "core/game/panels/load_placeholder_panel.h"
#include "menus/language_menu_state.h"
#include "menus/language_panel.h"
#include "menus/load_game_menu_state.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_state.h"
#include "menus/new_game_menu_state.h"
#include "menus/new_game_panel.h"
#include "menus/options_menu_state.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"

#include <fmt/format.h>

#include <functional>

using testroom::TestRoomRun;
using visualtest::Picture;

namespace {

struct Shape {
    const char* name;
    testroom::RunScreen screen;
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

constexpr int kSettle = 40;  // a panel's fade and show animations are over

class ScreensSheet : public ::testing::TestWithParam<Shape> {
protected:
    ScreensSheet() : dir(std::filesystem::path(SHOOTER_BINARY_DIR) / "visual") {
        std::filesystem::create_directories(dir);
    }

    // Plays until `ready` holds (at most `limit` frames), lets the screen settle and draws it.
    void Shoot(TestRoomRun& run, const char* name, const std::function<bool()>& ready = [] { return true; },
               int limit = 900) {
        SCOPED_TRACE(name);
        for (int i = 0; i < limit && !ready(); ++i) ASSERT_TRUE(run.Frames(1));
        ASSERT_TRUE(ready()) << "never came up";
        run.Frames(kSettle);
        const auto file = dir / fmt::format("screens-{}-{}.png", GetParam().name, name);
        ASSERT_TRUE(run.world().GetSystem<engine::RenderSystem>()->CaptureScreenshot(file));
        Picture p = Picture::Load(file);
        ASSERT_FALSE(p.empty());
        EXPECT_GT(p.Brighter(150, 2), 100) << "words drawn";
        pictures.push_back(std::move(p));
    }

    template <class T>
    static std::function<bool()> Showing() {
        return [] { return MainMenuContainer::mainMenuStateManager().IsCurrent<T>(); };
    }
    static std::function<bool()> In(GameStateId id) {
        return [id] { return GameStatesManager::CurrentState() == GameStatesManager::State(id); };
    }

    std::filesystem::path dir;
    std::vector<Picture> pictures;
};

TEST_P(ScreensSheet, EveryScreenDrawsItsWordsOnOneContactSheet) {
    TestRoomRun run("", -1, dir / fmt::format("screens-{}-last.png", GetParam().name), "MainScene", true,
                    GetParam().screen);
    ASSERT_TRUE(run.world().GetSystem<engine::RenderSystem>()->drawsFrames()) << "no offscreen GL context";
    auto& menus = MainMenuContainer::mainMenuStateManager();

    Shoot(run, "studio", [] { return engine::Time::frameCount() > 60; });
    Shoot(run, "language", Showing<Language_MainMenuState>());
    menus.Get<Language_MainMenuState>()->PanelComponent<LanguagePanel>()->SelectButton->Press();
    Shoot(run, "title", Showing<MainMenu_MainMenuState>());
    MainMenuContainer::Enable<NewGame_MainMenuState>();
    Shoot(run, "new-game");
    MainMenuContainer::Enable<LoadGame_MainMenuState>();
    Shoot(run, "load");
    MainMenuContainer::Enable<Options_MainMenuState>();
    Shoot(run, "options");
    MainMenuContainer::Enable<KeysMapping_MainMenuState>();
    Shoot(run, "controls");

    MainMenuContainer::Enable<NewGame_MainMenuState>();
    run.Frames(kSettle);
    menus.Get<NewGame_MainMenuState>()->PanelComponent<NewGamePanel>()->MediumButton->Press();
    auto* loading = static_cast<LoadPlaceholder_Panel*>(nullptr);
    Shoot(run, "loading", [&] {
        loading = run.world().FindObjectOfType<LoadPlaceholder_Panel>();
        return loading && loading->nextButton;
    });
    loading->Continue_Btn->Press();
    Shoot(run, "play", In(GameStateId::Game));
    run.hud().ControlSetupButton->Press();
    Shoot(run, "layout-editor");
    run.hud().ControlSetupButton->Press();
    run.hud().ControlSetupButton->Press();
    run.player().OpenMenu();
    Shoot(run, "in-game-menu", Showing<MainMenu_MainMenuState>());
    run.player().CloseMenu();
    run.Frames(2);
    GameStatesManager::EnableState(GameStateId::Win);
    Shoot(run, "win", In(GameStateId::Win), 600);
    GameStatesManager::EnableState(GameStateId::End);
    Shoot(run, "end", In(GameStateId::End), 600);

    ASSERT_FALSE(pictures.empty());
    const int columns = pictures[0].width > pictures[0].height ? 4 : 7;
    EXPECT_TRUE(visualtest::WriteContactSheet(pictures, columns, 4, dir / fmt::format("screens-{}.png", GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Devices, ScreensSheet,
                         ::testing::Values(Shape{"phone", {.width = 1280, .height = 720, .device = engine::Device::Phone}},
                                           Shape{"tablet", {.width = 1280, .height = 720, .device = engine::Device::Tablet}},
                                           Shape{"upright_phone", {.width = 720, .height = 1560, .device = {}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
