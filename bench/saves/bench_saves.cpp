// Prints save_ms and load_ms for a level of 300 units (crates and the three
// kinds of trigger, wired to one another): a save builds the document from
// the live units and writes its slot and the last save to the store on
// disk; a load reads the slot and places every unit afresh from the game's
// templates. Each figure is the median of its runs; save_document_ms and
// save_store_ms split a save into building the document and the store's two
// durable writes, which wait for the disk, not the processor.

#include "core/component_tools.h"
#include "core/registrar.h"
#include "persistence/game_link.h"
#include "persistence/mono_unit.h"
#include "persistence/register.h"
#include "persistence/save_manager.h"
#include "persistence/settings.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/register.h"
#include "platform/prefs/prefs.h"
#include "platform/render/register.h"
#include "platform/render/render_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"
#include "pools/pool_manager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kUnits = 300;
constexpr int kRuns = 25;
constexpr const char* kKinds[] = {"Crate", "Trigger", "Secret", "Checkpoint"};

// The level's own document, which a load places its units by.
struct LevelLink : GameLink {
    std::optional<UnitSave> level;
    std::optional<UnitSave> LevelDocument() const override { return level; }
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    log::SetConsoleEnabled(false);
    const auto data = std::filesystem::temp_directory_path() / "bench_saves";
    std::filesystem::remove_all(data);
    Prefs::Open(data);
    Settings::Init();
    Resources::SetRoot(SHOOTER_ASSETS_DIR);
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    Registrar registrar;
    RegisterPersistence(registrar);

    World world;
    InstallPhysics(world);
    world.CreateObject("Tools")->AddComponent<ComponentTools>();
    world.CreateObject("Pools")->AddComponent<PoolManager>();
    UnitEditor* editor = world.CreateObject("Units")->AddComponent<UnitEditor>();
    for (const char* kind : kKinds) editor->AllUnits.push_back({kind, Resources::Load(std::string("Prefabs/Units/") + kind)});
    SaveManager* saves = world.CreateObject("Saves")->AddComponent<SaveManager>();
    LevelLink link;
    GameLink::Install(&link);

    for (int i = 0; i < kUnits; ++i) {
        const UnitEditor::BaseUnit& kind = editor->AllUnits[i % 4 == 0 ? 1 + i / 4 % 3 : 0];
        GameObject* go = Instantiate(kind.unit, Vec3{i % 20 * 1.5f, 0.5f, i / 20 * 1.5f}, Quat::Identity());
        auto* u = go->GetComponent<MonoUnit>();
        u->Id = i + 1;
        u->OnDestroy = {(i + 1) % kUnits + 1, (i + 7) % kUnits + 1};
    }
    world.Step(1.0f / 60);
    link.level = ReadUnitSave(saves->SaveToJson(""), "level");

    std::vector<double> save, build, store, load;
    for (int run = 0; run < kRuns; ++run) {
        const int slot = run % SaveManager::kSlotCount;
        const auto t0 = Clock::now();
        saves->Save(slot, "");
        save.push_back(Ms(Clock::now() - t0));
        // The same save in its two parts: the document, and the store's two durable writes.
        const auto t2 = Clock::now();
        const std::string document = saves->SaveToJson("");
        const auto t3 = Clock::now();
        SaveManager::StoreDocument(slot, document);
        build.push_back(Ms(t3 - t2));
        store.push_back(Ms(Clock::now() - t3));

        for (MonoUnit* u : UnitEditor::LiveUnits()) world.DestroyImmediate(&u->gameObject());
        const auto t1 = Clock::now();
        saves->Load(slot);
        load.push_back(Ms(Clock::now() - t1));
        if (UnitEditor::LiveUnits().size() != kUnits) {
            std::fprintf(stderr, "placed %zu units of %d\n", UnitEditor::LiveUnits().size(), kUnits);
            return 1;
        }
        world.Step(1.0f / 60);
    }
    GameLink::Install(nullptr);
    std::printf("units=%d\nsave_ms=%.3f\nsave_document_ms=%.3f\nsave_store_ms=%.3f\nload_ms=%.3f\n", kUnits,
                Median(save), Median(build), Median(store), Median(load));
    return 0;
}
