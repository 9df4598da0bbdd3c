#include "persistence/settings.h"

#include <limits>

namespace {

std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// Creates one setting and remembers how to forget it again.
template <class T, class... Args>
SettingsElement<T>& Make(SettingsElement<T>& element, Args&&... args) {
    element = SettingsElement<T>(std::forward<Args>(args)...);
    Resets().push_back([&element] { element = SettingsElement<T>(); });
    return element;
}

constexpr int kNoLimit = std::numeric_limits<int>::max();

}  // namespace

// Quantities and indices are bounded to what the game can use: a field of
// view of 0 or a brightness of 1e308 in a hand-edited store blanks the
// screen. Flags compared with one value (the death flag, the finished game)
// and choices whose users already ignore unknown values (graphics level,
// key set) keep what is stored.
void Settings::Init() {
    if (init) return;
    Make(Setting_AutoFire, "Setting_AutoFire", true);
    Make(Setting_AutoAim, "Setting_AutoAim", true);
    Make(Setting_AutoAimSens, "Setting_AutoAimSens", 7.0f).Within(0.0f, 20.0f);
    Make(Setting_GameComplete, "Setting_GameComplete", -1);
    Make(Setting_Difficulty, "Setting_Difficulty", -1).Within(-1, 2);
    Make(Setting_LoadedSlot, "Setting_LoadedSlot", -1).Within(-1, 9);
    Make(Setting_Death, "Setting_Death", 0);
    Make(Setting_LastSave, "Setting_LastSave", std::string());
    SettingsElement<std::string>* slots[] = {&Setting_SaveSlot_1, &Setting_SaveSlot_2, &Setting_SaveSlot_3,
                                             &Setting_SaveSlot_4, &Setting_SaveSlot_5, &Setting_SaveSlot_6,
                                             &Setting_SaveSlot_7, &Setting_SaveSlot_8, &Setting_SaveSlot_9,
                                             &Setting_SaveSlot_10};
    for (int i = 0; i < 10; ++i) Make(*slots[i], "Setting_SaveSlot_" + std::to_string(i + 1), std::string("none"));
    Setting_Saves.assign(std::begin(slots), std::end(slots));
    Make(Setting_DOF, "Setting_DOF", false);
    Make(Setting_Antialiasing, "Setting_Antialiasing", false);
    Make(Setting_Fov, "Setting_Fov", 90.0f).Within(30.0f, 120.0f);  // vertical degrees
    Make(Setting_Brightness, "Setting_Brightness", 0.09246673f).Within(0.0f, 1.0f);
    Make(Setting_Shadows, "Setting_Shadows", 0).Within(0, 3);
    Make(Setting_Vsync, "Setting_Vsync", false, [](const bool& v) {
                         if (OnVsyncAssigned) OnVsyncAssigned(v);
                     });
    Make(Setting_Resolution, "Setting_Resolution", -1, [](const int& v) {
        if (OnResolutionAssigned) OnResolutionAssigned(v);
    }).Within(-1, kNoLimit);  // -1: none chosen, else an index
    Make(Setting_Graphics, "Setting_Graphics", 0);
    Make(Setting_MasterVolume, "Setting_MasterVolume", 0.4f).Within(0.0f, 1.0f);
    Make(Setting_SoundVolume, "Setting_SoundVolume", 0.7f).Within(0.0f, 1.0f);
    Make(Setting_MusicVolume, "Setting_MusicVolume", 0.4f).Within(0.0f, 1.0f);
    Make(Setting_Sensentivity, "Setting_Sensetivity", 11.0f).Within(0.1f, 100.0f);
    Make(Setting_InvertMouseX, "Setting_InvertMouseX", false);
    Make(Setting_InvertMouseY, "Setting_InvertMouseY", false);
    Make(Setting_KeySet, "KeySetConfig", 1);
    Make(Setting_Language, "CurrentLanguage", std::string("English"));
    Make(Setting_FirstLangSelect, "FirstLangSelect", false);
    Make(Setting_GyroscopeActive, "GyroscopeActive", true);
    Make(Setting_GyroscopeSensY, "GyroscopeSensY", 25.0f).Within(0.1f, 100.0f);
    Make(Setting_GyroscopeSensX, "GyroscopeSensX", 25.0f).Within(0.1f, 100.0f);
    Make(Setting_MaxLevel, "MaxLevel", 0).Within(0, kNoLimit);
    Make(Setting_LimitFps, "LimitFps", false);
    if (ApplyVolumes) ApplyVolumes();
    init = true;
}

void Settings::ResetForTests() {
    for (auto& reset : Resets()) reset();
    Resets().clear();
    init = false;
    Setting_Saves.clear();
}
