/*
 * Implements the parts of ModuleSet that allocate storage or read the module list, among them the
 * entropy, which is recomputed only when a change has outdated it.
 */
#include "procmap/module_set.h"

#include "procmap/module.h"

#include <algorithm>
#include <cmath>

namespace procmap {

ModuleSet::ModuleSet(bool initializeFull) : ModuleSet(static_cast<int>(ModuleData::Current.size()), initializeFull) {}

void ModuleSet::Allocate() {
    // make_unique zeroes the words, so a heap set starts as clear as an inline one.
    heap_ = std::make_unique<uint64_t[]>(static_cast<size_t>(wordCount_));
    words_ = heap_.get();
}

void ModuleSet::Fill() {
    std::fill(words_, words_ + wordCount_, ~uint64_t{0});
    // With 70 modules the second word keeps its low 6 bits. At least one word must exist.
    words_[wordCount_ - 1] &= lastMask_;
}

ModuleSet& ModuleSet::operator=(const ModuleSet& source) {
    if (this == &source) return *this;
    // Sizes 60 and 64 share a word count but not a mask, so both values are compared.
    if (wordCount_ != source.wordCount_ || size_ != source.size_) Resize(source.size_);
    CopyWords(source);
    return *this;
}

void ModuleSet::Add(const Module& module) { Add(module.Index); }
bool ModuleSet::Remove(const Module& module) { return Remove(module.Index); }
bool ModuleSet::Contains(const Module& module) const { return Contains(module.Index); }

void ModuleSet::Clear() {
    for (int i = 0; i < wordCount_; ++i) {
        if (words_[i] != 0) entropyOutdated = true;
        words_[i] = 0;
    }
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
        // Two members of probability 0.5 give s = 1 and t = -0.693, hence 0.693; an empty set
        // gives 0.
        entropy = s > 0 ? std::log(s) - t / s : 0;
        entropyOutdated = false;
    }
    return entropy;
}

// The array needs room for arrayIndex plus Count() entries.
void ModuleSet::CopyTo(std::span<const Module*> array, int arrayIndex) const {
    for (const Module& module : *this) array[arrayIndex++] = &module;
}

}  // namespace procmap
