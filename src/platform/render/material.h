#pragma once
// How a surface is drawn: a shader and named properties ("_Color",
// "_EmissionColor", the "_MainTex" texture with its tiling).
//
// Sharing follows the usual engine semantics. A material loaded from a
// resource path, and an inline description in content, is shared: every
// renderer naming the same file, or carrying the same inline description,
// draws with the same Material (they batch together, and changing it
// through MeshRenderer::sharedMaterial() changes all of them).
// MeshRenderer::material() gives that renderer its own copy on first use,
// so changing its colour touches only that renderer.
//
// Content, as a resource (assets/Resources/Materials/Red.json) or inline:
//   {"shader": "Lit", "_Color": [1, 0, 0], "_EmissionColor": [0, 0, 0],
//    "_MainTex": "Textures/Checker", "tiling": [4, 4], "offset": [0, 0],
//    "doubleSided": false}

#include "platform/math/vec.h"
#include "platform/render/texture.h"
#include "platform/scene/field_codec.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Lit: diffuse lighting, ambient and fog. Unlit: colour and texture only.
// Transparent: lit, alpha blended, drawn after opaque geometry, back to
// front. Additive: unlit light added onto the scene (effects).
enum class ShaderKind { Lit, Unlit, Transparent, Additive };

template <>
struct EnumNames<ShaderKind> {
    static constexpr std::pair<ShaderKind, const char*> values[] = {{ShaderKind::Lit, "Lit"},
                                                                     {ShaderKind::Unlit, "Unlit"},
                                                                     {ShaderKind::Transparent, "Transparent"},
                                                                     {ShaderKind::Additive, "Additive"}};
};

class Material final : public Object {
public:
    // Property ids of the names every shader reads.
    static constexpr int kColor = 0;          // "_Color", white by default
    static constexpr int kEmissionColor = 1;  // "_EmissionColor", black by default

    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});

    // The shared material in a JSON file under assets/Resources; cached;
    // absent (logged once) when missing or malformed.
    static Ref<Material> Load(std::string_view resourcePath);
    // The shared material for an inline description; errors go to `ctx`.
    static Ref<Material> Shared(const Json& description, LoadContext& ctx);
    // A new material from a description; unknown keys and bad values are
    // reported to `ctx` and skipped.
    static std::unique_ptr<Material> FromJson(const Json& description, LoadContext& ctx, std::string name);
    // White and lit: renderers without a material draw with it.
    static Material& Default();

    // A copy named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

    const std::string& name() const { return name_; }
    // Distinct for every material made in this run: draw order groups by it.
    uint32_t id() const { return id_; }

    ShaderKind shader;
    bool doubleSided = false;

    static int PropertyToID(std::string_view name);
    bool HasColor(std::string_view name) const;
    // A colour never set reads as the property's default (white, or black for "_EmissionColor").
    Color GetColor(int property) const;
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    void SetColor(int property, Color c);
    void SetColor(std::string_view name, Color c) { SetColor(PropertyToID(name), c); }
    Color color() const { return GetColor(kColor); }
    void SetColor(Color c) { SetColor(kColor, c); }

    // "_MainTex": absent means untextured (white).
    Ref<Texture> mainTexture;
    Vec2 mainTextureScale{1, 1};
    Vec2 mainTextureOffset{0, 0};

private:
    std::string name_;
    uint32_t id_;
    std::vector<std::pair<int, Color>> colors_;
};

// Content fields naming a material: a resource path or an inline description.
template <>
struct FieldCodec<Ref<Material>> {
    static void Read(Ref<Material>& v, const Json& j, LoadContext& ctx);
};

}  // namespace engine
