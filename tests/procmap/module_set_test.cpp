/*
 * Checks the bit set of modules: its storage in 64-bit words, enumeration, copying, set operations
 * and cached entropy. A set is sized by the module list that is current, so each test first makes
 * a hand-made list current and keeps it alive while its sets are in use. Bit i of the words stands
 * for the module with index i.
 */
#include "procmap/module_set.h"

#include "procmap/module.h"
#include "test_modules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace procmap {
namespace {

using testing::AnyNeighbors;
using testing::CurrentModules;
using testing::HandMade;

std::vector<int> Indices(const ModuleSet& set) {
    std::vector<int> indices;
    for (const Module& module : set) indices.push_back(module.Index);
    return indices;
}

// The word count is the module count divided by 64, rounded up: 64 modules fill one word exactly,
// 70 need two, and 300 need five.
TEST(ModuleSet, WordsCoverTheModuleListExactly) {
    struct Case {
        int modules, words;
    };
    for (const Case c : {Case{64, 1}, Case{70, 2}, Case{1, 1}, Case{300, 5}}) {
        CurrentModules current(HandMade(c.modules, AnyNeighbors));
        ModuleSet full(true);
        EXPECT_EQ(full.data().size(), static_cast<size_t>(c.words)) << c.modules;
        EXPECT_EQ(full.Count(), c.modules);
        EXPECT_FALSE(full.Empty());
        EXPECT_EQ(Indices(full).size(), static_cast<size_t>(c.modules));
        EXPECT_TRUE(ModuleSet(false).Empty());
    }
}

TEST(ModuleSet, BitsPastTheLastModuleAreIgnored) {
    CurrentModules current(HandMade(70, AnyNeighbors));
    ModuleSet set(false);
    // Word 1 starts at module 64, so a shift by 6 leaves module 69, its bit 5, as the last valid
    // one.
    set.data()[1] = ~uint64_t{0} << 6;  // bits 70 to 127
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(set.Count(), 0);
    EXPECT_TRUE(Indices(set).empty());
    set.Add(current[69]);
    EXPECT_EQ(Indices(set), (std::vector<int>{69}));
}

TEST(ModuleSet, EnumeratesInIndexOrderAcrossWords) {
    CurrentModules current(HandMade(300, AnyNeighbors));
    ModuleSet set(false);
    // Added out of order, with 63 and 64 on either side of a word border.
    for (int i : {299, 0, 64, 63, 130}) set.Add(current[i]);
    const std::vector<int> expected{0, 63, 64, 130, 299};
    EXPECT_EQ(Indices(set), expected);
    // Starting at 1, the five members fill places 1 to 5 and place 0 stays null.
    std::vector<const Module*> copied(6, nullptr);
    set.CopyTo(copied, 1);
    EXPECT_EQ(copied[0], nullptr);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(copied[i + 1]->Index, expected[i]);

    // Copies of sets past the inline size are deep.
    ModuleSet copy(set);
    copy.Remove(current[299]);
    EXPECT_TRUE(set.Contains(current[299]));
    ModuleSet moved(std::move(copy));
    EXPECT_EQ(Indices(moved), (std::vector<int>{0, 63, 64, 130}));
}

TEST(ModuleSet, SetAlgebra) {
    CurrentModules current(HandMade(70, AnyNeighbors));
    ModuleSet low(false), high(false);
    for (int i : {1, 2, 65}) low.Add(current[i]);
    for (int i : {2, 65, 69}) high.Add(current[i]);
    EXPECT_EQ(Indices(ModuleSet::FromEnumerable(low)), Indices(low));

    // The operations change the set they are called on, so each works on a copy of low.
    ModuleSet both(low);
    both.Intersect(high);
    EXPECT_EQ(Indices(both), (std::vector<int>{2, 65}));
    ModuleSet either(low);
    either.Add(high);
    EXPECT_EQ(Indices(either), (std::vector<int>{1, 2, 65, 69}));
    ModuleSet onlyLow(low);
    onlyLow.Remove(high);
    EXPECT_EQ(Indices(onlyLow), (std::vector<int>{1}));

    // Remove tells whether the module was in the set, so the second call returns false.
    EXPECT_TRUE(onlyLow.Remove(current[1]));
    EXPECT_FALSE(onlyLow.Remove(current[1]));
    onlyLow.Add(current[5]);
    onlyLow.Clear();
    EXPECT_TRUE(onlyLow.Empty());
}

TEST(ModuleSet, EntropyFollowsTheMembersProbabilities) {
    CurrentModules current(HandMade(4, AnyNeighbors, {1, 1, 0.25f, 3}));
    ModuleSet set(false);
    set.Add(current[0]);
    EXPECT_FLOAT_EQ(set.Entropy(), 0);
    set.Add(current[1]);  // a change outdates the cached value
    EXPECT_FLOAT_EQ(set.Entropy(), std::log(2.0f));

    ModuleSet copy(set);
    EXPECT_FLOAT_EQ(copy.Entropy(), std::log(2.0f));
    // Adds all four modules. The two of probability 1 add 2 to s and nothing to t, since ln 1 is
    // 0; the entropy comes to about 1.096.
    copy.Add(ModuleSet(true));
    // s = 5.25, t = 0.25 ln 0.25 + 3 ln 3
    const float s = 5.25f, t = 0.25f * std::log(0.25f) + 3 * std::log(3.0f);
    EXPECT_NEAR(copy.Entropy(), std::log(s) - t / s, 1e-6);
    // Back to two equal modules, then to one: adding, intersecting and removing must each outdate
    // the cached entropy.
    copy.Intersect(set);
    EXPECT_FLOAT_EQ(copy.Entropy(), std::log(2.0f));
    copy.Remove(current[0]);
    EXPECT_FLOAT_EQ(copy.Entropy(), 0);
}

}  // namespace
}  // namespace procmap
