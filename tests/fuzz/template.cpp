// Templates: the input, written as a template, is placed by the scene the
// engine starts, and a frame is played.

#include "content_sandbox.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ContentSandbox sandbox;
    sandbox.Write("Resources/Fuzz.json", fuzz::Text(data, size));
    sandbox.Write(fuzz::ContentSandbox::kScene, R"({"objects": [{"prefab": "Fuzz"}]})");
    sandbox.Play();
    return 0;
}
