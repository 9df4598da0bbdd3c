#pragma once
// What the HUD's buttons and typed cheats ask of the game above the HUD: the
// menu, the weapons and the cheats act on the player and the weapon manager,
// which link the HUD, so the HUD reaches them only through this interface.
// The game installs the running link (hud/link); until then (the HUD's own
// tests, tools) every request is logged and does nothing.

#include <string_view>

class HudLink {
public:
    virtual ~HudLink() = default;

    // The one installed link; never null.
    static HudLink& Get();
    // Not owned; null restores the link that does nothing.
    static void Install(HudLink* link);

    // The in-game menu: the player leaves control while it shows.
    virtual void OpenMenu() { Unlinked("OpenMenu"); }
    virtual void PreviousWeapon() { Unlinked("PreviousWeapon"); }
    virtual void NextWeapon() { Unlinked("NextWeapon"); }
    // Every weapon with a full load, 200 health and armor, the three keys.
    virtual void Arsenal() { Unlinked("Arsenal"); }
    // Invulnerable until the player is built again.
    virtual void GodMode() { Unlinked("GodMode"); }
    // The level counts as won. The HUD's button also forgets the last save
    // and the keys, so the next level starts clean; the typed cheat keeps both.
    virtual void SkipLevel(bool forgetSaveAndKeys) {
        (void)forgetSaveAndKeys;
        Unlinked("SkipLevel");
    }

private:
    static void Unlinked(std::string_view what);
};
