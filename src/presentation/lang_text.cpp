#include "presentation/lang_text.h"

#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "presentation/language_manager.h"

#include <stdexcept>

void LangText::Refresh() {
    if (!langTextUi) langTextUi = GetComponent<engine::Text>();
    auto manager = LanguageManager::Instance();
    // Before the first language loads there is nothing to show; Init refills every label.
    if (!langTextUi || !manager || !manager->CurrentLangConfig) return;
    try {
        langTextUi->SetText(manager->GetWord(Key));
    } catch (const std::out_of_range&) {
        engine::log::Error(">> {} not found in lang file", Key);
    }
}
