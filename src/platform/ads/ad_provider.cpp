/*
 * Keeps one ad provider per world in the world's own storage, filling an empty slot on first use.
 */
#include "platform/ads/ad_provider.h"

#include "platform/ads/local_ad_provider.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

struct ProviderSlot {
    std::unique_ptr<AdProvider> provider;
};

}  // namespace

AdProvider& AdProvider::Current() {
    ProviderSlot& slot = World::Current().Local<ProviderSlot>();
    if (!slot.provider) slot.provider = std::make_unique<LocalAdProvider>();
    return *slot.provider;
}

// The previous provider is destroyed here, so references from Current must not be kept across this
// call.
void AdProvider::Install(std::unique_ptr<AdProvider> provider) {
    World::Current().Local<ProviderSlot>().provider = std::move(provider);
}

}  // namespace engine
