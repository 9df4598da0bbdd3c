/*
 * Turns a level source into the JSON of a scene: its settings and a flat list of objects. One
 * writer gathers the objects in turn, the look first, then lights, brush pieces and volumes,
 * passing group defaults down as it walks nested brushes. Small helpers build the JSON of vectors,
 * materials and single pieces, so one format holds throughout. Units placed from templates are
 * passed over; the level's own volumes are written here. The source must have passed its checks,
 * since an undefined material or monster kind throws when it is looked up.
 */
#include "tools/levelbuild/scene_writer.h"

#include "tools/levelbuild/brush_shapes.h"

#include <fmt/format.h>

namespace levelbuild {
namespace {

using engine::Json;

Json Array(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
// Alpha is dropped: colours are written as three numbers.
Json Array(Color c) { return Json::array({c.r, c.g, c.b}); }
// A quaternion goes out as an object with named parts, while rotations in Euler degrees are
// written as arrays of three.
Json Rotation(engine::Quat q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

Json Material(const SourceMaterial& m) {
    Json j{{"shader", m.unlit ? "Unlit" : "Lit"}, {"_Color", Array(m.color)}};
    // Black glow is left out, so a material without emission carries no such member.
    if (m.glow.r > 0 || m.glow.g > 0 || m.glow.b > 0) j["_EmissionColor"] = Array(m.glow);
    return j;
}

// Takes a copy, so the source's material stays as it is for other pieces. Shade 0.5 turns a red of
// 0.6 into 0.3; alpha is kept.
SourceMaterial Shaded(SourceMaterial m, float shade) {
    for (Color* c : {&m.color, &m.glow}) *c = {c->r * shade, c->g * shade, c->b * shade, c->a};
    return m;
}

// Carries the culling section in the object's name: "Brush 3" in section "Hall" becomes "Brush 3
// [culling:Hall]".
std::string Marked(std::string name, const std::string& section) {
    return section.empty() ? name : name + " [culling:" + section + "]";
}

// The unit wedge, climbing from its south bottom edge to its north top edge.
Json WedgeCollider() {
    // Corners 0 to 3 are the bottom, 4 and 5 the top edge on the north side. Each three indices
    // make a triangle: two each for the bottom, the north face and the slope, one each for the
    // west and east ends. All are wound the same way, with (b - a) x (c - a) pointing outwards;
    // keep that when changing them.
    return Json{{"type", "MeshCollider"},
                {"vertices", Json::array({Json::array({-0.5, -0.5, -0.5}), Json::array({0.5, -0.5, -0.5}),
                                          Json::array({0.5, -0.5, 0.5}), Json::array({-0.5, -0.5, 0.5}),
                                          Json::array({-0.5, 0.5, 0.5}), Json::array({0.5, 0.5, 0.5})})},
                {"triangles", Json::array({0, 1, 2, 0, 2, 3, 3, 2, 5, 3, 5, 4, 0, 4, 5, 0, 5, 1, 0, 3, 4, 1, 5, 2})}};
}

// The collider and the static flag both follow `solid`, so a piece that is drawn only gets
// neither. Mesh and collider are of unit size, and the object's scale gives them the piece's
// measures.
Json PieceObject(const Piece& p, const std::string& name, const SourceMaterial& material, bool solid) {
    const bool wedge = p.shape == PieceShape::Wedge;
    Json components = Json::array(
        {Json{{"type", "MeshRenderer"}, {"mesh", wedge ? "Models/Wedge" : "cube"}, {"material", Material(material)}}});
    if (solid) components.push_back(wedge ? WedgeCollider() : Json{{"type", "BoxCollider"}});
    return Json{{"name", name},   {"layer", "Env"},          {"static", solid},
                {"position", Array(p.position)}, {"rotation", Rotation(p.rotation)}, {"scale", Array(p.scale)},
                {"components", components}};
}

// Holds references to the source and the template map, so both must outlive it. Objects pile up in
// the order the methods are called.
struct Writer {
    const LevelSource& source;
    const std::map<std::string, std::string>& unitTemplates;
    Json objects = Json::array();
    // Counts through all groups, so names do not repeat: if the first brush makes five pieces, the
    // next one starts at "Brush 6".
    int pieces = 0;

    // Walks nested groups; a brush's own material or section wins over the one handed down, and a
    // group writes no object itself.
    void Brushes(const std::vector<SourceBrush>& list, const std::string& material, const std::string& section) {
        for (const SourceBrush& b : list) {
            const std::string& m = b.material.empty() ? material : b.material;
            const std::string& s = b.section.empty() ? section : b.section;
            if (!b.brushes.empty()) {
                Brushes(b.brushes, m, s);
                continue;
            }
            std::string error;
            for (const Piece& p : BrushPieces(b, m, error)) {
                // Shade is applied per piece, so pieces of one material can differ in tone. Trim
                // gets no collider even on a solid brush, so it does not change what things bump
                // into.
                objects.push_back(PieceObject(p, Marked(fmt::format("Brush {}", ++pieces), s),
                                              Shaded(source.materials.at(p.material), p.shade), b.solid && !p.trim));
            }
        }
    }

    void Lights() {
        // Zero intensity means indoors: no sun object is written at all.
        if (source.look.sun.intensity > 0) {
            const SourceSun& sun = source.look.sun;
            objects.push_back(Json{{"name", "Sun"},
                                   {"rotation", Array(sun.rotation)},
                                   {"components", Json::array({Json{{"type", "Light"},
                                                                    {"lightType", "Directional"},
                                                                    {"color", Array(sun.color)},
                                                                    {"intensity", sun.intensity}}})}});
        }
        int n = 0;
        for (const SourceLight& l : source.lights) {
            objects.push_back(Json{{"name", Marked(fmt::format("Light {}", ++n), l.section)},
                                   {"position", Array(l.at)},
                                   {"components", Json::array({Json{{"type", "Light"},
                                                                    {"lightType", "Point"},
                                                                    {"color", Array(l.color)},
                                                                    {"intensity", l.intensity},
                                                                    {"range", l.range}}})}});
        }
    }

    // Takes fog and sky from the same helpers as the scene's settings, so the two cannot drift
    // apart.
    void Look() {
        const SourceLook& look = source.look;
        objects.push_back(Json{{"name", "Level Look"},
                               {"components", Json::array({Json{{"type", "LevelLook"},
                                                                {"ambientTint", Array(look.ambient)},
                                                                {"fog", Fog()},
                                                                {"sky", Sky()}}})}});
    }

    Json Fog() const {
        const SourceFog& f = source.look.fog;
        return Json{{"mode", "Linear"}, {"color", Array(f.color)}, {"start", f.start}, {"end", f.end}};
    }
    Json Sky() const {
        const SourceSky& s = source.look.sky;
        return Json{{"top", Array(s.top)}, {"horizon", Array(s.horizon)}, {"bottom", Array(s.bottom)}};
    }

    // A thin slab lying on the volume's floor: what the player sees of it.
    Json Surface(const SourceUnit& u, Color fallback, Color glow) const {
        SourceMaterial m{fallback, glow, false};
        // A material found by name replaces the whole fallback, its glow and unlit flag included;
        // a name not found leaves the kind's usual colours.
        if (auto it = source.materials.find(u.material); it != source.materials.end()) m = it->second;
        // Placed relative to the volume's middle. For a volume 3 high the floor is at -1.5 and the
        // slab's middle at -1.48; being 0.04 thick, it reaches from -1.5 to -1.46.
        return Json{{"name", "Surface"},
                    {"position", Json::array({0, -u.size.y * 0.5f + 0.02f, 0})},
                    {"scale", Json::array({u.size.x, 0.04f, u.size.z})},
                    {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "cube"}, {"material", Material(m)}}})}};
    }

    // The source gives the middle of the volume's floor, but a box is placed by its centre, so it
    // is raised by half its height: at y 0 and 3 high, the centre is at 1.5. The size goes on the
    // collider and not into a scale, so children keep their offsets and sizes in metres.
    Json Volume(const SourceUnit& u, Json behaviour) const {
        return Json{{"name", Marked(u.id, u.section)},
                    {"layer", "Ignore Raycast"},
                    {"position", Array(u.at + Vec3{0, u.size.y * 0.5f, 0})},
                    {"rotation", Json::array({0, u.facing, 0})},
                    {"components", Json::array({Json{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", Array(u.size)}},
                                                std::move(behaviour)})}};
    }

    void Volumes() {
        for (const SourceUnit& u : source.units) {
            if (u.kind == "Exit") {
                Json o = Volume(u, Json{{"type", "NextLevel_Trigger"}});
                o["children"] = Json::array({Surface(u, {0.27f, 0.65f, 0.35f, 1}, {0.1f, 0.45f, 0.15f, 1}), PadLight(u, {0.4f, 1, 0.5f, 1})});
                objects.push_back(o);
            } else if (u.kind == "End") {
                Json o = Volume(u, Json{{"type", "EndGame_Trigger"}});
                o["children"] = Json::array({Surface(u, {0.95f, 0.75f, 0.2f, 1}, {0.6f, 0.4f, 0.05f, 1}), PadLight(u, {1, 0.8f, 0.3f, 1})});
                objects.push_back(o);
            } else if (u.kind == "Hurt") {
                Json o = Volume(u, Json{{"type", "DamageTrigger"}, {"IsToxic", u.toxic}});
                o["children"] = Json::array({Surface(u, {0.48f, 0.82f, 0.23f, 1}, {0.25f, 0.55f, 0.05f, 1})});
                objects.push_back(o);
            } else if (u.kind == "Death") {
                Json o = Volume(u, Json{{"type", "Death_Trigger"}});
                o["children"] = Json::array({Surface(u, {1, 0.35f, 0.1f, 1}, {0.9f, 0.25f, 0.05f, 1})});
                objects.push_back(o);
            } else if (u.kind == "Culling") {
                // A volume that names a section to show is written as the enabling trigger, and
                // its `hide` is not used; `hide` counts when `show` is empty.
                objects.push_back(Volume(u, u.show.empty()
                                                ? Json{{"type", "DisableCustomCullingTrigger"}, {"DisableGroup", u.hide}}
                                                : Json{{"type", "EnableCustomCullingTrigger"},
                                                       {"EnabledGroup", u.show},
                                                       {"IsDisableOther", u.hideOthers}}));
            } else if (u.kind == "Spawner") {
                Json variation = Json::array();
                // The source lists monsters by kind name, but the scene needs the template each
                // one stands for; at() throws on a kind missing from the map.
                for (const std::string& m : u.monsters) variation.push_back(unitTemplates.at(m));
                // A spawner is a point and not a box: it gets no collider, and its `size` plays no
                // part.
                objects.push_back(Json{{"name", Marked(u.id, u.section)},
                                       {"position", Array(u.at)},
                                       {"rotation", Json::array({0, u.facing, 0})},
                                       {"components", Json::array({Json{{"type", "MonsterSpawnerFinal"}, {"MonsterVariation", variation}}})}});
            } else if (u.kind == "Station") {
                objects.push_back(Station(u));
            }
        }
    }

    // Hangs half a metre above the volume's top, measured from its middle: for one 3 high that is
    // 1.5 + 0.5 = 2, or 3.5 above the floor.
    static Json PadLight(const SourceUnit& u, Color c) {
        return Json{{"name", "Glow"},
                    {"position", Json::array({0, u.size.y * 0.5f + 0.5f, 0})},
                    {"components", Json::array({Json{{"type", "Light"}, {"lightType", "Point"}, {"color", Array(c)},
                                                     {"intensity", 1.2}, {"range", 5}}})}};
    }

    // The cabinet has fixed measures and ignores the unit's `size`. It is 2 high and raised by 1,
    // so it stands on the given point. The panels sit on its -z side: at -0.51 and 0.02 thick,
    // their backs touch the unit cube's face at -0.5.
    static Json Station(const SourceUnit& u) {
        auto panel = [](const char* name, Vec3 at, Vec3 scale, Color c, Color glow) {
            return Json{{"name", name},
                        {"position", Array(at)},
                        {"scale", Array(scale)},
                        {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "cube"},
                                                         {"material", Material({c, glow, false})}}})}};
        };
        return Json{{"name", Marked(u.id, u.section)},
                    {"layer", "Env"},
                    {"position", Array(u.at + Vec3{0, 1, 0})},
                    {"rotation", Json::array({0, u.facing, 0})},
                    {"scale", Json::array({1.2, 2, 0.6})},
                    {"components", Json::array({Json{{"type", "MeshRenderer"}, {"mesh", "cube"},
                                                     {"material", Material({{0.23f, 0.25f, 0.29f, 1}, {0, 0, 0, 1}, false})}},
                                                Json{{"type", "BoxCollider"}},
                                                Json{{"type", "DonarStation"}, {"CurrentType", u.ammo}},
                                                Json{{"type", "InfoAboutObject"}, {"InfoMessage", "#DonorStationInfo"}}})},
                    {"children", Json::array({panel("Screen", {0, 0.15f, -0.51f}, {0.7f, 0.35f, 0.02f}, {0.94f, 0.63f, 0.19f, 1}, {0.55f, 0.33f, 0.08f, 1}),
                                              panel("Heart", {0, -0.2f, -0.51f}, {0.25f, 0.12f, 0.02f}, {0.9f, 0.28f, 0.3f, 1}, {0.5f, 0.1f, 0.1f, 1})})}};
    }
};

}  // namespace

// Tells the level's own volumes from template units, for the map as well. A new kind needs its
// name here, a branch in Volumes to be written, and a colour in the map's UnitColour, or it shows
// there as magenta.
bool IsVolumeKind(const std::string& kind) {
    for (const char* k : {"Exit", "End", "Hurt", "Death", "Culling", "Spawner", "Station"}) {
        if (kind == k) return true;
    }
    return false;
}

// The slope is in degrees. Stairs left at their default steps of about 0.25 stay below the climb
// of 0.4; a lower climb could cut them out of the navigation mesh.
Json NavigationSettings() {
    return Json{{"agentRadius", 0.5}, {"agentHeight", 2}, {"agentClimb", 0.4}, {"agentSlope", 45}};
}

Json WriteScene(const LevelSource& source, const std::map<std::string, std::string>& unitTemplates) {
    Writer w{source, unitTemplates};
    w.Look();
    w.Lights();
    w.Brushes(source.brushes, "", "");
    w.Volumes();
    const SourceLook& look = source.look;
    // Read only when the scene runs on its own (--scene); in the game the LevelLook sets the look.
    const float grey = 0.09f;
    // Ambient is a tint here and is scaled down to a dim light: the default red of 0.09 becomes
    // 0.0081.
    Json settings{{"ambient", Json::array({look.ambient.r * grey, look.ambient.g * grey, look.ambient.b * grey})},
                  {"fog", w.Fog()},
                  {"sky", w.Sky()},
                  {"navigation", NavigationSettings()}};
    return Json{{"settings", settings}, {"objects", w.objects}};
}

}  // namespace levelbuild
