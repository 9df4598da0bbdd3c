#pragma once
// The link between a CPU resource (texture, mesh) and its copy on the GPU.
// Resources outlive renderers (they are cached for the whole run, tests make
// a renderer per case), so a handle names the GL context generation it was
// made in: a renderer treats a handle of another generation as not uploaded.
// A resource that dies queues its handle; the renderer that owns the
// generation frees it on its next frame.

#include <cstdint>
#include <vector>

namespace engine {

struct GpuHandle {
    uint32_t id = 0;          // backend's name for it; 0: none
    uint64_t version = 0;     // the resource version the GPU copy holds
    uint32_t generation = 0;  // the renderer that made it

    bool IsCurrent(uint32_t gen, uint64_t resourceVersion) const {
        return id != 0 && generation == gen && version == resourceVersion;
    }
};

enum class GpuKind { Texture, Mesh };

struct GpuRelease {
    GpuKind kind;
    GpuHandle handle;
};

namespace gpu {
// Called by resource destructors; a no-op for handles never uploaded.
void QueueRelease(GpuKind kind, const GpuHandle& handle);
// The renderer takes the queue once per frame.
std::vector<GpuRelease> TakeReleases();
// A fresh generation for each renderer that creates a context.
uint32_t NewGeneration();
}  // namespace gpu

}  // namespace engine
