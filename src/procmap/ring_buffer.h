#pragma once
// A fixed-size ring of the newest `Size` items. Pushing onto a full ring hands
// the oldest item to OnOverflow and reuses its entry. Entries are recycled in
// place (cleared, not destroyed), so a ring of vectors stops allocating once
// it has gone round once.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <vector>

namespace procmap {

// T needs Clear().
template <class T>
class RingBuffer {
public:
    explicit RingBuffer(int size, std::function<void(T&)> onOverflow = {})
        : Size(size), OnOverflow(std::move(onOverflow)), buffer(static_cast<size_t>(size)) {}

    const int Size;
    std::function<void(T&)> OnOverflow;

    int Count() const { return count; }
    // Pushes minus pops since creation; never capped.
    int64_t TotalCount() const { return totalCount; }
    bool Any() const { return count > 0; }

    // Makes a new newest item and returns it, cleared, for the caller to fill.
    T& Push() {
        position = (position + 1) % Size;
        T& entry = buffer[position];
        if (count == Size && OnOverflow) OnOverflow(entry);
        entry.Clear();
        if (count < Size) ++count;
        ++totalCount;
        return entry;
    }

    T& Peek() {
        if (count == 0) throw std::logic_error("The history is empty.");
        return buffer[position];
    }
    const T& Peek() const {
        if (count == 0) throw std::logic_error("The history is empty.");
        return buffer[position];
    }

    // Removes the newest item. The returned entry stays intact until the next Push.
    T& Pop() {
        T& entry = Peek();
        position = (position + Size - 1) % Size;
        --count;
        --totalCount;
        return entry;
    }

private:
    int count = 0;
    int64_t totalCount = 0;
    std::vector<T> buffer;
    // The newest item; the first push writes index 1.
    int position = 0;
};

}  // namespace procmap
