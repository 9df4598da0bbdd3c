/*
 * Keeps one process-wide pointer that starts at a do-nothing link, so Get can dereference it
 * without a check.
 */
#include "hud/hud_link.h"

#include "platform/log/log.h"

namespace {
HudLink g_unlinked;
HudLink* g_link = &g_unlinked;
}  // namespace

HudLink& HudLink::Get() { return *g_link; }

// Whoever installs a link must install null, or another link, before destroying it.
void HudLink::Install(HudLink* link) { g_link = link ? link : &g_unlinked; }

void HudLink::Unlinked(std::string_view what) { engine::log::Error("> HUD: {} has nothing to act on", what); }
