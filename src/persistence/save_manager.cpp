/*
 * Turns the live units and the player's record into one text document, keeps it in a settings
 * slot, and later spawns units from it. Saving runs BuildSave, WriteUnitSave and StoreDocument;
 * loading takes a slot's text through ReadUnitSave and hands each record to PlaceUnit. Loading
 * here places units only and does not apply the document's player record. The authoring functions
 * at the end write a level's initial document to a file instead of a slot.
 */
#include "persistence/save_manager.h"

#include "persistence/game_link.h"
#include "persistence/mono_unit.h"
#include "persistence/settings.h"
#include "persistence/unit_editor.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/template_builder.h"
#include "pools/pool_manager.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <sstream>

using engine::log::Error;
using engine::log::Info;

namespace {

constexpr const char* kQuickSaveLabel = "QUICKSAVE";

// Setting_Saves is empty until Init fills it, and a setting used before Init throws, so this runs
// before a slot or the last save is touched.
void EnsureSettings() {
    if (!Settings::IsInit()) Settings::Init();
}

bool ValidSlot(int slot) {
    if (slot >= 0 && slot < SaveManager::kSlotCount) return true;
    Error("> no save slot {} (slots are 0 to {})", slot, SaveManager::kSlotCount - 1);
    return false;
}

std::string LocalDateTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d %H:%M:%S");
    return out.str();
}

// Counts from one, so index 0 reads "save slot 1" and matches the key Setting_SaveSlot_1.
std::string SlotSource(int slot) { return "save slot " + std::to_string(slot + 1); }

}  // namespace

// --- writing -------------------------------------------------------------------

UnitSave SaveManager::BuildSave(const std::string& additionalString) const {
    GameLink& game = GameLink::Get();
    UnitSave save;
    // IsQuickSave searches this label, so the extra text must stay in it unchanged.
    save.slotName = game.LevelName() + " " + additionalString + " [" + LocalDateTime() + "]";
    save.level = game.LevelIndex();
    save.playerData = game.PlayerRecord();
    for (MonoUnit* u : UnitEditor::LiveUnits()) {
        // A found secret stays for its notice, but a save made meanwhile must not bring it back.
        const bool found = u->isSecret && !u->IsHiddenSecret();
        if (!u->dontSave && !found) save.allUnitsToSave.push_back(u->GetSave());
    }
    return save;
}

std::string SaveManager::SaveToJson(const std::string& additionalString) const {
    return WriteUnitSave(BuildSave(additionalString));
}

void SaveManager::StoreDocument(int slot, const std::string& document) {
    // Checked here as well as in Save, because this function is public and indexes the slot list
    // directly.
    if (!ValidSlot(slot)) return;
    EnsureSettings();
    // The slot and the last save change together, with one wait for the disk.
    engine::Prefs::Batch together(engine::Prefs::Get());
    Settings::Setting_Saves[slot]->SetValue(document);
    Settings::Setting_LastSave.SetValue(document);
}

void SaveManager::Save(int slot, const std::string& additionalString) {
    if (!ValidSlot(slot)) return;
    const std::string document = SaveToJson(additionalString);
    Info("> SAVE INFO > {}", document);
    StoreDocument(slot, document);
}

// The labelled slot wins over an earlier empty one: with slot 0 empty and slot 3 labelled, the
// result is 3, so repeated quicksaves reuse one slot. With ten unlabelled saves, slot 0 is
// overwritten.
int SaveManager::QuickSaveSlot() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (IsQuickSave(i)) return i;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (!HasSlot(i)) return i;
    }
    return 0;
}

void SaveManager::QuickSave(const engine::Action& onSaved) {
    Save(QuickSaveSlot(), kQuickSaveLabel);
    if (onSaved) onSaved();
}

// --- reading -------------------------------------------------------------------

std::string SaveManager::SlotText(int slot) {
    // The index is not checked here; callers go through HasSlot first.
    EnsureSettings();
    return Settings::Setting_Saves[slot]->Value();
}

// ValidSlot must stay on the left, since SlotText would index out of range for a bad slot.
bool SaveManager::HasSlot(int slot) { return ValidSlot(slot) && SlotText(slot) != "none"; }

bool SaveManager::IsQuickSave(int slot) {
    if (!HasSlot(slot)) return false;
    // A label is only looked at in a document that reads.
    std::optional<UnitSave> save = ReadUnitSave(SlotText(slot), SlotSource(slot));
    return save && save->slotName.find(kQuickSaveLabel) != std::string::npos;
}

std::optional<UnitSave> SaveManager::GetSlotData(int slot) {
    if (!HasSlot(slot)) return std::nullopt;
    return ReadUnitSave(SlotText(slot), SlotSource(slot));
}

// An empty string stands for an empty slot as well as for a document that does not read.
std::string SaveManager::GetSlotName(int slot) {
    std::optional<UnitSave> save = GetSlotData(slot);
    return save ? save->slotName : std::string();
}

// Both tests are needed: the slots default to "none", but the last save defaults to an empty
// string.
std::optional<UnitSave> SaveManager::GetLastSave() {
    EnsureSettings();
    const std::string text = Settings::Setting_LastSave.Value();
    if (text == "none" || text.empty()) return std::nullopt;
    return ReadUnitSave(text, "the last save");
}

// --- placing -------------------------------------------------------------------

bool SaveManager::Load(int slot) {
    if (!HasSlot(slot)) {
        Error("> {} is empty; nothing to load", SlotSource(slot));
        return false;
    }
    return LoadFromJson(SlotText(slot), false);
}

void SaveManager::QuickLoad() {
    for (int i = 0; i < kSlotCount; ++i) {
        if (IsQuickSave(i)) Load(i);
    }
}

// Both documents are read before the first unit is placed, so a refusal leaves the scene
// untouched. True means the document was accepted, even if single records were skipped.
bool SaveManager::LoadFromJson(const std::string& saveText, bool editor) {
    Info("JSON> {}", saveText);
    std::optional<UnitSave> save = ReadUnitSave(saveText, "save document");
    if (!save) {
        Error("> the save document does not read; nothing placed");
        return false;
    }
    std::optional<UnitSave> levelDocument;
    if (!editor) {
        // Units return to the places the level gave them: without its document there are none.
        levelDocument = GameLink::Get().LevelDocument();
        if (!levelDocument) {
            Error("> the loaded level has no initial document; nothing placed");
            return false;
        }
    }
    for (const Unit& record : save->allUnitsToSave) {
        PlaceUnit(record, levelDocument ? &*levelDocument : nullptr, editor);
    }
    return true;
}

void SaveManager::PlaceUnit(const Unit& r, const UnitSave* levelDocument, bool editor) {
    UnitEditor* registry = UnitEditor::Instance().get();
    if (!registry) return;
    // Set on a name match even when placing then fails, so the final error reports unknown names
    // only.
    bool known = false;
    for (const UnitEditor::BaseUnit& b : registry->AllUnits) {
        if (b.name != r.name) continue;
        known = true;
        engine::GameObject* go = nullptr;
        if (editor) {
            go = engine::Instantiate(b.unit, r.position, r.rotation);
        } else {
            // The saved Id finds the level's own record, which supplies the original position and
            // rotation.
            const Unit* init = levelDocument ? levelDocument->GetUnitById(r.Id) : nullptr;
            if (!init) {
                // Units the level did not place (a spawner's monsters) are not restored.
                Error(">>>> GetUnitById(unitS.Id) == null");
                continue;
            }
            // An "Active" monster returns to its saved place and a "Default" one to the level's
            // place; a monster in another state is skipped. Units that are not monsters use the
            // level's place whatever their state.
            const bool atSavedPlace = r.isMonster && r.State == "Active";
            if (r.isMonster && !atSavedPlace && r.State != "Default") continue;  // waking monsters are not placed
            PoolManager* pools = PoolManager::Instance().get();
            if (!pools || !pools->PoolDefault) return;
            go = atSavedPlace ? pools->PoolDefault->Spawn(b.unit, r.position, r.rotation)
                              : pools->PoolDefault->Spawn(b.unit, init->position, init->rotation);
        }
        MonoUnit* u = go ? go->GetComponent<MonoUnit>() : nullptr;
        if (!u) {
            Error("> unit template '{}' carries no unit; record {} not placed", r.name, r.Id);
            continue;
        }
        // Spawning takes only position and rotation, so the scale is applied afterwards.
        go->transform().SetLocalScale(r.scale);
        u->Health = r.health;
        u->Id = r.Id;
        u->OnCreate = r.OnCreate;
        u->OnDestroy = r.OnDestroy;
        u->State = r.State;
        // Assigning the field alone has no effect on the object; this virtual call does, for
        // example switching off a TriggerActivator's box for "Disable".
        u->SetState(u->State);
    }
    if (!known) Error("> save document: unit {} names no known template '{}'; skipped", r.Id, r.name);
}

// --- authoring -----------------------------------------------------------------

UnitSave SaveManager::AuthoredDocument(int pistolAmmo, int shotgunAmmo, int machinegunAmmo, int riffleAmmo,
                                       int plasmaAmmo, int teleportAmmo) {
    UnitSave save;
    PlayerData& p = save.playerData;
    p.health = 100;
    p.armor = 0;
    p.rotation = engine::Quat::Identity();
    p.cullingState = {"main"};
    // The order must match the ammo array below, which leaves out the pistol.
    WeaponStat* stats[] = {&p.pistolStat, &p.shotgunStat, &p.machinegunStat,
                           &p.riffleStat, &p.plasmaStat, &p.polterStat};
    // WeaponStat defaults to 10 rounds, so weapons that are not given need an explicit 0.
    for (WeaponStat* s : stats) *s = {.have = false, .name = "Unnamed", .currentAmmo = 0, .maxAmmo = 100};
    p.pistolStat.have = true;
    p.pistolStat.currentAmmo = 100;
    (void)pistolAmmo;  // the pistol always starts with 100 rounds
    const int ammo[] = {shotgunAmmo, machinegunAmmo, riffleAmmo, plasmaAmmo, teleportAmmo};
    for (int i = 0; i < 5; ++i) {
        // With shotgunAmmo 20, i = 0 gives stats[1] 20 rounds; with riffleAmmo 0, i = 2 is skipped
        // and stats[3] stays not owned.
        if (ammo[i] <= 0) continue;
        stats[i + 1]->have = true;
        stats[i + 1]->currentAmmo = ammo[i];
    }
    for (MonoUnit* u : UnitEditor::LiveUnits()) {
        if (!u->dontSave) save.allUnitsToSave.push_back(u->GetSave());
    }
    return save;
}

bool SaveManager::SaveFromEditor(const std::filesystem::path& path, int pistolAmmo, int shotgunAmmo,
                                 int machinegunAmmo, int riffleAmmo, int plasmaAmmo, int teleportAmmo) {
    const std::string text = WriteUnitSave(
        AuthoredDocument(pistolAmmo, shotgunAmmo, machinegunAmmo, riffleAmmo, plasmaAmmo, teleportAmmo));
    std::error_code ec;
    // An error here is not reported by itself; it shows when the temporary file cannot be written.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside and renamed, so a build stopped half-way leaves no half document.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out write errors while the old target is still in place.
        if (!out.flush()) {
            Error("> cannot write {}", temp.string());
            return false;
        }
    }
    // The inner block has closed the stream by now, so the complete file replaces the target.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Error("> cannot write {}: {}", path.string(), ec.message());
        return false;
    }
    return true;
}
