#pragma once

class Registrar;

// The menus: their panel, widget and animation types, the in-game menu key
// and the player's way into the menus.
void RegisterMenus(Registrar& r);
