#pragma once
// Two HUD pieces without behaviour of their own: what they show is switched
// by others or arranged in their templates.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/text.h"

// The three key cards, as a block a template can place where it likes.
class Keycards_Panel : public engine::Component {
public:
    engine::Ref<engine::GameObject> RedCard;
    engine::Ref<engine::GameObject> BlueCard;
    engine::Ref<engine::GameObject> YellowCard;

    static void Reflect(engine::Fields<Keycards_Panel>& f) {
        f("RedCard", &Keycards_Panel::RedCard)("BlueCard", &Keycards_Panel::BlueCard);
        f("YellowCard", &Keycards_Panel::YellowCard);
    }
};

// A line of notice text on the HUD.
class NotificationPanel : public engine::Component {
public:
    engine::Ref<engine::Text> NotificationText;

    static void Reflect(engine::Fields<NotificationPanel>& f) {
        f("NotificationText", &NotificationPanel::NotificationText);
    }
};
