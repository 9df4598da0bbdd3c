#include "platform/render/gpu_handle.h"

#include <utility>

namespace engine::gpu {
namespace {
// Never destroyed: cached resources release into it during static teardown.
std::vector<GpuRelease>& Queue() {
    static auto* q = new std::vector<GpuRelease>;
    return *q;
}
}  // namespace

void QueueRelease(GpuKind kind, const GpuHandle& handle) {
    if (handle.id != 0) Queue().push_back({kind, handle});
}

std::vector<GpuRelease> TakeReleases() { return std::exchange(Queue(), {}); }

uint32_t NewGeneration() {
    static uint32_t next = 0;
    return ++next;
}

}  // namespace engine::gpu
