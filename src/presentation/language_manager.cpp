/*
 * Loads the language assets, opens the text of the chosen one and refills the labels from it. Init
 * builds the list and opens the stored choice through OpenAtStart, with the default language as
 * the fallback; SetLanguage switches by name. Both ways lead to SetCurrentLanguage, which replaces
 * the table, then stores the setting, then refreshes the labels, so the labels read the new text.
 */
#include "presentation/language_manager.h"

#include "persistence/settings.h"
#include "platform/log/log.h"
#include "platform/scene/resources.h"
#include "presentation/lang_text.h"

#include <stdexcept>

void LanguageManager::Init() {
    AllLanguages.clear();
    for (const std::string& path : engine::Resources::List("Languages/", ".json")) {
        auto json = engine::Resources::LoadJson(path);
        if (!json) continue;
        Language lang;
        engine::LoadContext ctx(path, nullptr);
        engine::FieldCodec<Language>::Read(lang, *json, ctx);
        if (!lang.Name.empty()) AllLanguages.push_back(std::move(lang));
    }
    // The list was cleared and refilled, so a pointer from an earlier Init would dangle. A new one
    // is taken only once the list is complete, since push_back can move the elements.
    currentLanguage = nullptr;
    // A copy, because opening the default language overwrites the setting.
    const std::string wanted = Settings::Setting_Language.Value();
    if (OpenAtStart(wanted) || wanted == defaultLanguage) return;
    // A broken or unknown language must not leave the menus without text; the
    // setting keeps the player's choice for when its text is back.
    engine::log::Error("LanguageManager: cannot open the language '{}'; using the default language '{}'", wanted,
                       defaultLanguage);
    OpenAtStart(defaultLanguage);
    Settings::Setting_Language.SetValue(wanted);
}

bool LanguageManager::OpenAtStart(const std::string& langName) {
    try {
        SetLanguage(langName);
    } catch (const std::runtime_error& e) {
        engine::log::Error("LanguageManager: {}", e.what());
    }
    // An unknown name throws nothing and a failed load leaves currentLanguage as it was, so
    // success is judged by which language ended up current.
    return currentLanguage && currentLanguage->Name == langName;
}

void LanguageManager::SetLanguage(const std::string& langName) {
    for (const Language& lang : AllLanguages) {
        if (lang.Name == langName) SetCurrentLanguage(lang);
    }
}

// Goes by the setting, not by currentLanguage. After a fallback in Init the two differ, and this
// gives the asset of the wanted language, or null if it has none.
const Language* LanguageManager::CurrentLanguage() const {
    const Language* found = nullptr;
    std::string setting = Settings::Setting_Language.Value();
    for (const Language& lang : AllLanguages) {
        if (lang.Name == setting) found = &lang;
    }
    return found;
}

void LanguageManager::SetCurrentLanguage(const Language& language) {
    CurrentLangConfig = std::make_unique<Config>(language.Path);
    if (!CurrentLangConfig->Init()) {
        // The empty table stays; the choice is not remembered.
        throw std::runtime_error("language '" + language.Name + "' has no text at '" + language.Path + "'");
    }
    // Only the address is kept, so the argument should be an element of AllLanguages and not a
    // temporary.
    currentLanguage = &language;
    Settings::Setting_Language.SetValue(language.Name);
    SetLangToSpawnedElements();
}

void LanguageManager::SetLangToSpawnedElements() {
    for (LangText* t : world().FindObjectsOfType<LangText>()) t->Refresh();
}

std::string LanguageManager::GetWord(const std::string& key) const {
    // The same exception type as for a missing key, so one handler covers both, as in
    // LangText::Refresh.
    if (!CurrentLangConfig) throw std::out_of_range("no language loaded");
    auto v = CurrentLangConfig->GetString(key);
    if (!v) throw std::out_of_range("no key " + key);
    return *v;
}
