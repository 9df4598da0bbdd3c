/*
 * Plays the test monster and door through their controllers in a hand-stepped world and checks
 * what the Animator does to them. The fixture registers the component types and sets the resource
 * roots before a prefab is spawned. Tests then set bools and triggers, call Run to step the world,
 * and read back the state name, the parts' transforms and colours, and the events a Recorder has
 * gathered. Parameters set between steps show their effect in the next step, so a Run has to come
 * between setting and checking.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_system.h"
#include "platform/animation/register.h"
#include "platform/log/log.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/template_builder.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Hears its object's animation events; a thrower fails on each.
class Recorder : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> heard;
    bool throws = false;
    void OnAnimationEvent(const std::string& function) override {
        // Recorded before the throw, so a failing receiver still counts the events that reached
        // it.
        heard.push_back(function);
        if (throws) throw std::runtime_error("receiver failed");
    }
    int Count(const std::string& function) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), function));
    }
};

// The example door and monster controllers on test bodies built from content.
struct AnimatorTest : ::testing::Test {
    AnimatorTest() {
        log::SetConsoleEnabled(false);
        RegisterAnimationTypes();
        RegisterRenderTypes();
        // SetRoot goes first and the test content is added beside the game's own assets; the
        // Prefabs/Test bodies are looked up through these roots.
        Resources::SetRoot(SHOOTER_ASSETS_DIR);
        Resources::AddRoot(std::string(SHOOTER_TEST_DATA_DIR) + "/content");
    }
    World world;

    GameObject* Spawn(const char* path) {
        GameObject* go = Instantiate(Resources::Load(path));
        EXPECT_TRUE(go) << path;
        return go;
    }
    static Animator& Anim(GameObject* go) { return *go->GetComponent<Animator>(); }
    static Transform& Part(GameObject* go, const char* path) { return *go->transform().Find(path); }
    static Color Colour(GameObject* go, const char* path, const char* property) {
        // Reads the material of this one renderer, so an animated colour on one monster can be
        // told from that of another monster made from the same prefab.
        return Part(go, path).gameObject().GetComponent<MeshRenderer>()->MaterialForSubMesh(0).GetColor(property);
    }
    // The monsters' way of posing: the one bool set, the others cleared.
    static void Pose(Animator& a, const char* pose) {
        // The string_view compares the text; comparing two const char* would compare addresses. A
        // pose that matches none of the names, such as "", clears all three bools.
        for (const char* p : {"IDLE", "RUN", "ATTACK"}) a.SetBool(p, std::string_view(p) == pose);
    }
    void Run(int frames, float dt = 0.05f) {
        for (int i = 0; i < frames; ++i) world.Step(dt);
    }
};

TEST_F(AnimatorTest, BoolsChooseTheState) {
    GameObject* monster = Spawn("Prefabs/Test/Monster");
    Animator& a = Anim(monster);
    Run(1);
    EXPECT_EQ(a.currentState(), "Idle");
    // Each case starts in the state the last one left, so the list also covers direct changes such
    // as Run to Attack with no Idle between. The last case clears every bool and must stay in
    // Idle.
    struct Case {
        const char* pose;
        const char* state;
    } cases[] = {{"RUN", "Run"}, {"ATTACK", "Attack"}, {"IDLE", "Idle"}, {"ATTACK", "Attack"}, {"RUN", "Run"},
                 {"IDLE", "Idle"}, {"", "Idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        Pose(a, c.pose);
        Run(1);
        EXPECT_EQ(a.currentState(), c.state);
        EXPECT_TRUE(a.GetBool("RUN") == (std::string_view(c.pose) == "RUN"));
        Run(10);
        EXPECT_EQ(a.currentState(), c.state);  // a bool that stays set does not restart its state
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItStarts) {
    GameObject* monster = Spawn("Prefabs/Test/Monster");
    GameObject* other = Spawn("Prefabs/Test/Monster");
    Animator& a = Anim(monster);
    Run(1);
    a.SetTrigger("HURT");
    a.SetTrigger("HURT");  // twice in one frame is still one hit
    Run(1);
    EXPECT_EQ(a.currentState(), "Hurt");
    const Color flash = Colour(monster, "Body", "_Color");
    EXPECT_FLOAT_EQ(flash.r, 1);
    EXPECT_LT(flash.g, 0.5f);
    EXPECT_EQ(Colour(other, "Body", "_Color"), Color::White());  // its own material copy flashes

    // Starts at 1 for the Hurt frame already checked above. At 0.05 s a frame the 0.25 s clip
    // fills five frames; a trigger that was not consumed, or a second SetTrigger that was queued,
    // would play it again within the 40 frames and raise the count.
    int hurtFrames = 1;
    for (int f = 0; f < 40; ++f) {
        Run(1);
        hurtFrames += a.IsInState("Hurt");
    }
    EXPECT_EQ(hurtFrames, 5);  // the 0.25 s clip once, then back to Idle for good
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_EQ(Colour(monster, "Body", "_Color"), Color::White());

    // Resetting a trigger that is not set does no harm, and one set and reset between two steps is
    // never acted on.
    a.ResetTrigger("HURT");
    a.SetTrigger("HURT");
    a.ResetTrigger("HURT");
    Run(1);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimatorTest, ABlendCrossFadesAndAReversalStartsFromWhereItIs) {
    GameObject* door = Spawn("Prefabs/Test/Door");
    Animator& a = Anim(door);
    Transform& panel = Part(door, "Panel");
    Run(1, 0.1f);
    EXPECT_FLOAT_EQ(panel.localPosition().y, 1.25f);

    a.SetBool("Open", true);
    for (int k = 1; k <= 5; ++k) {
        Run(1, 0.1f);
        // For k = 3 the weight is 0.3: the panel is at 1.25 + 0.3 * 2.5 = 2.0 and the lamp's green
        // at 0.1 + 0.3 * 0.7 = 0.31. Position and colour follow the same weight.
        const float w = 0.1f * k;  // a one-second blend
        SCOPED_TRACE(k);
        EXPECT_TRUE(a.inTransition());
        EXPECT_NEAR(panel.localPosition().y, Lerp(1.25f, 3.75f, w), 1e-4f);
        EXPECT_NEAR(Colour(door, "Panel/Lamp", "_EmissionColor").g, Lerp(0.1f, 0.8f, w), 1e-4f);
    }

    a.SetBool("Open", false);  // halfway up: it comes back down from 2.5, over a whole second
    for (int k = 1; k <= 10; ++k) {
        Run(1, 0.1f);
        SCOPED_TRACE(k);
        // The first frame back gives 2.375. A blend starting from the full Open pose would give
        // 3.5 there, a visible jump upwards. The tenth frame completes the second and ends the
        // transition.
        EXPECT_NEAR(panel.localPosition().y, Lerp(2.5f, 1.25f, 0.1f * k), 1e-4f);
        EXPECT_EQ(a.inTransition(), k < 10);
    }
    EXPECT_EQ(a.currentState(), "Closed");
}

TEST_F(AnimatorTest, EventsFireOncePerPassHoweverLongTheFrame) {
    world.time().maximumDeltaTime = 2;  // let the long frames through whole
    for (float dt : {1.0f / 60, 0.1f, 0.25f, 0.6f, 1.2f}) {
        SCOPED_TRACE(dt);
        GameObject* monster = Spawn("Prefabs/Test/Monster");
        auto* heard = monster->AddComponent<Recorder>();
        Pose(Anim(monster), "RUN");
        // Rounded, not cut off: 1.2 / 0.25 is 4.8 and becomes 5 frames, or 1.25 s. That still
        // holds just the two 0.6 s passes and their four steps, while 4 frames would stop at 1.0
        // s, inside the second pass.
        Run(static_cast<int>(std::lround(1.2f / dt)), dt);
        EXPECT_EQ(heard->Count("Step"), 4);  // two passes of the run, two steps each

        Pose(Anim(monster), "ATTACK");
        Run(1, 2.0f);  // the whole swing and more in one frame
        Run(3, dt);
        // The bool stays set through all four frames, yet the swing hits once: Attack neither
        // loops nor starts again while its bool holds.
        EXPECT_EQ(heard->Count("Hit"), 1);
        world.DestroyImmediate(monster);
    }

    GameObject* door = Spawn("Prefabs/Test/Door");
    auto* heard = door->AddComponent<Recorder>();
    Anim(door).SetBool("Open", true);
    Run(40);
    // The whole list is compared, so a repeat or another event would fail too. The 40 frames make
    // 2 s, well past the one-second blend.
    EXPECT_EQ(heard->heard, std::vector<std::string>{"DoorOpening"});  // a clip of one instant plays once
}

TEST_F(AnimatorTest, EveryEnabledReceiverHearsAnEventAndAFailingOneIsLogged) {
    log::Capture cap;
    GameObject* monster = Spawn("Prefabs/Test/Monster");
    auto* failing = monster->AddComponent<Recorder>();
    failing->throws = true;
    auto* listening = monster->AddComponent<Recorder>();
    auto* asleep = monster->AddComponent<Recorder>();
    asleep->SetEnabled(false);
    Pose(Anim(monster), "ATTACK");
    Run(10);
    EXPECT_EQ(failing->Count("Hit"), 1);
    EXPECT_EQ(listening->Count("Hit"), 1);
    EXPECT_TRUE(asleep->heard.empty());
    // The exception of the first receiver is caught and logged, and the one added after it still
    // gets the same event.
    EXPECT_EQ(cap.Count("receiver failed"), 1u);

    GameObject* deaf = Spawn("Prefabs/Test/Monster");
    Pose(Anim(deaf), "RUN");
    Run(40);
    // Two seconds of running is more than three passes, so Step fires at least six times, but the
    // missing receiver is reported once.
    EXPECT_EQ(cap.Count("Animator on 'Monster': nothing on the object receives the event 'Step'"), 1u);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsPoseAndFiresNothing) {
    struct Case {
        const char* how;
        // Called with false to stop the animator and with true to let it run again.
        void (*stop)(GameObject*, bool running);
    } cases[] = {
        {"animator disabled", [](GameObject* go, bool on) { go->GetComponent<Animator>()->SetEnabled(on); }},
        {"object deactivated", [](GameObject* go, bool on) { go->SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject* monster = Spawn("Prefabs/Test/Monster");
        auto* heard = monster->AddComponent<Recorder>();
        Pose(Anim(monster), "RUN");
        // Seven frames are 0.35 s of the 0.6 s pass, so the pose to be held is one from the middle
        // of a stride.
        Run(7);  // into the first pass, past its first step
        const Quat leg = Part(monster, "LegL").localRotation();
        const Vec3 body = Part(monster, "Body").localPosition();
        const size_t events = heard->heard.size();

        c.stop(monster, false);
        // The bools are kept while the animator is stopped and first acted on in the step after it
        // resumes, where the state is Attack at once.
        Pose(Anim(monster), "ATTACK");  // waits for the animator to run again
        Run(40);
        // Compared exactly: a stopped animator must not move the parts even slightly.
        EXPECT_EQ(Part(monster, "LegL").localRotation(), leg);
        EXPECT_EQ(Part(monster, "Body").localPosition(), body);
        EXPECT_EQ(heard->heard.size(), events);

        c.stop(monster, true);
        Run(1);
        EXPECT_EQ(Anim(monster).currentState(), "Attack");
        Run(10);
        EXPECT_EQ(heard->Count("Hit"), 1);
        world.DestroyImmediate(monster);
    }
}

TEST_F(AnimatorTest, AWrongParameterIsReportedOncePerAnimator) {
    log::Capture cap;
    GameObject* monster = Spawn("Prefabs/Test/Monster");
    Animator& a = Anim(monster);
    // Ten frames make twenty wrong calls, but each wrong name is logged once. A trigger call on
    // the bool RUN does not set it either, so the monster stays in Idle.
    for (int f = 0; f < 10; ++f) {
        a.SetBool("RUNNING", true);
        a.SetTrigger("RUN");
        Run(1);
    }
    EXPECT_EQ(a.currentState(), "Idle");
    ASSERT_EQ(cap.Errors().size(), 2u);
    EXPECT_EQ(cap.Count("Animator on 'Monster': no parameter 'RUNNING' in Animations/Monster/Monster"), 1u);
    EXPECT_EQ(cap.Count("Animator on 'Monster': 'RUN' is a bool in Animations/Monster/Monster"), 1u);
}

TEST_F(AnimatorTest, AChildGoneAwayIsSkipped) {
    GameObject* monster = Spawn("Prefabs/Test/Monster");
    Animator& a = Anim(monster);
    Pose(a, "RUN");
    // Two frames run first, so the clip is already moving these parts when they are destroyed and
    // the animator has to cope with targets that vanish during play.
    Run(2);
    world.DestroyImmediate(&Part(monster, "LegL").gameObject());
    world.DestroyImmediate(Part(monster, "Body").gameObject().GetComponent<MeshRenderer>());
    a.SetTrigger("HURT");
    Run(10);  // the flash has no renderer left; the run goes on without its left leg
    EXPECT_EQ(a.currentState(), "Run");
    // An arm turned away from its rest pose shows that the remaining curves of the clip are still
    // applied.
    EXPECT_NE(Part(monster, "ArmL").localRotation(), Quat::Identity());
}

}  // namespace
