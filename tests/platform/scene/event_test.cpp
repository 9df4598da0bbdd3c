/*
 * Checks that Event listeners are added and removed by owner, with or without a method, and that a
 * listener may remove itself while it is being called.
 */
#include "platform/scene/event.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Counter {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
};

TEST(EventTest, AddRemoveByOwnerAndMethod) {
    Event e;
    Counter c;
    e.Add(&c, &Counter::A);
    e.Add(&c, &Counter::B);
    e.Invoke();
    e.Remove(&c, &Counter::A);
    e.Remove(&c, &Counter::A);  // not there: nothing happens
    e.Invoke();
    EXPECT_EQ(c.a, 1);
    EXPECT_EQ(c.b, 2);
}

TEST(EventTest, ListenerChangesDuringInvokeApplyNextTime) {
    Event e;
    int calls = 0;
    // Only its address matters: it is the owner key for Remove.
    int tag = 0;
    e.Add(&tag, [&] {
        ++calls;
        e.Remove(&tag);
    });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(e.Empty());
}

}  // namespace
