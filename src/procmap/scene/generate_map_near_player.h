#pragma once
// Keeps the map growing around a target (the viewer) on a worker thread:
// at start it makes the map, solves the first chunk and builds it at once,
// then the worker takes over. Each frame copies the target's position for
// the worker. Disabling the component, clearing or destroying the map stops
// and joins the worker first; enabling it again resumes generation.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "procmap/chunk_generator.h"
#include "procmap/scene/viewer.h"

#include <memory>

namespace procmap {

class MapBehaviour;

class GenerateMapNearPlayer : public engine::Component {
public:
    engine::Ref<MapBehaviour> mapBehaviour;
    Viewer<engine::GameObject> Target;
    int ChunkSize = 4;
    float Range = 30;

    // Null before start and once the map is cleared.
    ChunkGenerator* generator() const { return generator_.get(); }

    static void Reflect(engine::Fields<GenerateMapNearPlayer>& f) {
        f("Target", &GenerateMapNearPlayer::Target)("ChunkSize", &GenerateMapNearPlayer::ChunkSize)(
            "Range", &GenerateMapNearPlayer::Range);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopGenerating();

    std::unique_ptr<ChunkGenerator> generator_;
};

}  // namespace procmap
