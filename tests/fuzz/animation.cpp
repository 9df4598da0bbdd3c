// Animation controllers and clips: the input is written as both, and the
// scene the engine starts plays a frame with one animator running it as its
// controller and another playing it as a clip, on a body whose parts the
// example clips move.

#include "content_sandbox.h"
#include "fuzz_support.h"

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "AsController", "prefab": "FuzzBody", "components": [{"type": "Animator", "controller": "FuzzInput"}]},
  {"name": "AsClip", "prefab": "FuzzBody", "components": [{"type": "Animator", "controller": "FuzzPlayer"}]}
]})";

constexpr const char* kBody = R"({"name": "Body", "children": [
  {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "cube"}], "children": [{"name": "Head"}]},
  {"name": "ArmL"}, {"name": "ArmR"}, {"name": "LegL"}, {"name": "LegR"},
  {"name": "Panel", "children": [{"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "cube"}]}]}
]})";

constexpr const char* kPlayer = R"({"states": [
  {"name": "Loop", "clip": "FuzzInput", "loop": true}, {"name": "Once", "clip": "FuzzInput"}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ContentSandbox sandbox;
    sandbox.Write("Resources/FuzzInput.json", fuzz::Text(data, size));
    sandbox.Write("Resources/FuzzBody.json", kBody);
    sandbox.Write("Resources/FuzzPlayer.json", kPlayer);
    sandbox.Write(fuzz::ContentSandbox::kScene, kScene);
    sandbox.Play();
    return 0;
}
