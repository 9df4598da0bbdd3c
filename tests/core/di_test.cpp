/*
 * Checks how the DI registry and ComponentSingleton find, keep and forget objects. Resolve answers
 * from the current world's registry first; failing that, it constructs a plain type itself or
 * looks a component up in the scene. Most cases run on the DITest fixture, whose world is current
 * during the test, while the last ones make worlds of their own to show that registrations and
 * cached singletons do not cross from one to another. A world must exist before objects are
 * resolved in it, and its end frees what its registry made.
 */
#include "core/component_singleton.h"
#include "core/di.h"

#include <gtest/gtest.h>

namespace {

struct Service {
    // Runs inside Resolve too, when the registry is the one constructing, so the object announces
    // itself before Resolve has it back.
    Service() { DI::Add(this); }
    virtual ~Service() = default;
    int value = 0;
};

// Asks for its own type while Resolve is still constructing it: the shortest possible cycle.
struct SelfResolving {
    SelfResolving() { DI::Resolve<SelfResolving>(); }
};
struct CycleB;
struct CycleA {
    CycleA();
};
struct CycleB {
    CycleB() { DI::Resolve<CycleA>(); }
};
// Defined after CycleB, which has to be a complete type for Resolve to construct it.
CycleA::CycleA() { DI::Resolve<CycleB>(); }

class Tool : public engine::Component {};

struct DITest : ::testing::Test {
    DITest() { engine::log::SetConsoleEnabled(false); }
    // The body runs before the world member is destroyed, so Clear still has that world's registry
    // to empty.
    ~DITest() override { DI::Clear(); }
    engine::World world;
};

TEST_F(DITest, ResolveConstructsOnceAndRegisters) {
    Service* a = DI::Resolve<Service>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(DI::Resolve<Service>(), a);
}

TEST_F(DITest, FirstAddWinsAndOnlyTheRegisteredObjectRemovesIt) {
    Service a, b;  // both constructors call Add
    EXPECT_EQ(DI::Resolve<Service>(), &a);
    DI::Remove(&b);  // b never held the registration
    EXPECT_EQ(DI::Resolve<Service>(), &a);
    DI::Remove(&a);
    Service* c = DI::Resolve<Service>();
    EXPECT_NE(c, &a);
    EXPECT_NE(c, &b);
}

TEST_F(DITest, AFoundComponentIsRemovedOnlyByItself) {
    Tool* first = world.CreateObject("A")->AddComponent<Tool>();
    Tool* second = world.CreateObject("B")->AddComponent<Tool>();
    ASSERT_EQ(DI::Resolve<Tool>(), first);
    DI::Remove(second);
    EXPECT_EQ(DI::Resolve<Tool>(), first);
    // Taking the registration away would not be enough: the next lookup could find first in the
    // scene again, so its object is destroyed as well.
    DI::Remove(first);
    world.DestroyImmediate(&first->gameObject());
    EXPECT_EQ(DI::Resolve<Tool>(), second);
}

TEST_F(DITest, CyclesReportTheTypeAndStayBroken) {
    try {
        DI::Resolve<SelfResolving>();
        FAIL() << "no cycle reported";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cyclic dependency detected in "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("SelfResolving"), std::string::npos);
    }
    // A second attempt has to throw again; a half-built object left registered by the first would
    // be returned here instead.
    EXPECT_THROW(DI::Resolve<SelfResolving>(), std::runtime_error);
    EXPECT_THROW(DI::Resolve<CycleA>(), std::runtime_error);
}

TEST_F(DITest, ComponentsAreFoundInTheSceneAndForgottenWhenDestroyed) {
    // A component with no instance gives null, where a plain type would be constructed.
    EXPECT_EQ(DI::Resolve<Tool>(), nullptr);
    auto* go = world.CreateObject("T");
    Tool* t = go->AddComponent<Tool>();
    go->SetActive(false);  // inactive ones count too
    EXPECT_EQ(DI::Resolve<Tool>(), t);
    // Nobody calls Remove here, so the registry has to notice by itself that the component is
    // gone.
    world.DestroyImmediate(go);
    EXPECT_EQ(DI::Resolve<Tool>(), nullptr);
}

class Single : public ComponentSingleton<Single> {};

TEST(ComponentSingletonTest, FoundCachedAndMissingLogged) {
    engine::log::SetConsoleEnabled(false);
    engine::World world;
    engine::log::Capture cap;
    EXPECT_FALSE(Single::Instance());
    EXPECT_TRUE(cap.Contains("В сцене нужен экземпляр"));
    EXPECT_TRUE(cap.Contains("но он отсутствует."));
    EXPECT_THROW(Single::Instance()->enabled(), engine::MissingReference);  // fails on first use
    auto* go = world.CreateObject("S");
    Single* s = go->AddComponent<Single>();
    EXPECT_EQ(Single::Instance().get(), s);
    world.DestroyImmediate(go);
    EXPECT_FALSE(Single::Instance());
}

// A plain service that leaves the registry when it is freed.
struct SelfRemoving {
    // Clear destroys the object, which calls back into the registry while it is being emptied.
    ~SelfRemoving() {
        DI::Remove(this);
        ++freed;
    }
    // Shared by the tests that use this type, so they set it to zero before counting.
    static inline int freed = 0;
};

TEST_F(DITest, ClearFreesOwnedObjectsThatRemoveThemselves) {
    SelfRemoving::freed = 0;
    ASSERT_NE(DI::Resolve<SelfRemoving>(), nullptr);  // made, so owned, by the registry
    DI::Clear();
    EXPECT_EQ(SelfRemoving::freed, 1);
    EXPECT_NE(DI::Resolve<SelfRemoving>(), nullptr);  // a fresh one
}

TEST(DIWorldTest, EachWorldHasItsOwnRegistry) {
    engine::log::SetConsoleEnabled(false);
    SelfRemoving::freed = 0;
    {
        engine::World first;
        DI::Resolve<SelfRemoving>();
        first.CreateObject("T")->AddComponent<Tool>();
        ASSERT_NE(DI::Resolve<Tool>(), nullptr);
    }
    EXPECT_EQ(SelfRemoving::freed, 1);  // freed with its world
    engine::World second;
    EXPECT_EQ(DI::Resolve<Tool>(), nullptr);
    Tool* t = second.CreateObject("T")->AddComponent<Tool>();
    EXPECT_EQ(DI::Resolve<Tool>(), t);
}

// Two worlds alive at once: each finds its own singleton.
TEST(ComponentSingletonTest, TheCurrentWorldsInstance) {
    engine::log::SetConsoleEnabled(false);
    engine::World outer;
    Single* a = outer.CreateObject("S")->AddComponent<Single>();
    ASSERT_EQ(Single::Instance().get(), a);
    {
        engine::World inner;  // current while it lives
        Single* b = inner.CreateObject("S")->AddComponent<Single>();
        EXPECT_EQ(Single::Instance().get(), b);
    }
    // With the inner world gone the outer one is current again, and its singleton must not have
    // been replaced by b.
    EXPECT_EQ(Single::Instance().get(), a);
}

}  // namespace
