// The flow's screens on a 16:9 desktop, a 4:3 tablet and a 19.5:9 phone in
// every language: each label's text fits its box on one line and every
// label and button stays on the screen.

#include "test_room_run.h"

#include "core/game/direct_start.h"
#include "core/game/states/screen_parent.h"
#include "platform/render/screen.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "presentation/language_manager.h"

#include <fmt/format.h>

using testroom::TestRoomRun;

namespace {

constexpr const char* kScreens[] = {"Prefabs/Ui/WinPanel", "Prefabs/Ui/DeathPanel", "Prefabs/Ui/EndGame",
                                    "Prefabs/Ui/LoadPlaceholders/TestLevel", "Prefabs/Ui/Intro/IntroCompanyName"};
constexpr const char* kLanguages[] = {"English", "German", "Japan", "Russian", "China", "Espan", "Port"};

// Every object below `root`, hidden and faded ones shown so that all of them are judged.
void WakeAll(engine::Transform& t) {
    t.gameObject().SetActive(true);
    if (auto* group = t.gameObject().GetComponent<engine::CanvasGroup>()) group->SetAlpha(1);
    for (engine::Transform* c : t.children()) WakeAll(*c);
}

std::vector<std::string> Misfits(engine::GameObject& screen, int width, int height) {
    std::vector<std::string> out;
    const engine::Rect onScreen{-1, -1, static_cast<float>(width) + 2, static_cast<float>(height) + 2};
    auto inside = [&](const engine::Rect& r) {
        return onScreen.Contains(r.min()) && onScreen.Contains(r.max());
    };
    for (engine::Text* t : screen.GetComponentsInChildren<engine::Text>()) {
        const engine::RectTransform& rt = *t->gameObject().GetComponent<engine::RectTransform>();
        const engine::Rect box = rt.worldRect();
        const engine::TextMetrics& m = t->layout().metrics;
        if (!t->text().empty() && m.lineCount == 0) out.push_back(fmt::format("'{}' was never laid out", t->text()));
        if (t->layout().truncated || m.lineCount > 1 || m.width > box.width + 1)
            out.push_back(fmt::format("'{}' ({} wide, {} lines) does not fit its {} box", t->text(), m.width,
                                      m.lineCount, box.width));
        if (!t->text().empty() && !inside(box)) out.push_back(fmt::format("'{}' leaves the screen", t->text()));
    }
    for (engine::Button* b : screen.GetComponentsInChildren<engine::Button>()) {
        if (!inside(b->gameObject().GetComponent<engine::RectTransform>()->worldRect()))
            out.push_back(fmt::format("button {} leaves the screen", b->gameObject().name()));
    }
    return out;
}

TEST(Screens, EveryLabelFitsInEveryLanguageOnEveryShapeOfScreen) {
    const struct {
        const char* device;
        int width, height;
    } devices[] = {{"desktop 16:9", 1280, 720}, {"tablet 4:3", 1024, 768}, {"phone 19.5:9", 2340, 1080}};
    for (const auto& d : devices) {
        SCOPED_TRACE(d.device);
        TestRoomRun run("", -1, {}, "MainScene");
        DirectStart::RequestNewGame(0, 1);
        run.Frames(15);
        engine::Screen::SetSize(d.width, d.height);
        for (const char* language : kLanguages) {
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
