/*
 * Ties a chunk generator to the component's life and feeds it positions. Start readies the map and
 * builds a first chunk while holding the map's mutex, and Update later writes positions only when
 * it gets that mutex without waiting. The generator's existence marks whether there is anything to
 * feed, start or stop.
 */
#include "procmap/scene/generate_map_near_player.h"

#include "platform/log/log.h"
#include "procmap/scene/map_behaviour.h"

namespace procmap {
namespace {

Vec3 Plain(engine::Vec3 v) { return {v.x, v.y, v.z}; }

}  // namespace

void GenerateMapNearPlayer::Start() {
    mapBehaviour = GetComponent<MapBehaviour>();
    if (!mapBehaviour) {
        engine::log::Error("GenerateMapNearPlayer on '{}' needs a MapBehaviour beside it.", gameObject().name());
        return;
    }
    mapBehaviour->Initialize();
    if (!mapBehaviour->Initialized()) return;
    if (ChunkSize < 1) {
        engine::log::Error("GenerateMapNearPlayer on '{}': a ChunkSize of {} holds no cells; chunks of 4 are generated.",
                           gameObject().name(), ChunkSize);
        ChunkSize = 4;
    }
    // The generator works on the map itself, so it has to be gone before Clear resets the map.
    mapBehaviour->MapClearing.Add(this, [this] { StopGenerating(); });
    generator_ = std::make_unique<ChunkGenerator>(*mapBehaviour->Map, ChunkSize, Range);
    // Before any frame copied the positions: the chunk nearest the origin.
    std::lock_guard lock(mapBehaviour->Map->Mutex);
    if (generator_->Step()) mapBehaviour->BuildAllSlots();
    // An OnEnable that ran before the generator existed did nothing, so the worker is started
    // here.
    if (isActiveAndEnabled()) generator_->Start();
}

void GenerateMapNearPlayer::OnEnable() {
    if (generator_) generator_->Start();
}

void GenerateMapNearPlayer::Update() {
    if (!generator_) return;
    engine::GameObject* target = Target.Get();
    if (!target) return;
    std::unique_lock lock(mapBehaviour->Map->Mutex, std::try_to_lock);
    if (!lock) return;  // the worker is solving: it keeps the last positions a little longer
    generator_->targetPosition = Plain(target->transform().position());
    generator_->mapPosition = Plain(mapBehaviour->transform().position());
}

void GenerateMapNearPlayer::OnDisable() {
    // Only stopped, not dropped, so that OnEnable can start it again.
    if (generator_) generator_->Stop();
}

void GenerateMapNearPlayer::OnDestroy() {
    StopGenerating();
    // The callback captures `this` and must not outlast the component.
    if (mapBehaviour) mapBehaviour->MapClearing.RemoveAll(this);
}

void GenerateMapNearPlayer::StopGenerating() { generator_.reset(); }

}  // namespace procmap
