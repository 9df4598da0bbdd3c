#include "persistence/version.h"

#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"

namespace {

constexpr const char* kVersionKey = "GameVersion";

bool StoredVersionIs(const std::string& version) {
    engine::Prefs& store = engine::Prefs::Get();
    return store.HasKey(kVersionKey) && store.GetString(kVersionKey) == version;
}

}  // namespace

void Version::OnEnable() {
    if (!StoredVersionIs("1")) engine::Prefs::Get().DeleteKey("UiPositionElements");
    engine::Prefs::Get().SetString(kVersionKey, currentVersion);
}

void VersionControll::OnEnable() {
    if (StoredVersionIs(currentVersion)) return;
    // The slots are settings: they must exist before they are cleared.
    if (!Settings::IsInit()) Settings::Init();
    // Only what holds a game is dropped: a first start's empty last save stays as it is.
    int dropped = 0;
    auto drop = [&](SettingsElement<std::string>& save) {
        const std::string text = save.Value();
        if (text == "none" || text.empty()) return;
        save.SetValue("none");
        ++dropped;
    };
    for (auto* slot : Settings::Setting_Saves) drop(*slot);
    drop(Settings::Setting_LastSave);
    if (dropped > 0) engine::log::Error("> {} saved games of another game version dropped", dropped);
    engine::Prefs::Get().SetString(kVersionKey, currentVersion);
}
