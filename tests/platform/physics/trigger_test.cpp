/*
 * Checks which objects hear about a trigger overlap, in what order and on which tick. Recorders
 * attached to the objects append one line per callback to a shared list; a test moves, disables or
 * destroys something, runs ticks and compares the list. Taking the list also empties it, so each
 * comparison covers only what happened since the last one. A frame is made exactly as long as a
 * physics tick, which lets the tests count ticks by counting frames.
 */
#include "physics_fixture.h"

#include "platform/log/log.h"

namespace engine::testing {
namespace {

// Writes each trigger callback its object gets as "<self> <event> <other>".
struct Recorder : Component {
    // Has to be set before the first callback arrives, since Note writes through it without a
    // check; Watch does so as soon as the component is added.
    std::vector<std::string>* events = nullptr;
    void Note(const char* what, Collider& other) {
        events->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
    void OnTriggerEnter(Collider& c) override { Note("enter", c); }
    void OnTriggerStay(Collider& c) override { Note("stay", c); }
    void OnTriggerExit(Collider& c) override { Note("exit", c); }
};

// What the recorders write to. A base of the scene so that it is made before
// the world and outlives it: tearing the world down still reports exits.
struct EventLog {
    std::vector<std::string> events;
};

// A static trigger volume at the origin and a sphere well away from it,
// both recording what they are told.
struct TriggerScene : EventLog, PhysicsHarness {
    TriggerScene() {
        // Matches the frame length that Tick passes to Advance, so that each such frame holds one
        // physics tick.
        world.time().fixedDeltaTime = kTick;
        volume = Box("Volume", {0, 0, 0}, {2, 2, 2});
        volume->SetIsTrigger(true);
        volume->gameObject().SetStatic(true);
        visitor = Add<SphereCollider>("Visitor", {10, 0, 0});
        Watch(volume);
        Watch(visitor);
    }
    void Watch(Collider* c) { c->gameObject().AddComponent<Recorder>()->events = &events; }
    // One frame, one physics tick.
    void Tick(int n = 1) { Advance(n, kTick); }
    // Hands over the lines so far and leaves an empty list behind for the next check.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    static constexpr float kTick = 0.02f;
    BoxCollider* volume = nullptr;
    SphereCollider* visitor = nullptr;
};

class TriggerTest : public ::testing::Test, public TriggerScene {};

using Events = std::vector<std::string>;

TEST_F(TriggerTest, EnterOnceStayEachTickExitOnLeavingToBothObjects) {
    Tick();
    EXPECT_EQ(Take(), Events{});
    visitor->transform().SetPosition({1, 0, 0});
    Tick();
    EXPECT_EQ(Take(), (Events{"Volume enter Visitor", "Visitor enter Volume"}));
    // Three ticks with two listeners make six lines, all of them stays: the enter is not repeated
    // while the overlap lasts.
    Tick(3);
    EXPECT_EQ(Take(), (Events{"Volume stay Visitor", "Visitor stay Volume", "Volume stay Visitor",
                              "Visitor stay Volume", "Volume stay Visitor", "Visitor stay Volume"}));
    visitor->transform().SetPosition({10, 0, 0});
    // The first tick reports the exit; the second shows that neither another exit nor a late stay
    // follows.
    Tick(2);
    EXPECT_EQ(Take(), (Events{"Volume exit Visitor", "Visitor exit Volume"}));
}

TEST_F(TriggerTest, StayFollowsPhysicsTicksNotFrames) {
    visitor->transform().SetPosition({0, 0, 0});
    // The first of the three ticks enters and the other two stay, each told to both objects: 3 * 2
    // = 6 lines.
    Advance(1, kTick * 3);  // one frame, three ticks
    EXPECT_EQ(Take().size(), 6u);
    Advance(1, kTick / 2);  // a frame with no tick
    EXPECT_EQ(Take(), Events{});
}

TEST(Triggers, ExitComesAtOnceWhenEitherSideLeavesThePhysicsWorld) {
    struct Case {
        const char* what;
        std::function<void(TriggerScene&)> act;
        Events expected;
    };
    // A disabled collider leaves its object active, so both sides still hear the exit. An object
    // that is deactivated or destroyed hears nothing itself, and only the side that remains is
    // told.
    const Case cases[] = {
        {"visitor's collider disabled", [](TriggerScene& t) { t.visitor->SetEnabled(false); },
         {"Volume exit Visitor", "Visitor exit Volume"}},
        {"visitor deactivated", [](TriggerScene& t) { t.visitor->gameObject().SetActive(false); },
         {"Volume exit Visitor"}},
        {"visitor destroyed at the end of the frame", [](TriggerScene& t) { t.world.Destroy(&t.visitor->gameObject()); },
         {"Volume exit Visitor"}},
        {"visitor destroyed at once", [](TriggerScene& t) { t.world.DestroyImmediate(&t.visitor->gameObject()); },
         {"Volume exit Visitor"}},
        {"volume deactivated", [](TriggerScene& t) { t.volume->gameObject().SetActive(false); },
         {"Visitor exit Volume"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, because the action leaves the old one without a working pair.
        TriggerScene t;
        t.visitor->transform().SetPosition({0, 0, 0});
        t.Tick();
        t.Take();
        c.act(t);
        // 0.001 s is well short of the 0.02 s tick, so an exit seen here did not wait for physics
        // to run.
        t.world.Step(0.001f);  // ends the frame (deferred destruction), no tick
        EXPECT_EQ(t.Take(), c.expected);
        // Later ticks must not report the same exit a second time.
        t.Tick(2);
        EXPECT_EQ(t.Take(), Events{});
    }
}

TEST_F(TriggerTest, NoEventsBetweenStaticGeometryOnOneObjectOrAcrossIgnoredLayers) {
    BoxCollider* wall = Box("Wall", {0, 0, 0}, {1, 4, 1});
    wall->gameObject().SetStatic(true);
    Watch(wall);
    // A second collider on the trigger's own object, inside the volume. Together with the static
    // wall through the origin it gives two overlaps that must stay silent.
    BoxCollider* own = volume->gameObject().AddComponent<BoxCollider>();
    own->SetSize({0.5f, 0.5f, 0.5f});
    Tick(2);
    EXPECT_EQ(Take(), Events{});

    visitor->gameObject().SetLayer(9);
    physics->IgnoreLayerCollision(0, 9, true);
    visitor->transform().SetPosition({0, 0, 0});
    Tick();
    EXPECT_EQ(Take(), Events{});
    // The visitor has not moved since the layers were ignored, so lifting the rule alone turns the
    // existing overlap into an enter.
    physics->IgnoreLayerCollision(0, 9, false);
    Tick();
    EXPECT_EQ(Take(), (Events{"Volume enter Visitor", "Visitor enter Volume"}));
}

TEST_F(TriggerTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    struct Thrower : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
    };
    // Sits beside the volume's recorder, so the list below shows that neither that recorder nor
    // the visitor's loses its call to the exception.
    volume->gameObject().AddComponent<Thrower>();
    log::Capture cap;
    visitor->transform().SetPosition({0, 0, 0});
    Tick();
    EXPECT_TRUE(cap.Contains("OnTriggerEnter: boom"));
    EXPECT_EQ(Take(), (Events{"Volume enter Visitor", "Visitor enter Volume"}));
}

TEST_F(TriggerTest, CharacterControllerWalksIntoAPickup) {
    Floor();
    auto* player = Add<CharacterController>("Player", {-5, 1.02f, 0});
    Watch(player);
    visitor->transform().SetPosition({20, 0, 0});
    // The volume reaches from x = -1 to 1. Forty moves of 0.2 cover 8 units, enough to get there
    // from -5, and stopping at the first event keeps stay lines out of the list. The small
    // downward part of each move holds the player to the floor.
    for (int i = 0; i < 40 && events.empty(); ++i) {
        player->Move({0.2f, -0.1f, 0});
        Tick();
    }
    EXPECT_EQ(Take(), (Events{"Volume enter Player", "Player enter Volume"}));
}

TEST_F(TriggerTest, ThrownProjectileTouchesWhateverItFallsOn) {
    Floor();
    visitor->SetIsTrigger(true);
    visitor->transform().SetPosition({5, 3, 0});
    auto* body = visitor->gameObject().AddComponent<Rigidbody>();
    body->AddForce({0, 0, 50}, ForceMode::Force);
    Tick(100);
    Events got = Take();
    // Stops the test here when nothing was recorded, as the next line reads the first element.
    // Only that one is compared, since more events may follow it during the 100 ticks.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got[0], "Visitor enter Floor");
    EXPECT_GT(visitor->transform().position().z, 0.5f);  // 50 N for one tick on 1 kg: 1 unit per second
}

}  // namespace
}  // namespace engine::testing
