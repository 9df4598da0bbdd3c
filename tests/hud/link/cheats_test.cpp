// The cheats in the test room: typed with F1, and from the HUD's buttons.

#include "hud/hud_link.h"
#include "hud/link/input_combo.h"
#include "weapons/weapon.h"
#include "weapons/weapon_manager.h"
#include "../../scenario/test_room_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

using testroom::TestRoomRun;

namespace {

// Taps each letter two frames apart from `frame` on; returns the frame after.
int Type(std::string& script, int frame, std::string_view word) {
    for (char c : word) {
        // The cast matters: toupper returns an int, which fmt would write as a number instead of a
        // letter.
        script += fmt::format("{} key_tap {}\n", frame, static_cast<char>(std::toupper(c)));
        frame += 2;
    }
    // Eight letters from frame 14 are tapped on frames 14, 16 and so on to 28, and the result is
    // 30, where the next tap can go without a clash.
    return frame;
}

// Collects the texts present at this moment, picked by the start of their object's name, so a
// message has to be looked for while it is still up.
std::vector<std::string> FloatingTexts(TestRoomRun& run) {
    std::vector<std::string> out;
    for (auto* t : run.world().FindObjectsOfType<engine::Text>()) {
        if (t->gameObject().name().starts_with("PickupText")) out.push_back(t->text());
    }
    return out;
}

bool Shows(TestRoomRun& run, const std::string& text) {
    const auto texts = FloatingTexts(run);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Reads the weapon list itself, not the HUD. An empty list would count as all owned.
bool AllWeaponsOwned(Player& p) {
    const auto& all = p.weaponManager->allWeapons;
    return std::all_of(all.begin(), all.end(), [](const Weapon* w) { return w->have; });
}

// One typed word with its expected effect. The effect is judged from the game's state; an empty
// message means that no floating text is looked for.
struct Word {
    const char* word;
    const char* message;  // what floats up when it works
    std::function<bool(TestRoomRun&)> worked;
};

const Word kWords[] = {
    {"tidwhisk", "TIDWHISK", [](TestRoomRun& r) { return AllWeaponsOwned(r.player()) && r.player().armor() == 200; }},
    {"vexumbra", "VEXUMBRA ACTIVATED ;D", [](TestRoomRun& r) { return r.player().Immortal; }},
    {"quagfern", "", [](TestRoomRun&) { return GameStatesManager::CurrentState() == GameStatesManager::State(GameStateId::Win); }},
    {"jolbrizy", "FPS COUNTER ENABLE", [](TestRoomRun& r) { return r.game().ShowFps; }},
};

// Four words in two orders make eight separate runs, so no cheat state carries over from one to
// the next.
TEST(Cheats, EachWordWorksOnlyWithCheatModeOn) {
    for (const Word& w : kWords) {
        for (bool f1First : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, F1 {}", w.word, f1First ? "first" : "after"));
            std::string script;
            if (f1First) script += "10 key_tap F1\n";
            const int end = Type(script, 14, w.word);
            // For an eight-letter word F1 falls on frame 30, after the last letter on 28, so
            // switching the mode on late must not accept letters typed before it.
            if (!f1First) script += fmt::format("{} key_tap F1\n", end);
            TestRoomRun run(script);
            ASSERT_TRUE(run.started());
            // Two frames past the end give the late F1 time to be handled as well.
            run.Frames(end + 2);
            if (f1First) {
                EXPECT_TRUE(Shows(run, "CHEAT MODE ON"));
            }
            run.Frames(30);  // the win state takes its time to come in
            // One comparison covers both orders: the effect must be there when F1 came first and
            // absent when it came after.
            EXPECT_EQ(w.worked(run), f1First);
            if (*w.message && w.worked(run)) {
                EXPECT_TRUE(Shows(run, w.message));
            }
            // The streamed part is evaluated only if the check fails, so front() is not called on
            // an empty list.
            EXPECT_TRUE(run.Problems().empty()) << run.Problems().front();
        }
    }
}

TEST(Cheats, AWordCountsOnceAndOnlyAsTheLastEightKeys) {
    std::string script = "10 key_tap F1\n";
    int frame = Type(script, 14, "tidwhisk");
    frame = Type(script, frame, "x");                 // one letter more: no second match
    frame = Type(script, frame, "tidw");
    script += fmt::format("{} key_tap Space\n", frame);  // a long name in between spoils the word
    // The first word takes frames 14 to 28, x is on 30, tidw on 32 to 38, Space on 40 and hisk on
    // 42 to 48. If Space were skipped instead of counted, the letters would spell the word again
    // and the count would be two.
    frame = Type(script, frame + 2, "hisk");
    TestRoomRun run(script);
    run.Frames(frame + 2);
    int matches = 0;
    // The comparison adds one for each log line that matches exactly. The activation note is
    // looked up among the logged errors.
    for (const std::string& e : run.log.Errors()) matches += e == "> TIDWHISK ACTIVATED >";
    EXPECT_EQ(matches, 1);
}

TEST(Cheats, TypedFrameCounterFlipsBothWays) {
    std::string script = "10 key_tap F1\n";
    const int middle = Type(script, 14, "jolbrizy");
    // The first word ends at 30, so the second starts at 34 and ends at 50. The run stops at frame
    // 32 to see the counter on, then goes 20 further to 52 to see it off.
    const int end = Type(script, middle + 4, "jolbrizy");
    TestRoomRun run(script);
    run.Frames(middle + 2);
    EXPECT_TRUE(run.game().ShowFps);
    EXPECT_TRUE(run.hud().FpsCounter->gameObject().activeSelf()) << "the HUD counts frames while it is set";
    run.Frames(end - middle);
    EXPECT_FALSE(run.game().ShowFps);
    EXPECT_TRUE(Shows(run, "FPS COUNTER DISABLE"));
}

TEST(Cheats, NoTypedCheatWhileThePlayerIsOutOfPlay) {
    std::string script = "10 key_tap F1\n";
    const int end = Type(script, 14, "vexumbra");
    TestRoomRun run(script);
    // Twelve frames cover F1 on frame 10 and stop short of the first letter on 14, so cheat mode
    // is on but the whole word is typed with the player out of play.
    run.Frames(12);
    run.player().Placeholder = true;  // a loading, death or win screen holds the game
    run.Frames(end - 10);
    EXPECT_FALSE(run.player().Immortal);
}

TEST(Cheats, ArsenalAfterGodModeGrantsAllButHealth) {
    TestRoomRun run;
    run.Frames(2);
    Player& p = run.player();
    p.SetArmor(0);
    p.SetHealth(40);
    // The order is the point: with invulnerability on first, the arsenal's grant must leave health
    // at 40 while armor still goes from 0 to 200.
    HudLink::Get().GodMode();
    HudLink::Get().Arsenal();
    EXPECT_EQ(p.health(), 40) << "invulnerable: health does not move";
    EXPECT_EQ(p.armor(), 200);
    EXPECT_TRUE(AllWeaponsOwned(p));
    EXPECT_EQ(p.weaponManager->Machinegun->currentAmmo, 300) << "past the pickups' cap";
    EXPECT_EQ(p.weaponManager->Poltergun->currentAmmo, 1);
    EXPECT_TRUE(p.RedKey() && p.BlueKey() && p.YellowKey());
    EXPECT_TRUE(run.hud().RedCard->activeSelf() && run.hud().YellowCard->activeSelf());
    // No frame has run since the cheats, so the ammo label must have been updated by the calls
    // themselves.
    EXPECT_EQ(run.hud().Ammo->text(), std::to_string(p.weaponManager->currentWeapon()->currentAmmo));
}

TEST(Cheats, TheSkipButtonStartsTheNextLevelCleanTheTypedSkipDoesNot) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "typed");
        TestRoomRun run;
        run.Frames(2);
        // A save other than none is put in place first, otherwise a skip that forgets it and one
        // that keeps it would look the same.
        Settings::Setting_LastSave.SetValue("{\"a\": 1}");
        run.player().SetRedKey(true);
        if (button) {
            run.hud().SetupPanel->SetActive(true);
            run.hud().LevelCheatButton->Press();
        } else {
            HudLink::Get().SkipLevel(false);
        }
        run.Frames(5);
        EXPECT_EQ(GameStatesManager::CurrentState(), GameStatesManager::State(GameStateId::Win));
        // Both ways reach the win state; the save turns to none for the button and stays as it was
        // for the typed skip.
        EXPECT_EQ(Settings::Setting_LastSave.Value() == "none", button);
    }
}

}  // namespace
