/*
 * Keeps ChunksInRange and each chunk's InRenderRange flag in step as the camera moves from chunk
 * to chunk. LateUpdate first drops the chunks that are too far, then searches the addresses around
 * the camera for ones to add. OcclusionCulling walks the resulting list.
 */
#include "procmap/scene/range_culling.h"

#include "procmap/scene/culling_data.h"
#include "procmap/scene/map_behaviour.h"

#include <cmath>

namespace procmap {

void RangeCulling::Start() {
    if (!cullingData) cullingData = GetComponent<CullingData>();
}

void RangeCulling::LateUpdate() {
    engine::Camera* camera = Camera.Get();
    if (!camera || !cullingData || !cullingData->mapBehaviour || !cullingData->mapBehaviour->Initialized()) return;
    const MapBehaviour& map = *cullingData->mapBehaviour;
    const engine::Vec3 position = camera->transform().position();
    const Vec3i chunkAddress = cullingData->GetChunkAddress(map.GetMapPosition(position));
    // Distances are measured again only on entering another chunk, so a changed Range takes hold
    // at the next crossing.
    if (chunkAddress == previousChunkAddress) return;
    previousChunkAddress = chunkAddress;

    auto near = [&](Vec3i address) { return (cullingData->GetChunkCenter(address) - position).Length() <= Range; };
    // The predicate runs once per chunk, so clearing the flag and dropping the entry happen
    // together.
    std::erase_if(cullingData->ChunksInRange, [&](Chunk* chunk) {
        if ((chunk->Bounds.center() - position).Length() <= Range) return false;
        chunk->SetInRenderRange(false, map);
        return true;
    });
    // ChunkSize counts cells of 2 units: with Range 40 and ChunkSize 4, chunks are 8 units wide
    // and reach is 5.
    const int reach = static_cast<int>(Range / (cullingData->ChunkSize * 2));
    // Rounds up to cover a partly filled top layer: height 9 with ChunkSize 4 gives 3.
    const int layers = (map.MapHeight + cullingData->ChunkSize - 1) / cullingData->ChunkSize;
    for (int x = chunkAddress.x - reach; x <= chunkAddress.x + reach; ++x) {
        for (int y = 0; y < layers; ++y) {
            for (int z = chunkAddress.z - reach; z <= chunkAddress.z + reach; ++z) {
                auto it = cullingData->Chunks.find({x, y, z});
                // Skipping chunks already in range keeps the list free of duplicates.
                if (it == cullingData->Chunks.end() || it->second->InRenderRange || !near({x, y, z})) continue;
                it->second->SetInRenderRange(true, map);
                cullingData->ChunksInRange.push_back(it->second.get());
            }
        }
    }
}

void RangeCulling::OnDisable() {
    if (!cullingData || !cullingData->mapBehaviour) return;
    for (auto& [address, chunk] : cullingData->Chunks) {
        (void)address;
        if (chunk->InRenderRange) continue;
        chunk->SetInRenderRange(true, *cullingData->mapBehaviour);
        cullingData->ChunksInRange.push_back(chunk.get());
    }
    // Re-enabled, the next frame sorts the chunks again wherever the camera is.
    previousChunkAddress = {INT32_MIN, 0, 0};
}

}  // namespace procmap
