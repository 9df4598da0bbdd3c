#pragma once
// A dictionary that hands its keys back in first-insertion order. Built for
// the solver's removal queue: lookups probe a flat table and entries are
// recycled, so once it has grown a steady workload never allocates.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace procmap {

template <class Key, class Value>
class QueueDictionary {
public:
    // `generator` makes the value of a key seen for the first time.
    explicit QueueDictionary(std::function<Value()> generator = [] { return Value(); })
        : generator(std::move(generator)) {}

    // The value waiting under `key`; a new one at the back of the queue if none is.
    Value& operator[](const Key& key) {
        if ((queue.size() + 1) * 2 > buckets.size()) Rehash();
        size_t b = Home(key);
        while (buckets[b] != kEmpty) {
            const int32_t e = buckets[b];
            if (queue[e].first == key) {
                if (e >= head) return queue[e].second;
                break;  // a dequeued entry of this key: take over its bucket
            }
            b = (b + 1) & (buckets.size() - 1);
        }
        buckets[b] = static_cast<int32_t>(queue.size());
        queue.emplace_back(key, generator());
        bucketOf.push_back(b);
        return queue.back().second;
    }

    // The oldest key with its value, removed.
    std::pair<Key, Value> Dequeue() {
        // The key stays in place: a later insert of it takes over its bucket.
        std::pair<Key, Value> front{queue[head].first, std::move(queue[head].second)};
        ++head;
        if (head == static_cast<int32_t>(queue.size())) Clear();
        return front;
    }

    bool Any() const { return head < static_cast<int32_t>(queue.size()); }
    size_t Count() const { return live(); }

    void Clear() {
        for (size_t b : bucketOf) buckets[b] = kEmpty;
        queue.clear();
        bucketOf.clear();
        head = 0;
    }

private:
    static constexpr int32_t kEmpty = -1;

    size_t live() const { return queue.size() - static_cast<size_t>(head); }

    size_t Home(const Key& key) const {
        // Fibonacci hashing spreads keys such as aligned pointers.
        const uint64_t h = static_cast<uint64_t>(std::hash<Key>{}(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> (64 - std::countr_zero(buckets.size())));
    }

    // Drops the dequeued entries and sizes the table to four times the rest.
    void Rehash() {
        queue.erase(queue.begin(), queue.begin() + head);
        head = 0;
        buckets.assign(std::max<size_t>(16, std::bit_ceil((queue.size() + 1) * 4)), kEmpty);
        bucketOf.clear();
        for (size_t e = 0; e < queue.size(); ++e) {
            size_t b = Home(queue[e].first);
            while (buckets[b] != kEmpty) b = (b + 1) & (buckets.size() - 1);
            buckets[b] = static_cast<int32_t>(e);
            bucketOf.push_back(b);
        }
    }

    std::function<Value()> generator;
    // Keys in first-insertion order; those before `head` are dequeued.
    std::vector<std::pair<Key, Value>> queue;
    int32_t head = 0;
    // Open addressing over queue positions.
    std::vector<int32_t> buckets;
    // The bucket each queue entry took, to empty the table cheaply.
    std::vector<size_t> bucketOf;
};

}  // namespace procmap
