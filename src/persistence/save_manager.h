#pragma once
// Builds save documents from the running game, writes and reads the ten
// slots and the last save, finds the quicksave slot, and places a
// document's units. Slots are the settings Setting_SaveSlot_1 ... _10
// (indices 0 ... 9) holding a document or "none"; Setting_LastSave follows
// every save and serves as the checkpoint. A save is one transaction of the
// preference store: the slot and the last save hold their old documents or
// both the new one, never part of one.

#include "core/component_singleton.h"
#include "persistence/unit_save.h"
#include "platform/scene/event.h"
#include "platform/scene/type_registry.h"

#include <filesystem>
#include <optional>
#include <string>

class SaveManager : public ComponentSingleton<SaveManager> {
public:
    using UnitSave = ::UnitSave;
    static constexpr int kSlotCount = 10;

    std::string TestString;  // not used

    static void Reflect(engine::Fields<SaveManager>& f) { f("TestString", &SaveManager::TestString); }

    // Saves the running game into slot 0 ... 9, and as the last save.
    void Save(int slot, const std::string& additionalString);
    void Save1() { Save(0, ""); }
    void Save2() { Save(1, ""); }
    void Save3() { Save(2, ""); }
    void Save4() { Save(3, ""); }
    // The running game's document; the label is the level's name, the extra
    // text and the local date and time in brackets.
    std::string SaveToJson(const std::string& additionalString) const;
    UnitSave BuildSave(const std::string& additionalString) const;
    // The write itself: the slot's document, then the last save.
    static void StoreDocument(int slot, const std::string& document);

    // Any text but "none" counts as a save, even an unreadable one.
    static bool HasSlot(int slot);
    static std::string GetSlotName(int slot);
    // The slot's document; nothing (logged) when it is empty or unreadable.
    static std::optional<UnitSave> GetSlotData(int slot);
    // Nothing for "none", an empty or an unreadable last save.
    static std::optional<UnitSave> GetLastSave();

    // Places the units of a slot's document; false (logged) when refused.
    bool Load(int slot);
    // The first slot labelled QUICKSAVE, else the first empty one, else 0.
    static int QuickSaveSlot();
    void QuickSave(const engine::Action& onSaved);
    // Loads every slot labelled QUICKSAVE, in order.
    void QuickLoad();
    // Places a document's units (the previous level's are gone already).
    // editor: at the saved places, instantiated; otherwise from the pool, and
    // non-monsters and dormant monsters at the level's own places. A record
    // of an unknown template is skipped with an error; a document that does
    // not read, or (not editor) a level without its own document, is refused
    // whole. False when refused.
    bool LoadFromJson(const std::string& saveText, bool editor);

    // The level-authoring operation: the initial document of the level whose
    // units are live now, with a fresh player holding the pistol and the
    // weapons whose ammunition is given; written to `path` (created whole or
    // not at all). False, logged, when it cannot be written.
    static UnitSave AuthoredDocument(int pistolAmmo, int shotgunAmmo, int machinegunAmmo, int riffleAmmo,
                                     int plasmaAmmo, int teleportAmmo);
    static bool SaveFromEditor(const std::filesystem::path& path, int pistolAmmo, int shotgunAmmo,
                               int machinegunAmmo, int riffleAmmo, int plasmaAmmo, int teleportAmmo);

private:
    static std::string SlotText(int slot);
    static bool IsQuickSave(int slot);
    void PlaceUnit(const Unit& record, const UnitSave* levelDocument, bool editor);
};
