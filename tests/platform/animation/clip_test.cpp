/*
 * Parses animation clips from JSON text and checks how they are sampled, how their events and
 * length come out, and how bad ones are refused. Each test hands the parsed text and a LoadContext
 * named "Clip.json" to AnimationClip::Read. A good clip comes back with its curves in the order of
 * the text, so the tests address them by index; a bad one gives null and one logged error that
 * carries the context's name and the place of the fault.
 */
#include "platform/animation/animation_clip.h"

#include "platform/log/log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<const AnimationClip> ReadClip(const char* text, LoadContext& ctx) {
    return AnimationClip::Read(Json::parse(text), ctx);
}

TEST(AnimationClipTest, KeysInterpolateByProperty) {
    log::SetConsoleEnabled(false);
    LoadContext ctx("Clip.json", nullptr);
    auto clip = ReadClip(R"({"curves": [
        {"path": "A", "property": "position", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 0]},
            {"time": 1, "value": [10, 0, 0]}, {"time": 2, "value": [20, 0, 0]}]},
        {"path": "A", "property": "rotation", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "A/B", "property": "_Color", "keys": [
            {"time": 0, "value": "#ff0000"}, {"time": 1, "value": [0, 0, 1]}]},
        {"path": ".", "property": "scale", "keys": [{"time": 0.5, "value": [2, 2, 2]}]}
    ]})",
                         ctx);
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length(), 2);  // the last key
    // The path "." is stored as the empty path, which stands for the animated object itself.
    EXPECT_EQ(clip->curves()[3].channel.path, "");

    // AnimValue has four numbers for every property, so a position or scale leaves the last at 0.
    // Curve 0 at 1.5 lies between the later key at 1 and the key at 2: 10 + 0.5 * 10 = 15. Curve 2
    // at 0.25 goes a quarter of the way from red to blue, (0.75, 0, 0.25), with alpha 1 although
    // neither key gives one.
    struct Case {
        size_t curve;
        float time;
        AnimValue expected;
    } cases[] = {
        {0, -1, {0, 0, 0, 0}},    // before the first key: the first value
        {0, 0, {0, 0, 0, 0}},
        {0, 0.5f, {1, 2, 0, 0}},  // halfway
        {0, 0.999f, {1.998f, 3.996f, 0, 0}},
        {0, 1, {10, 0, 0, 0}},    // two keys at one time: a jump to the later one
        {0, 1.5f, {15, 0, 0, 0}},
        {0, 3, {20, 0, 0, 0}},    // after the last key: the last value
        {1, 0.5f, ToAnimValue(Quat::Euler(0, 45, 0))},  // along the arc, not through the middle
        {2, 0.25f, {0.75f, 0, 0.25f, 1}},
        {3, 0, {2, 2, 2, 0}},     // one key holds everywhere
        {3, 7, {2, 2, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "curve " << c.curve << " at " << c.time);
        AnimValue v = clip->curves()[c.curve].Sample(c.time);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-4f);
    }
}

TEST(AnimationClipTest, EventsComeInTimeOrderAndTheLengthCanBeLonger) {
    LoadContext ctx("Clip.json", nullptr);
    auto clip = ReadClip(R"({"length": 3, "events": [{"time": 2, "function": "B"}, {"time": 0.5, "function": "A"}]})",
                         ctx);
    ASSERT_TRUE(clip);
    // The stated length of 3 wins over the last event at 2; a longer clip is allowed, a shorter
    // one is refused below.
    EXPECT_FLOAT_EQ(clip->length(), 3);
    ASSERT_EQ(clip->events().size(), 2u);
    // The text lists B first, but A at 0.5 s comes before B at 2 s once the clip is read.
    EXPECT_EQ(clip->events()[0].function, "A");
}

TEST(AnimationClipTest, ABadClipIsRefusedWithThePlaceOfEachFault) {
    log::SetConsoleEnabled(false);
    // Each text holds a single fault and must give a single error. Places count from zero: in the
    // first case keys[1] is the second key, whose 0.5 comes after 1. Going back in time is
    // refused, while two keys at the same time are a legal jump. The value 1e39 is a valid JSON
    // number but beyond the range of a float, which ends near 3.4e38.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"curves": [{"path": "A", "property": "position", "keys": [
              {"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]})",
         "Clip.json: curves[0]/keys[1]/time: keys must be in time order"},
        {R"({"curves": [{"path": "A", "property": "colour", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
         "Clip.json: curves[0]/property: unknown value 'colour'"},
        {R"({"curves": [{"path": "A", "property": "rotation", "keys": [{"time": 0, "value": [1, 2]}]}]})",
         "Clip.json: curves[0]/keys[0]/value: expected Euler angles"},
        {R"({"curves": [{"path": "A", "property": "scale", "keys": []}]})",
         "Clip.json: curves[0]/keys: expected a list of at least one key"},
        {R"({"curves": [{"path": "A", "keys": [{"time": 0, "value": [1, 1, 1]}]}]})",
         "Clip.json: curves[0]: a curve needs a \"property\" and its \"keys\""},
        {R"({"curves": [{"path": "A", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}]},
                        {"path": "A", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]})",
         "Clip.json: curves[1]: 'A' scale is animated twice"},
        {R"({"length": 0.5, "events": [{"time": 1, "function": "Late"}]})",
         "Clip.json: length: the clip ends before its last key or event"},
        {R"({"events": [{"time": 1}]})", "Clip.json: events[0]: an event needs a \"function\" name"},
        {R"({"curves": [{"path": "A", "property": "scale", "keys": [{"time": 0, "value": [1e39, 1, 1]}]}]})",
         "Clip.json: curves[0]/keys[0]/value: 1e+39 is out of range"},
        {R"({"loop": true})", "Clip.json: (top): unknown field 'loop'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Capture cap;
        // A new context and a new capture for each case, so the error of one cannot be counted in
        // the next.
        LoadContext ctx("Clip.json", nullptr);
        EXPECT_FALSE(ReadClip(c.text, ctx));
        ASSERT_EQ(cap.Errors().size(), 1u);
        // Searched for as a part of the line, since the log may put other text around the message.
        EXPECT_NE(cap.Errors()[0].find(c.error), std::string::npos) << cap.Errors()[0];
    }
}

}  // namespace
