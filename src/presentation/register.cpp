#include "presentation/register.h"

#include "platform/scene/type_registry.h"
#include "presentation/audio_manager.h"
#include "presentation/graphics_manager.h"
#include "presentation/lang_text.h"
#include "presentation/language_manager.h"

void RegisterPresentationTypes() {
    engine::TypeRegistry::Register<LanguageManager>("LanguageManager");
    engine::TypeRegistry::Register<LangText>("LangText");
    engine::TypeRegistry::Register<GraphicsManager>("GraphicsManager");
    engine::TypeRegistry::Register<AudioManager>("AudioManager");
}
