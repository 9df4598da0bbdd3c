#pragma once
// The infinite map's blocks by their column address (x, z): open addressing
// over a power-of-two table, probed linearly from a Fibonacci hash. A lookup
// is a multiply and a probe or two, where a node-based map divides by a
// prime and chases a pointer, and the solver looks blocks up around every
// slot it makes.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace procmap {

// T is a pointer type; null marks a free entry, so null cannot be stored.
template <class T>
class BlockTable {
public:
    // Null when there is none.
    T Find(int x, int z) const {
        if (entries.empty()) return nullptr;
        const uint64_t key = Key(x, z);
        for (size_t i = Home(key);; i = (i + 1) & (entries.size() - 1)) {
            const Entry& entry = entries[i];
            if (!entry.value || entry.key == key) return entry.value;
        }
    }

    // `value` must not be null, nor the address taken.
    void Insert(int x, int z, T value) {
        if ((count + 1) * 2 > entries.size()) Grow();
        Place(Key(x, z), value);
        ++count;
    }

    template <class F>
    void ForEach(F&& f) const {
        for (const Entry& entry : entries) {
            if (entry.value) f(entry.value);
        }
    }

private:
    struct Entry {
        uint64_t key = 0;
        T value = nullptr;
    };

    static uint64_t Key(int x, int z) { return uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(z); }
    size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift); }

    void Place(uint64_t key, T value) {
        size_t i = Home(key);
        while (entries[i].value) i = (i + 1) & (entries.size() - 1);
        entries[i] = {key, value};
    }

    void Grow() {
        std::vector<Entry> old = std::move(entries);
        entries.assign(old.empty() ? 64 : old.size() * 2, Entry{});
        shift = 64 - std::countr_zero(entries.size());
        for (const Entry& entry : old) {
            if (entry.value) Place(entry.key, entry.value);
        }
    }

    std::vector<Entry> entries;
    size_t count = 0;
    int shift = 64;
};

}  // namespace procmap
