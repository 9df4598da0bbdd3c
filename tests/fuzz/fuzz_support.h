#pragma once
// What every fuzz target shares: the input as text, and invariants that stop
// the run when broken, so the fuzzer (and the corpus replay) reports them
// like any other crash.
//
// Each target is one file defining LLVMFuzzerTestOneInput. Malformed input
// logs a lot, so the console stays quiet unless FUZZ_LOG is set.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Prints `what` and aborts when `condition` does not hold.
void Check(bool condition, const char* what);

}  // namespace fuzz
