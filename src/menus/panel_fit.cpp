#include "menus/panel_fit.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

void PanelFit::Fit() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect || minWidth <= 0) return;
    const engine::Vec2 room = rect->parentRect().size();
    // Unchanged room leaves the UI alone, so an idle menu costs no layout.
    if (room.x <= 0 || room.y <= 0 || (room.x == fittedTo_.x && room.y == fittedTo_.y)) return;
    fittedTo_ = room;
    const float k = std::min(1.f, room.x / minWidth);
    engine::Vec2 size = room * (1 / k);
    if (maxHeight > 0) size.y = std::min(size.y, maxHeight);
    transform().SetLocalScale({k, k, 1});
    rect->SetSizeDelta(size - room);
}
