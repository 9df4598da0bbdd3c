#pragma once
// A light for the Lit and Transparent shaders: directional (sun-like, along
// its object's forward direction) or point (from its object's position,
// fading to nothing at `range`). In content the kind is "lightType", since
// "type" names the component.

#include "platform/math/vec.h"
#include "platform/scene/component.h"
#include "platform/scene/type_registry.h"

namespace engine {

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr std::pair<LightType, const char*> values[] = {{LightType::Directional, "Directional"},
                                                                    {LightType::Point, "Point"}};
};

class Light final : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // point lights

    static void Reflect(Fields<Light>& f) {
        f("lightType", &Light::type)("color", &Light::color)("intensity", &Light::intensity)("range", &Light::range);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    bool tracked_ = false;
};

}  // namespace engine
