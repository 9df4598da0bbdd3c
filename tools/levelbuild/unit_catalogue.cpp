/*
 * Turns the main scene's list of unit templates into facts that the level checks can query.
 * Reading the scene only fills a map from kind to template path, so no template is loaded at that
 * point. The first query for a kind instantiates its template in the current world, copies what
 * its components say into a record and destroys the instance again. Later queries answer from that
 * record, and failures are remembered the same way.
 */
#include "tools/levelbuild/unit_catalogue.h"

#include "persistence/mono_unit.h"
#include "persistence/trigger_activator.h"
#include "persistence/unit_editor.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/template_builder.h"
#include "platform/scene/world.h"
#include "world/door_item.h"
#include "world/door_trigger.h"
#include "world/level_triggers.h"
#include "world/pickups.h"
#include "world/switch.h"

namespace levelbuild {
namespace {

using engine::Json;

// Searches depth first, testing an object's own components before its children, and returns the
// first match. The result points into the given document, which has to outlive it.
const Json* FindComponent(const Json& objects, std::string_view type) {
    if (!objects.is_array()) return nullptr;
    for (const Json& o : objects) {
        if (!o.is_object()) continue;
        if (auto c = o.find("components"); c != o.end() && c->is_array()) {
            for (const Json& comp : *c) {
                if (comp.is_object() && comp.value("type", "") == type) return &comp;
            }
        }
        if (auto ch = o.find("children"); ch != o.end()) {
            if (const Json* found = FindComponent(*ch, type)) return found;
        }
    }
    return nullptr;
}

KeyColour KeyOf(engine::GameObject& go) {
    if (go.GetComponent<RedKey_Item>()) return KeyColour::Red;
    if (go.GetComponent<BlueKey_Item>()) return KeyColour::Blue;
    if (go.GetComponent<YellowKey_Item>()) return KeyColour::Yellow;
    return KeyColour::None;
}

// The one key a door trigger tests: red before blue before yellow.
KeyColour NeededBy(const DoorTrigger& t) {
    if (t.RedKeyNeed) return KeyColour::Red;
    if (t.BlueKeyNeed) return KeyColour::Blue;
    if (t.YellowKeyNeed) return KeyColour::Yellow;
    return KeyColour::None;
}

}  // namespace

const char* KeyColourName(KeyColour c) {
    switch (c) {
        case KeyColour::Red: return "red";
        case KeyColour::Blue: return "blue";
        case KeyColour::Yellow: return "yellow";
        case KeyColour::None: break;
    }
    return "no";
}

std::optional<UnitCatalogue> UnitCatalogue::Read(const std::filesystem::path& assets) {
    const std::filesystem::path file = assets / "Scenes" / "MainScene.json";
    std::optional<Json> scene = engine::ReadJsonFile(file);
    if (!scene) return std::nullopt;
    const Json* editor = scene->is_object() && scene->contains("objects") ? FindComponent((*scene)["objects"], "UnitEditor") : nullptr;
    if (!editor || !editor->contains("AllUnits") || !(*editor)["AllUnits"].is_array()) {
        engine::log::Error("{}: no UnitEditor with its AllUnits", file.string());
        return std::nullopt;
    }
    UnitCatalogue c;
    for (const Json& entry : (*editor)["AllUnits"]) {
        // An entry without a name is skipped, and of two entries with one name the later path
        // wins. An entry without a unit is kept with an empty path, so Has still reports it.
        if (entry.is_object() && entry.value("name", "") != "") c.templates_[entry["name"]] = entry.value("unit", "");
    }
    return c;
}

const UnitKind* UnitCatalogue::Describe(const std::string& kind) {
    if (auto it = described_.find(kind); it != described_.end()) return it->second ? &*it->second : nullptr;
    // The empty slot goes in before anything can fail, so each early return below leaves a
    // remembered failure that is neither retried nor logged again here. Map nodes do not move, so
    // pointers handed out earlier survive later insertions.
    std::optional<UnitKind>& slot = described_[kind];
    auto t = templates_.find(kind);
    if (t == templates_.end()) return nullptr;
    engine::Ref<engine::Prefab> prefab = engine::Resources::Load(t->second);
    if (!prefab) return nullptr;
    // Asleep under an inactive holder: built and read, never woken.
    engine::GameObject* holder = engine::World::Current().CreateObject("Template holder");
    // This has to come before Instantiate, so that the template is inactive from the moment it
    // exists.
    holder->SetActive(false);
    engine::GameObject* go = engine::Instantiate(*prefab, &holder->transform());
    MonoUnit* unit = go ? go->GetComponent<MonoUnit>() : nullptr;
    if (!unit) {
        engine::log::Error("unit template '{}' ({}) carries no unit on its root", kind, t->second);
    } else {
        UnitKind k;
        k.templatePath = t->second;
        k.defaults = unit->GetSave();
        k.key = KeyOf(*go);
        if (go->GetComponent<Door_Item>()) {
            k.door = true;
            // A door without a trigger keeps doorNeeds at None, just like one whose trigger asks
            // for no key; only doorHasTrigger tells the two apart.
            if (DoorTrigger* trigger = go->GetComponentInChildren<DoorTrigger>(true)) {
                k.doorHasTrigger = true;
                k.doorNeeds = NeededBy(*trigger);
            }
        }
        k.isSwitch = go->GetComponent<DigitalSwitch>() != nullptr;
        if (auto* a = dynamic_cast<TriggerActivator*>(unit)) k.checkpoint = a->isQuickSave;
        if (auto* box = go->GetComponent<engine::BoxCollider>()) k.volume = box->isTrigger();
        k.wayOut = go->GetComponent<NextLevel_Trigger>() || go->GetComponent<EndGame_Trigger>() ||
                   go->GetComponent<EndGameOnDestroy>();
        // A volume whose box stays shut until it is created.
        k.sealed = k.wayOut && k.volume && k.defaults.State == "Disable";
        slot = k;
    }
    // The template hangs under the holder and goes with it, also when it carried no unit. By now
    // the facts are copied into the slot.
    engine::World::Current().DestroyImmediate(holder);
    return slot ? &*slot : nullptr;
}

}  // namespace levelbuild
