#include "hud/key_mapper.h"

#include "persistence/settings.h"
#include "platform/log/log.h"

Config& KeyConfig::Table() {
    static Config table{std::string(autoexecInternal) + fileName};
    return table;
}

bool KeyConfig::Init() {
    // A missing file costs the table, never the start-up: no binding depends on it.
    if (Table().Init()) return true;
    engine::log::Error("[Config] > '{}' is missing; the keys keep their default bindings", fileName);
    return false;
}

void KeyMapper::Init() {
    KeyConfig::Init();
    EnableConfigById(Settings::Setting_KeySet.Value());
}

void KeyMapper::EnableConfigById(int id) {
    // With no key sets there is nothing to switch; the choice is only noted
    // (on the info channel: nothing is wrong).
    engine::log::Info("id {0}", id == 0 ? 1 : id);
}
