#pragma once
// A diagnostic for a scene button: lists the display's modes. It changes nothing.

#include "platform/scene/component.h"

class Lightmap_Manager : public engine::Component {
public:
    void DisableLightmaps();
};
