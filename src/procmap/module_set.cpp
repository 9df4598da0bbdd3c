#include "procmap/module_set.h"

#include "procmap/module.h"

#include <algorithm>
#include <cmath>

namespace procmap {

ModuleSet::ModuleSet(bool initializeFull) : ModuleSet(static_cast<int>(ModuleData::Current.size()), initializeFull) {}

ModuleSet::ModuleSet(int moduleCount, bool initializeFull) : size_(moduleCount) {
    Allocate();
    if (initializeFull && size_ > 0) {
        uint64_t* w = words();
        std::fill(w, w + wordCount(), ~uint64_t{0});
        w[wordCount() - 1] &= lastWordMask();
    }
}

ModuleSet::ModuleSet(const ModuleSet& source) : size_(source.size_) {
    Allocate();
    CopyWords(source);
}

ModuleSet::ModuleSet(ModuleSet&& source) noexcept
    : size_(source.size_),
      heap_(std::move(source.heap_)),
      entropy(source.entropy),
      entropyOutdated(source.entropyOutdated) {
    if (!heap_) std::copy(source.inline_, source.inline_ + kInlineWords, inline_);
    source.size_ = 0;
}

ModuleSet& ModuleSet::operator=(const ModuleSet& source) {
    if (this == &source) return *this;
    if (wordCount() != source.wordCount()) {
        size_ = source.size_;
        heap_.reset();
        Allocate();
    }
    size_ = source.size_;
    CopyWords(source);
    return *this;
}

ModuleSet& ModuleSet::operator=(ModuleSet&& source) noexcept {
    if (this == &source) return *this;
    size_ = source.size_;
    heap_ = std::move(source.heap_);
    if (!heap_) std::copy(source.inline_, source.inline_ + kInlineWords, inline_);
    entropy = source.entropy;
    entropyOutdated = source.entropyOutdated;
    source.size_ = 0;
    return *this;
}

void ModuleSet::Allocate() {
    if (wordCount() > kInlineWords) heap_ = std::make_unique<uint64_t[]>(wordCount());
}

void ModuleSet::CopyWords(const ModuleSet& source) {
    std::copy(source.words(), source.words() + wordCount(), words());
    entropy = source.entropy;
    entropyOutdated = source.entropyOutdated;
}

void ModuleSet::Add(const Module& module) { Add(module.Index); }
bool ModuleSet::Remove(const Module& module) { return Remove(module.Index); }
bool ModuleSet::Contains(const Module& module) const { return Contains(module.Index); }

void ModuleSet::Add(int index) {
    uint64_t& word = words()[index / bitsPerItem];
    const uint64_t bit = uint64_t{1} << (index % bitsPerItem);
    if (word & bit) return;
    word |= bit;
    entropyOutdated = true;
}

bool ModuleSet::Remove(int index) {
    uint64_t& word = words()[index / bitsPerItem];
    const uint64_t bit = uint64_t{1} << (index % bitsPerItem);
    if (!(word & bit)) return false;
    word &= ~bit;
    entropyOutdated = true;
    return true;
}

void ModuleSet::Clear() {
    uint64_t* w = words();
    for (int i = 0; i < wordCount(); ++i) {
        if (w[i] != 0) entropyOutdated = true;
        w[i] = 0;
    }
}

void ModuleSet::Intersect(const ModuleSet& set) {
    Combine(set, [](uint64_t a, uint64_t b) { return a & b; });
}

void ModuleSet::Add(const ModuleSet& set) {
    Combine(set, [](uint64_t a, uint64_t b) { return a | b; });
}

void ModuleSet::Remove(const ModuleSet& set) {
    Combine(set, [](uint64_t a, uint64_t b) { return a & ~b; });
}

int ModuleSet::Count() const {
    int count = 0;
    for (int i = 0; i < wordCount(); ++i) count += std::popcount(Word(i));
    return count;
}

bool ModuleSet::Empty() const {
    for (int i = 0; i < wordCount(); ++i) {
        if (Word(i) != 0) return false;
    }
    return true;
}

float ModuleSet::Entropy() const {
    if (entropyOutdated) {
        float s = 0;
        float t = 0;
        ForEachIndex([&](int index) {
            const Module& module = ModuleData::Current[index];
            s += module.Prototype->Probability;
            t += module.PLogP;
        });
        entropy = s > 0 ? std::log(s) - t / s : 0;
        entropyOutdated = false;
    }
    return entropy;
}

void ModuleSet::CopyTo(std::span<const Module*> array, int arrayIndex) const {
    for (const Module& module : *this) array[arrayIndex++] = &module;
}

}  // namespace procmap
