#pragma once
// Keeps a screen laid out for landscape whole on a narrower one, a phone
// held upright: below `minWidth` canvas units of room the panel shrinks
// evenly and its rectangle grows by as much, so it still covers its parent
// and what hangs from its edges stays at the edges. A menu that reads as one
// block sets `maxHeight`: on a taller screen it stays that tall, centred,
// instead of pulling its title away from its buttons. For panels stretched
// over their parent (anchors 0 to 1, no size delta of their own).

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

class PanelFit : public engine::Component {
public:
    float minWidth = 1100;  // the width the panel's layout needs
    float maxHeight = 0;    // 0: as tall as the room

    static void Reflect(engine::Fields<PanelFit>& f) {
        f("minWidth", &PanelFit::minWidth)("maxHeight", &PanelFit::maxHeight);
    }

    // Fits the panel to its parent's rectangle as it stands now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    // The room changes when the screen turns or resizes.
    void LateUpdate() override { Fit(); }

private:
    engine::Vec2 fittedTo_{};
};
