#pragma once
// A hint for what the player looks at: the use ray shows the localised
// text of `InfoMessage` while it rests on this object.

#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

#include <string>

class InfoAboutObject : public engine::Component {
public:
    std::string InfoMessage;  // a localisation key

    static void Reflect(engine::Fields<InfoAboutObject>& f) { f("InfoMessage", &InfoAboutObject::InfoMessage); }
};
