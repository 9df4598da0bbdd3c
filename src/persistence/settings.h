#pragma once
// Every persistent value but the touch layout, each bound to its key in the
// preference store with a default written on first run.

#include "persistence/settings_element.h"

#include <vector>

class Settings {
public:
    // Creates every setting (writing defaults of missing keys) once.
    static void Init();
    static bool IsInit() { return init; }
    // Forgets the settings objects (tests run Init again on a fresh store).
    static void ResetForTests();

    static int LoadCount() { return SettingsCounters::LoadCount; }

    static inline SettingsElement<bool> Setting_DOF;
    static inline SettingsElement<bool> Setting_Antialiasing;
    static inline SettingsElement<float> Setting_Fov;
    static inline SettingsElement<int> Setting_Shadows;
    static inline SettingsElement<float> Setting_Brightness;
    static inline SettingsElement<bool> Setting_Vsync;
    static inline SettingsElement<int> Setting_Resolution;
    static inline SettingsElement<float> Setting_MasterVolume;
    static inline SettingsElement<float> Setting_SoundVolume;
    static inline SettingsElement<float> Setting_MusicVolume;
    static inline SettingsElement<float> Setting_Sensentivity;
    static inline SettingsElement<bool> Setting_InvertMouseX;
    static inline SettingsElement<bool> Setting_InvertMouseY;
    static inline SettingsElement<int> Setting_KeySet;
    static inline SettingsElement<std::string> Setting_Language;
    static inline SettingsElement<bool> Setting_FirstLangSelect;
    static inline SettingsElement<bool> Setting_GyroscopeActive;
    static inline SettingsElement<float> Setting_GyroscopeSensY;
    static inline SettingsElement<float> Setting_GyroscopeSensX;
    static inline SettingsElement<int> Setting_MaxLevel;
    static inline SettingsElement<int> Setting_Graphics;
    static inline SettingsElement<bool> Setting_LimitFps;
    static inline SettingsElement<bool> Setting_AutoFire;
    static inline SettingsElement<bool> Setting_AutoAim;
    static inline SettingsElement<float> Setting_AutoAimSens;
    static inline SettingsElement<int> Setting_GameComplete;
    static inline SettingsElement<int> Setting_Difficulty;
    static inline SettingsElement<int> Setting_LoadedSlot;
    static inline SettingsElement<int> Setting_Death;
    static inline SettingsElement<std::string> Setting_LastSave;
    static inline SettingsElement<std::string> Setting_SaveSlot_1, Setting_SaveSlot_2, Setting_SaveSlot_3,
        Setting_SaveSlot_4, Setting_SaveSlot_5, Setting_SaveSlot_6, Setting_SaveSlot_7, Setting_SaveSlot_8,
        Setting_SaveSlot_9, Setting_SaveSlot_10;
    // The ten slots in order; index 0 is Setting_SaveSlot_1.
    static inline std::vector<SettingsElement<std::string>*> Setting_Saves;

    // Called by every assignment of the two graphics settings; the graphics
    // manager connects them (the settings are created before it runs).
    static inline std::function<void(bool)> OnVsyncAssigned;
    static inline std::function<void(int)> OnResolutionAssigned;
    // Applies the sound and music volumes once the settings exist.
    static inline std::function<void()> ApplyVolumes;

private:
    static inline bool init = false;
};
