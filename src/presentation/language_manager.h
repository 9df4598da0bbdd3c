#pragma once
// The interface text of the current language, by key, and the refresh of
// every localised label when the language changes.

#include "core/component_singleton.h"
#include "platform/scene/type_registry.h"
#include "presentation/config.h"

#include <memory>
#include <string>
#include <vector>

// A language asset (a JSON file under "Languages/"): its name as stored in
// the setting, a picture for the menus and the resource path of its text.
struct Language {
    std::string Name;
    std::string Image;
    std::string Path;
    static void Reflect(engine::Fields<Language>& f) { f("Name", &Language::Name)("Image", &Language::Image)("Path", &Language::Path); }
};

class LanguageManager : public ComponentSingleton<LanguageManager> {
public:
    std::string defaultLanguage = "English";
    std::vector<Language> AllLanguages;
    std::unique_ptr<Config> CurrentLangConfig;

    static void Reflect(engine::Fields<LanguageManager>& f) { f("defaultLanguage", &LanguageManager::defaultLanguage); }

    // Loads the language assets, then the language of the setting; when that
    // cannot be opened, the default language (logged; the setting is kept).
    void Init();
    // Loads every asset named exactly `langName`; nothing happens for an unknown name.
    void SetLanguage(const std::string& langName);
    // The last asset whose name is the setting's current value, or null.
    const Language* CurrentLanguage() const;
    void SetCurrentLanguage(const Language& language);
    // Refills every active localised label.
    void SetLangToSpawnedElements();
    // The text of `key` in the current table; throws std::out_of_range when missing.
    std::string GetWord(const std::string& key) const;

    void SetEng() { SetLanguage("English"); }
    void SetRus() { SetLanguage("Russian"); }
    void SetEspan() { SetLanguage("Espan"); }
    void SetGerman() { SetLanguage("German"); }
    void SetJapan() { SetLanguage("Japan"); }
    void SetChina() { SetLanguage("China"); }
    void SetPort() { SetLanguage("Port"); }

private:
    // SetLanguage, reporting instead of throwing; true when `langName` is now current.
    bool OpenAtStart(const std::string& langName);

    const Language* currentLanguage = nullptr;
};
