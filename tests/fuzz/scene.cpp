// Scene files: the engine starts on the input as its scene and plays a frame.

#include "content_sandbox.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ContentSandbox sandbox;
    sandbox.Write(fuzz::ContentSandbox::kScene, fuzz::Text(data, size));
    sandbox.Play();
    return 0;
}
