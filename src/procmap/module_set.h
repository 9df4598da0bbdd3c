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
    ModuleSet(int moduleCount, bool initializeFull) {
        Resize(moduleCount);
        if (initializeFull && size_ > 0) Fill();
    }
    // Copies carry the cached entropy along.
    ModuleSet(const ModuleSet& source) {
        Resize(source.size_);
        CopyWords(source);
    }
    // Inline, as logs and queues of sets move them when they grow.
    ModuleSet(ModuleSet&& source) noexcept { *this = std::move(source); }
    ModuleSet& operator=(const ModuleSet& source);
    // A moved-from set is empty and ranges over no modules.
    ModuleSet& operator=(ModuleSet&& source) noexcept {
        if (this == &source) return *this;
        size_ = source.size_;
        wordCount_ = source.wordCount_;
        lastMask_ = source.lastMask_;
        heap_ = std::move(source.heap_);
        if (heap_) {
            words_ = heap_.get();
        } else {
            words_ = inline_;
            for (int i = 0; i < kInlineWords; ++i) inline_[i] = source.inline_[i];
        }
        entropy = source.entropy;
        entropyOutdated = source.entropyOutdated;
        source.size_ = 0;
        source.wordCount_ = 0;
        source.words_ = source.inline_;
        return *this;
    }
    ~ModuleSet() = default;

    template <class Modules>
    static ModuleSet FromEnumerable(const Modules& modules);

    void Add(const Module& module);
    // Returns whether the module was there.
    bool Remove(const Module& module);
    bool Contains(const Module& module) const;
    void Add(int index) {
        uint64_t& word = words_[index / bitsPerItem];
        const uint64_t bit = uint64_t{1} << (index % bitsPerItem);
        if (word & bit) return;
        word |= bit;
        entropyOutdated = true;
    }
    bool Remove(int index) {
        uint64_t& word = words_[index / bitsPerItem];
        const uint64_t bit = uint64_t{1} << (index % bitsPerItem);
        if (!(word & bit)) return false;
        word &= ~bit;
        entropyOutdated = true;
        return true;
    }
    bool Contains(int index) const { return (words_[index / bitsPerItem] >> (index % bitsPerItem)) & 1; }
    void Clear();

    // The solver's inner loops run on these, so they are inline.
    void Intersect(const ModuleSet& set) {
        Combine(set, [](uint64_t a, uint64_t b) { return a & b; });
    }
    void Add(const ModuleSet& set) {
        Combine(set, [](uint64_t a, uint64_t b) { return a | b; });
    }
    void Remove(const ModuleSet& set) {
        Combine(set, [](uint64_t a, uint64_t b) { return a & ~b; });
    }

    int Count() const {
        int count = 0;
        for (int i = 0; i < wordCount_; ++i) count += std::popcount(Word(i));
        return count;
    }
    bool Empty() const {
        for (int i = 0; i < wordCount_; ++i) {
            if (Word(i) != 0) return false;
        }
        return true;
    }
    // ln(s) - t / s, with s the sum of the members' probabilities and t the sum
    // of their p ln p.
    float Entropy() const;

    // The number of modules the set ranges over.
    int Size() const { return size_; }
    std::span<uint64_t> data() { return {words_, static_cast<size_t>(wordCount_)}; }
    std::span<const uint64_t> data() const { return {words_, static_cast<size_t>(wordCount_)}; }

    // Calls f(index) for every member, in ascending index.
    template <class F>
    void ForEachIndex(F&& f) const {
        for (int i = 0; i < wordCount_; ++i) {
            uint64_t bits = Word(i);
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
            if (word_ < set_->wordCount_) {
                bits_ = set_->Word(word_);
                Settle();
            }
        }
        void Settle() {
            while (bits_ == 0 && ++word_ < set_->wordCount_) bits_ = set_->Word(word_);
        }
        const ModuleSet* set_ = nullptr;
        int word_ = 0;
        uint64_t bits_ = 0;
    };
    iterator begin() const { return {this, 0}; }
    iterator end() const { return {this, wordCount_}; }

    // Writes the members into `array` from `arrayIndex` on, in enumeration order.
    void CopyTo(std::span<const Module*> array, int arrayIndex) const;

private:
    static constexpr int kInlineWords = 4;

    // Sizes the words (inline when few) for `moduleCount` modules, all clear.
    void Resize(int moduleCount) {
        size_ = moduleCount;
        wordCount_ = (moduleCount + bitsPerItem - 1) / bitsPerItem;
        const int rest = moduleCount % bitsPerItem;
        lastMask_ = rest == 0 ? ~uint64_t{0} : (uint64_t{1} << rest) - 1;
        if (wordCount_ > kInlineWords) {
            Allocate();
        } else {
            heap_.reset();
            words_ = inline_;
            for (uint64_t& word : inline_) word = 0;
        }
    }
    void Allocate();
    void Fill();
    // A word as members see it: bits at or above Size() are never read.
    uint64_t Word(int i) const { return i == wordCount_ - 1 ? words_[i] & lastMask_ : words_[i]; }
    void CopyWords(const ModuleSet& source) {
        for (int i = 0; i < wordCount_; ++i) words_[i] = source.words_[i];
        entropy = source.entropy;
        entropyOutdated = source.entropyOutdated;
    }
    // Word-wise `word = op(word, other)`; a word that changes outdates the entropy.
    template <class Op>
    void Combine(const ModuleSet& set, Op op) {
        const int n = wordCount_ < set.wordCount_ ? wordCount_ : set.wordCount_;
        uint64_t changed = 0;
        for (int i = 0; i < n; ++i) {
            const uint64_t next = op(words_[i], set.words_[i]);
            changed |= next ^ words_[i];
            words_[i] = next;
        }
        if (changed != 0) entropyOutdated = true;
    }

    // Size, word count and the last word's mask are kept, not derived: the
    // solver's loops read them for every set they touch.
    int size_ = 0;
    int wordCount_ = 0;
    uint64_t lastMask_ = 0;
    // inline_ or the heap block.
    uint64_t* words_ = inline_;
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
