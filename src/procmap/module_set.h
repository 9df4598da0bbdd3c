#pragma once
// A set of modules as bits over Module::Index, with a cached entropy. Sets of
// up to 256 modules live inline, so copying one never allocates.

#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>

namespace procmap {

class Module;

class ModuleSet {
public:
    static constexpr int bitsPerItem = 64;

    // Over ModuleData::Current: every module when `initializeFull`, else none.
    explicit ModuleSet(bool initializeFull = false);
    // Over a module list of `moduleCount` modules that need not be current yet.
    ModuleSet(int moduleCount, bool initializeFull);
    // Copies carry the cached entropy along.
    ModuleSet(const ModuleSet& source);
    ModuleSet(ModuleSet&& source) noexcept;
    ModuleSet& operator=(const ModuleSet& source);
    ModuleSet& operator=(ModuleSet&& source) noexcept;
    ~ModuleSet() = default;

    template <class Modules>
    static ModuleSet FromEnumerable(const Modules& modules);

    void Add(const Module& module);
    // Returns whether the module was there.
    bool Remove(const Module& module);
    bool Contains(const Module& module) const;
    void Add(int index);
    bool Remove(int index);
    bool Contains(int index) const { return (words()[index / bitsPerItem] >> (index % bitsPerItem)) & 1; }
    void Clear();

    void Intersect(const ModuleSet& set);
    void Add(const ModuleSet& set);
    void Remove(const ModuleSet& set);

    int Count() const;
    bool Empty() const;
    // ln(s) - t / s, with s the sum of the members' probabilities and t the sum
    // of their p ln p.
    float Entropy() const;

    // The number of modules the set ranges over.
    int Size() const { return size_; }
    std::span<uint64_t> data() { return {words(), static_cast<size_t>(wordCount())}; }
    std::span<const uint64_t> data() const { return {words(), static_cast<size_t>(wordCount())}; }

    // Calls f(index) for every member, in ascending index.
    template <class F>
    void ForEachIndex(F&& f) const {
        const int n = wordCount();
        const uint64_t* w = words();
        for (int i = 0; i < n; ++i) {
            uint64_t bits = i == n - 1 ? w[i] & lastWordMask() : w[i];
            while (bits != 0) {
                f(i * bitsPerItem + std::countr_zero(bits));
                bits &= bits - 1;
            }
        }
    }

    // Members in ascending index, as modules of ModuleData::Current.
    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Module;
        using difference_type = std::ptrdiff_t;
        using pointer = const Module*;
        using reference = const Module&;

        iterator() = default;
        const Module& operator*() const;  // defined in module.h
        iterator& operator++() {
            bits_ &= bits_ - 1;
            Settle();
            return *this;
        }
        iterator operator++(int) {
            iterator old = *this;
            ++*this;
            return old;
        }
        friend bool operator==(const iterator& a, const iterator& b) {
            return a.word_ == b.word_ && a.bits_ == b.bits_;
        }

    private:
        friend class ModuleSet;
        iterator(const ModuleSet* set, int word) : set_(set), word_(word) {
            if (word_ < set_->wordCount()) {
                bits_ = set_->Word(word_);
                Settle();
            }
        }
        void Settle() {
            while (bits_ == 0 && ++word_ < set_->wordCount()) bits_ = set_->Word(word_);
        }
        const ModuleSet* set_ = nullptr;
        int word_ = 0;
        uint64_t bits_ = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, wordCount()}; }

    // Writes the members into `array` from `arrayIndex` on, in enumeration order.
    void CopyTo(std::span<const Module*> array, int arrayIndex) const;

private:
    static constexpr int kInlineWords = 4;

    int wordCount() const { return (size_ + bitsPerItem - 1) / bitsPerItem; }
    uint64_t lastWordMask() const {
        const int rest = size_ % bitsPerItem;
        return rest == 0 ? ~uint64_t{0} : (uint64_t{1} << rest) - 1;
    }
    uint64_t* words() { return heap_ ? heap_.get() : inline_; }
    const uint64_t* words() const { return heap_ ? heap_.get() : inline_; }
    // A word as members see it: bits at or above Size() are never read.
    uint64_t Word(int i) const { return i == wordCount() - 1 ? words()[i] & lastWordMask() : words()[i]; }
    void Allocate();
    void CopyWords(const ModuleSet& source);
    // Word-wise `word = op(word, other)`; a word that changes outdates the entropy.
    template <class Op>
    void Combine(const ModuleSet& set, Op op) {
        uint64_t* w = words();
        const uint64_t* other = set.words();
        const int n = wordCount() < set.wordCount() ? wordCount() : set.wordCount();
        for (int i = 0; i < n; ++i) {
            const uint64_t next = op(w[i], other[i]);
            if (next != w[i]) entropyOutdated = true;
            w[i] = next;
        }
    }

    int size_ = 0;
    uint64_t inline_[kInlineWords] = {};
    std::unique_ptr<uint64_t[]> heap_;
    mutable float entropy = 0;
    mutable bool entropyOutdated = true;
};

template <class Modules>
ModuleSet ModuleSet::FromEnumerable(const Modules& modules) {
    ModuleSet set(false);
    for (const Module& module : modules) set.Add(module);
    return set;
}

}  // namespace procmap
