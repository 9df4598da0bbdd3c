#pragma once
// The menus as the layers below them see them: the player opens the
// in-game menu and hands control back through here. The menus fill it in
// when they register; before that, both calls do nothing and say so.

class MenuLink {
public:
    using Call = void (*)();

    static void Install(Call openMenu, Call closeMenu) {
        open_ = openMenu;
        close_ = closeMenu;
    }
    // False when no menus are installed.
    static bool OpenMenu() { return open_ && (open_(), true); }
    static bool CloseMenu() { return close_ && (close_(), true); }

private:
    static inline Call open_ = nullptr;
    static inline Call close_ = nullptr;
};
