/*
 * Builds a camera's cull distances as a full 32-entry table indexed by layer, filled from a short
 * list of pairs and assigned in one go.
 */
#include "culling/layer_clip.h"

#include <utility>

void LayerClip::Start() {
    if (!camera) return;
    constexpr std::pair<int, float> kDistances[] = {{17, 75}, {18, 40}, {19, 25}, {20, 20},
                                                    {21, 15}, {22, 10}, {23, 55}, {24, 50}};
    std::vector<float> distances(32, 0.0f);
    for (auto [layer, distance] : kDistances) distances[static_cast<size_t>(layer)] = distance;
    camera->layerCullDistances = std::move(distances);
}
