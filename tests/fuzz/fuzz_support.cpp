#include "fuzz_support.h"

#include "platform/log/log.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: broken invariant: %s\n", what);
    std::abort();
}

}  // namespace fuzz

// libFuzzer calls this once before the first input; so does the replay driver.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::getenv("FUZZ_LOG")) engine::log::SetConsoleEnabled(false);
    return 0;
}
