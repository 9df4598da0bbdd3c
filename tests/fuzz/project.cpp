// The project file (layer names, the first scene, the physics step): the
// engine starts on it with an empty scene and plays a frame.

#include "content_sandbox.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ContentSandbox sandbox;
    sandbox.Write("project.json", fuzz::Text(data, size));
    sandbox.Play();
    return 0;
}
