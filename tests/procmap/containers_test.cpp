#include "procmap/block_arena.h"
#include "procmap/queue_dictionary.h"
#include "procmap/ring_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace procmap {
namespace {

struct Item {
    int value = 0;
    void Clear() { value = 0; }
};

TEST(ProcmapRingBuffer, KeepsTheNewestItemsAndHandsOverTheOldest) {
    std::vector<int> overflowed;
    RingBuffer<Item> ring(3, [&](Item& item) { overflowed.push_back(item.value); });
    EXPECT_FALSE(ring.Any());
    for (int i = 1; i <= 5; ++i) ring.Push().value = i;
    EXPECT_EQ(overflowed, (std::vector<int>{1, 2}));
    EXPECT_EQ(ring.Count(), 3);
    EXPECT_EQ(ring.TotalCount(), 5);
    EXPECT_EQ(ring.Peek().value, 5);

    EXPECT_EQ(ring.Pop().value, 5);
    EXPECT_EQ(ring.Pop().value, 4);
    EXPECT_EQ(ring.Count(), 1);
    EXPECT_EQ(ring.TotalCount(), 3);
    // Room again: no overflow until the ring is full once more.
    ring.Push().value = 6;
    ring.Push().value = 7;
    EXPECT_EQ(overflowed.size(), 2u);
    EXPECT_EQ(ring.Pop().value, 7);
    EXPECT_EQ(ring.Pop().value, 6);
    EXPECT_EQ(ring.Pop().value, 3);
}

TEST(ProcmapRingBuffer, EmptyRingRefusesPopAndPeek) {
    RingBuffer<Item> ring(2);
    EXPECT_THROW(ring.Pop(), std::logic_error);
    EXPECT_THROW(ring.Peek(), std::logic_error);
    ring.Push().value = 1;
    ring.Pop();
    EXPECT_THROW(ring.Pop(), std::logic_error);
    EXPECT_EQ(ring.TotalCount(), 0);
}

TEST(ProcmapRingBuffer, PushHandsOutACleanEntry) {
    RingBuffer<Item> ring(2);
    ring.Push().value = 9;
    ring.Pop();
    EXPECT_EQ(ring.Push().value, 0);
}

TEST(ProcmapQueueDictionary, DequeuesInFirstInsertionOrderAndMergesValues) {
    QueueDictionary<int, std::string> queue([] { return std::string("<"); });
    queue[3] += "a";
    queue[1] += "b";
    queue[3] += "c";
    EXPECT_EQ(queue.Count(), 2u);
    EXPECT_EQ(queue.Dequeue(), (std::pair<int, std::string>{3, "<ac"}));
    // A key seen again after leaving the queue goes to the back.
    queue[3] += "d";
    EXPECT_EQ(queue.Dequeue(), (std::pair<int, std::string>{1, "<b"}));
    EXPECT_EQ(queue.Dequeue(), (std::pair<int, std::string>{3, "<d"}));
    EXPECT_FALSE(queue.Any());
}

TEST(ProcmapQueueDictionary, KeepsOrderWhileGrowingAndAfterClear) {
    QueueDictionary<int, int> queue;
    for (int round = 0; round < 2; ++round) {
        // Interleave inserts and dequeues so that the table rehashes with dequeued entries in it.
        int next = 0;
        for (int i = 0; i < 1000; ++i) {
            queue[i * 7919 % 1009] += 1;
            if (i % 3 == 0) {
                EXPECT_EQ(queue.Dequeue().first, next++ * 7919 % 1009);
            }
        }
        EXPECT_EQ(queue.Count(), 1000u - static_cast<size_t>(next));
        queue.Clear();
        EXPECT_FALSE(queue.Any());
        queue[5] = 1;
        EXPECT_EQ(queue.Dequeue(), (std::pair<int, int>{5, 1}));
    }
}

// Blocks are handed out whole and apart, however many fit in a region; a
// block larger than a region gets one of its own. Arenas made after another
// went (taking over its spare regions) still hand out sound blocks.
TEST(ProcmapBlockArena, HandsOutAlignedBlocksThatDoNotOverlap) {
    for (int round = 0; round < 2; ++round) {
        for (size_t bytes : {size_t{1}, size_t{1000}, size_t{70000}, size_t{3} << 20}) {
            BlockArena arena(bytes);
            const int count = bytes > (size_t{1} << 20) ? 3 : 80;
            std::vector<unsigned char*> blocks;
            for (int i = 0; i < count; ++i) {
                auto* block = static_cast<unsigned char*>(arena.Allocate());
                EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u) << bytes;
                std::memset(block, i, bytes);
                blocks.push_back(block);
            }
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(blocks[i][0], static_cast<unsigned char>(i)) << bytes << " block " << i;
                EXPECT_EQ(blocks[i][bytes - 1], static_cast<unsigned char>(i)) << bytes << " block " << i;
            }
        }
    }
}

}  // namespace
}  // namespace procmap
