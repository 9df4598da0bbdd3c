#include "core/lightmap_manager.h"

#include "platform/log/log.h"
#include "platform/render/screen.h"

void Lightmap_Manager::DisableLightmaps() {
    // The engine knows the one mode it runs in.
    engine::log::Error(" >> {}x{} : {}", engine::Screen::width(), engine::Screen::height(), 60);
}
