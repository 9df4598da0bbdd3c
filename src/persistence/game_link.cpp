#include "persistence/game_link.h"

namespace {
GameLink nothingThere;
GameLink* installed = nullptr;
}  // namespace

GameLink& GameLink::Get() { return installed ? *installed : nothingThere; }

void GameLink::Install(GameLink* link) { installed = link; }
