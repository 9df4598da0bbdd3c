// The menu panels in play: on a 16:9 desktop, a 4:3 tablet and a 19.5:9
// phone, in all seven languages, every label fits its box (at most two
// lines) and every label and button stays on the screen. Each panel is then
// drawn as the menus show it, saved under <build>/visual, and the pictures
// are put together into one contact sheet (docs/menus.png is a copy).

#include "../scenario/test_room_run.h"
#include "contact_sheet.h"
#include "picture.h"
#include "screen_fit.h"

#include "core/game/direct_start.h"
#include "menus/language_menu_state.h"
#include "menus/load_game_menu_state.h"
#include "menus/main_menu_container.h"
#include "menus/main_menu_state.h"
#include "menus/new_game_menu_state.h"
#include "menus/options_menu_state.h"
#include "menus/save_game_menu_state.h"
#include "menus/slot_panels.h"
#include "persistence/save_manager.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/ui/canvas.h"
#include "presentation/language_manager.h"

using testroom::TestRoomRun;
using visualtest::Picture;

namespace {

constexpr const char* kPanels[] = {
    "Prefabs/Ui/MainMenuPanels/MainMenu_Panel",     "Prefabs/Ui/MainMenuPanels/NewGameMenu_Panel",
    "Prefabs/Ui/MainMenuPanels/LoadGame_Panel",     "Prefabs/Ui/MainMenuPanels/SaveGame_Panel",
    "Prefabs/Ui/MainMenuPanels/OptionsMenu_Panel",  "Prefabs/Ui/MainMenuPanels/ControlsMenu_Panel",
    "Prefabs/Ui/MainMenuPanels/GraphicsMenu_Panel", "Prefabs/Ui/MainMenuPanels/LanguageSelector_Panel",
    "Prefabs/Ui/PopUpDialog",                       "Prefabs/Ui/MenuBackground_Panel"};
// The longest a save's label gets: the level, QUICKSAVE and the date.
constexpr const char* kLongSlot = "Test Level QUICKSAVE [25.12.2026 23:59:59]";

// A game in play, the player's menus still closed.
struct InPlay {
    explicit InPlay(std::filesystem::path shot = {}) : run("", -1, std::move(shot), "MainScene") {
        Settings::Setting_FirstLangSelect.SetValue(true);
        DirectStart::RequestNewGame(0, 1);
        run.Frames(15);
    }
    engine::Transform* Canvas() { return &run.game().MainCanvas->transform(); }
    TestRoomRun run;
};

TEST(MenuPanels, EveryLabelFitsInEveryLanguageOnEveryShapeOfScreen) {
    InPlay game;
    ASSERT_EQ(GameStatesManager::CurrentState(), game.run.game().Game_GameState.get());
    for (const visualtest::Device& d : visualtest::kDevices) {
        SCOPED_TRACE(d.name);
        engine::Screen::SetSize(d.width, d.height);
        for (const char* language : visualtest::kLanguages) {
            SCOPED_TRACE(language);
            LanguageManager::Instance()->SetLanguage(language);
            for (const char* path : kPanels) {
                SCOPED_TRACE(path);
                engine::GameObject* panel = engine::Instantiate(engine::Resources::Load(path), game.Canvas());
                ASSERT_TRUE(panel);
                game.run.Frames(1);  // the panels fill their value labels as they start
                visualtest::WakeAll(panel->transform());
                if (auto* slots = panel->GetComponent<SlotsPanel>()) {
                    for (auto& text : slots->Texts) text->SetText(kLongSlot);
                }
                game.run.Frames(2);
                for (const std::string& misfit : visualtest::Misfits(*panel, d.width, d.height, 2))
                    ADD_FAILURE() << misfit;
                game.run.world().DestroyImmediate(panel);
            }
        }
    }
    engine::Screen::SetSize(1280, 720);
}

// Each menu as the menus open it over the level, and the sheet of them all.
TEST(MenuPanels, DrawnAsTheMenusShowThemOnOneContactSheet) {
    const auto dir = std::filesystem::path(SHOOTER_BINARY_DIR) / "visual";
    std::filesystem::create_directories(dir);
    InPlay game(dir / "menu-last.png");
    engine::RenderSystem* renderer = game.run.world().GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(renderer && renderer->drawsFrames()) << "no offscreen GL context";
    SaveManager::StoreDocument(2, SaveManager::Instance()->SaveToJson(""));
    game.run.player().OpenMenu();

    const struct {
        const char* name;
        void (*open)();
    } menus[] = {
        {"main", [] { MainMenuContainer::Enable<MainMenu_MainMenuState>(); }},
        {"new-game", [] { MainMenuContainer::Enable<NewGame_MainMenuState>(); }},
        {"load", [] { MainMenuContainer::Enable<LoadGame_MainMenuState>(); }},
        {"save", [] { MainMenuContainer::Enable<SaveGame_MainMenuState>(); }},
        {"dialog", [] {
             auto* save = MainMenuContainer::mainMenuStateManager().Get<SaveGame_MainMenuState>();
             save->PanelComponent<SlotsPanel>()->Slots[2]->Press();
         }},
        {"options", [] { MainMenuContainer::Enable<Options_MainMenuState>(); }},
        {"controls", [] { MainMenuContainer::Enable<KeysMapping_MainMenuState>(); }},
        {"graphics", [] { MainMenuContainer::Enable<Graphics_MainMenuState>(); }},
        {"language", [] { MainMenuContainer::Enable<Language_MainMenuState>(); }},
    };
    std::vector<Picture> pictures;
    for (const auto& m : menus) {
        SCOPED_TRACE(m.name);
        m.open();
        game.run.Frames(45);  // faded in and shown
        const auto file = dir / fmt::format("menu-{}.png", m.name);
        ASSERT_TRUE(renderer->CaptureScreenshot(file));
        Picture p = Picture::Load(file);
        ASSERT_FALSE(p.empty());
        EXPECT_GT(p.Brighter(150, 2), 500) << "words drawn: the title's letters and the labels";
        EXPECT_LT(p.At(4, 360).Luma(), 60) << "the level dimmed behind the menu";
        pictures.push_back(std::move(p));
    }

    // Three across, at a third of the size.
    EXPECT_TRUE(visualtest::WriteContactSheet(pictures, 3, 3, dir / "menus-contact-sheet.png"));
}

}  // namespace
