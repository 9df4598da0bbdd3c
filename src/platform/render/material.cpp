/*
 * Builds materials from JSON and shares them through one cache that lasts the whole run. The field
 * codec sends a string to Load and an object to Shared; both look in the cache first, and on a
 * miss build the material with FromJson and store it. The cache owns these materials and hands out
 * references, so a change to one shows wherever it is used. Clone makes an independent copy
 * outside the cache, owned by its caller. Colours are pairs of property id and value, with ids
 * handed out by PropertyToID.
 */
#include "platform/render/material.h"

#include "platform/base/ascii_case.h"
#include "platform/scene/resources.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

uint32_t NextId() {
    static uint32_t next = 0;
    return ++next;
}

// Materials live for the whole run once loaded, like any other asset.
std::unordered_map<std::string, std::unique_ptr<Material>>& SharedCache() {
    // Path keys start with "path:" and inline keys with "inline:", so the two kinds cannot collide
    // in the one map.
    static std::unordered_map<std::string, std::unique_ptr<Material>> cache;
    return cache;
}

}  // namespace

Material::Material(ShaderKind s, std::string name) : shader(s), name_(std::move(name)), id_(NextId()) {}

int Material::PropertyToID(std::string_view name) {
    static std::unordered_map<std::string, int> ids = {{"_Color", kColor}, {"_EmissionColor", kEmissionColor}};
    // The map's size before the insertion becomes the new id: with two names seeded, the first new
    // name gets 2 and the next 3. Ids follow the order of first use, so they can differ between
    // runs.
    auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()));
    return it->second;
}

bool Material::HasColor(std::string_view name) const {
    int id = PropertyToID(name);
    // The two built-in properties count as present even when not set, since reading them gives a
    // default.
    return id == kColor || id == kEmissionColor ||
           std::any_of(colors_.begin(), colors_.end(), [id](auto& p) { return p.first == id; });
}

Color Material::GetColor(int property) const {
    for (auto& [id, c] : colors_) {
        if (id == property) return c;
    }
    return property == kEmissionColor ? Color::Black() : Color::White();
}

void Material::SetColor(int property, Color c) {
    for (auto& [id, value] : colors_) {
        if (id == property) {
            value = c;
            return;
        }
    }
    colors_.emplace_back(property, c);
}

std::unique_ptr<Material> Material::Clone() const {
    // The constructor draws a new id, so the copy is a separate material in draw order. The
    // texture reference is copied, not the texture.
    auto m = std::make_unique<Material>(shader, name_ + " (Instance)");
    m->doubleSided = doubleSided;
    m->mainTexture = mainTexture;
    m->mainTextureScale = mainTextureScale;
    m->mainTextureOffset = mainTextureOffset;
    m->colors_ = colors_;
    return m;
}

Material& Material::Default() {
    static Material m(ShaderKind::Lit, "Default");
    return m;
}

std::unique_ptr<Material> Material::FromJson(const Json& j, LoadContext& ctx, std::string name) {
    auto m = std::make_unique<Material>(ShaderKind::Lit, std::move(name));
    if (!j.is_object()) {
        ctx.Fail("a material is a resource path or an object");
        return m;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        auto scope = ctx.Enter(key);
        if (key == "shader") {
            FieldCodec<ShaderKind>::Read(m->shader, *it, ctx);
        } else if (key == "name") {
            FieldCodec<std::string>::Read(m->name_, *it, ctx);
        } else if (key == "doubleSided") {
            FieldCodec<bool>::Read(m->doubleSided, *it, ctx);
        } else if (key == "tiling") {
            FieldCodec<Vec2>::Read(m->mainTextureScale, *it, ctx);
        } else if (key == "offset") {
            FieldCodec<Vec2>::Read(m->mainTextureOffset, *it, ctx);
        } else if (key == "_MainTex") {
            std::string path;
            FieldCodec<std::string>::Read(path, *it, ctx);
            if (!path.empty()) {
                m->mainTexture = Texture::Load(path);
                if (!m->mainTexture) ctx.Fail("no texture '" + path + "'");
            }
        } else if (key.starts_with("_")) {
            Color c;
            // Comparing error counts tells whether this read failed; a bad colour is then not
            // stored, and the property keeps its default.
            int before = ctx.errors();
            FieldCodec<Color>::Read(c, *it, ctx);
            if (ctx.errors() == before) m->SetColor(key, c);
        } else {
            ctx.Fail("unknown material field");
        }
    }
    return m;
}

Ref<Material> Material::Load(std::string_view resourcePath) {
    auto& cache = SharedCache();
    std::string key = "path:" + ToLower(resourcePath);
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    std::unique_ptr<Material> m;
    if (auto j = Resources::LoadJson(resourcePath)) {  // logs when missing or malformed
        LoadContext ctx(std::string(resourcePath), nullptr);
        m = FromJson(*j, ctx, std::string(resourcePath));
    }
    // The pointer is taken before the move empties m. A failed load stores null too, so later
    // calls return null without trying the file again.
    Material* raw = m.get();
    cache[key] = std::move(m);
    return raw;
}

Ref<Material> Material::Shared(const Json& description, LoadContext& ctx) {
    auto& cache = SharedCache();
    std::string key = "inline:" + description.dump();
    // A hit returns before parsing, so errors in a repeated description are reported to the first
    // caller's ctx alone.
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    std::string name = description.is_object() ? description.value("name", std::string("Material")) : "Material";
    auto m = FromJson(description, ctx, std::move(name));
    Material* raw = m.get();
    cache[key] = std::move(m);
    return raw;
}

void FieldCodec<Ref<Material>>::Read(Ref<Material>& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        v = Material::Load(j.get<std::string>());
        if (!v) ctx.Fail("no material at resource path '" + j.get<std::string>() + "'");
    } else if (j.is_object()) {
        v = Material::Shared(j, ctx);
    } else {
        ctx.Fail("a material is a resource path or an object");
    }
}

}  // namespace engine
