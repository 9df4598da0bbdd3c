/*
 * Registers the three managers and the label component with the registrar, each under its class
 * name, for creation by name.
 */
#include "presentation/register.h"

#include "core/registrar.h"
#include "presentation/audio_manager.h"
#include "presentation/graphics_manager.h"
#include "presentation/lang_text.h"
#include "presentation/language_manager.h"

void RegisterPresentation(Registrar& r) {
    r.Type<LanguageManager>("LanguageManager");
    r.Type<LangText>("LangText");
    r.Type<GraphicsManager>("GraphicsManager");
    r.Type<AudioManager>("AudioManager");
}
