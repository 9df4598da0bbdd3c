#pragma once
// A level as its designer writes it (assets/Levels/<Scene>.json): the look,
// named materials, brushes, lights, the player's start and the placed
// things, wired to each other by their ids. Read member by member with the
// engine's content codecs, so a wrong member or value is reported with the
// file and its place; the tool's checks then judge what the level means.

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/scene/type_registry.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levelbuild {

using engine::Color;
using engine::Vec3;

struct SourceMaterial {
    Color color{0.6f, 0.6f, 0.6f, 1};
    Color glow{0, 0, 0, 1};  // emission: lava, lamps, screens
    bool unlit = false;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("color", &T::color)("glow", &T::glow)("unlit", &T::unlit);
    }
};

struct SourceFog {
    Color color{0.2f, 0.2f, 0.2f, 1};
    float start = 10;
    float end = 60;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("color", &T::color)("start", &T::start)("end", &T::end);
    }
};

struct SourceSky {
    Color top{0.1f, 0.1f, 0.14f, 1};
    Color horizon{0.2f, 0.2f, 0.24f, 1};
    Color bottom{0.1f, 0.1f, 0.1f, 1};

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("top", &T::top)("horizon", &T::horizon)("bottom", &T::bottom);
    }
};

struct SourceSun {
    Vec3 rotation{50, -30, 0};  // Euler degrees, as scene objects write them
    Color color{1, 1, 1, 1};
    float intensity = 0;  // 0: no sun (indoors)

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("rotation", &T::rotation)("color", &T::color)("intensity", &T::intensity);
    }
};

struct SourceLook {
    Color ambient{0.09f, 0.09f, 0.1f, 1};
    SourceFog fog;
    SourceSky sky;
    SourceSun sun;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("ambient", &T::ambient)("fog", &T::fog)("sky", &T::sky)("sun", &T::sun);
    }
};

// A gap in a room's wall: on its "north" (+z), "south", "east" (+x) or
// "west" side, centred at `at` along that wall (x on north and south, z on
// east and west), from `sill` above the floor up `height` more.
struct SourceOpening {
    std::string side;
    float at = 0;
    float width = 2.4f;  // a door's width
    float height = 3;
    float sill = 0;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("side", &T::side)("at", &T::at)("width", &T::width)("height", &T::height)("sill", &T::sill);
    }
};

// A room's trim (baseboard, cornice, opening frames): on in a shade of the
// walls' material unless the room says `"trim": false`, or in a material
// it names (`"trim": "brass"`).
struct SourceTrim {
    bool on = true;
    std::string material;  // empty: a shade of the walls'
};

// One brush, or a group of brushes sharing a material and a section. A
// brush has exactly one shape: two opposite corners for a box, a wedge or a
// room (its inside: walls stand around it, the floor below and the ceiling
// above it when they have a material), the middles of the low and the high
// edge for a ramp or a flight of stairs.
struct SourceBrush {
    std::vector<Vec3> box, ramp, stairs, wedge, room;
    std::string floor, ceiling;          // room: their materials; empty: none
    std::vector<SourceOpening> openings;  // room
    SourceTrim trim;                      // room
    std::string rise;  // wedge: the side its slope climbs to ("north" is +z, "east" +x)
    float width = 3;   // ramp and stairs: across the slope
    int steps = 0;     // stairs; 0: steps of about 0.25
    std::string material;
    std::string section;  // culling section; empty: always drawn
    bool solid = true;    // false: drawn only (a lamp shade, a sign)
    std::vector<SourceBrush> brushes;  // a group: its material and section are its brushes' defaults

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("box", &T::box)("ramp", &T::ramp)("stairs", &T::stairs)("wedge", &T::wedge)("room", &T::room)("rise", &T::rise);
        f("floor", &T::floor)("ceiling", &T::ceiling)("openings", &T::openings)("trim", &T::trim);
        f("width", &T::width)("steps", &T::steps)("material", &T::material)("section", &T::section);
        f("solid", &T::solid)("brushes", &T::brushes);
    }
};

struct SourceLight {
    Vec3 at;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 12;
    std::string section;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("at", &T::at)("color", &T::color)("intensity", &T::intensity)("range", &T::range);
        f("section", &T::section);
    }
};

struct SourcePlayer {
    Vec3 at;
    float facing = 0;  // degrees about y; 0 looks north (+z)
    std::map<std::string, int> weapons;  // a fresh start's ammunition by weapon ("Shotgun": 20)

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("at", &T::at)("facing", &T::facing)("weapons", &T::weapons);
    }
};

// A placed thing: a level unit by the kind name of its template, or one of
// the level's own volumes (the exit, damage, culling, a spawner, ...).
struct SourceUnit {
    std::string id;    // the name other units wire to; unique in the level
    std::string kind;  // a unit template's name or a volume kind
    Vec3 at;
    float facing = 0;
    Vec3 size{1, 1, 1};  // volumes
    int health = -1;  // -1: the template's
    std::string state;
    std::vector<std::string> onCreate, onDestroy;  // ids woken when this one is created / removed
    // Volume settings.
    std::string show, hide;          // Culling: the section shown or hidden
    bool hideOthers = false;         // Culling: show only `show`
    bool toxic = false;              // Hurt: 5 a second instead of 2
    std::vector<std::string> monsters;  // Spawner: unit kinds it picks from
    std::string ammo;                // Station: Shotgun, Riffle, Machinegun or Plasmagun
    std::string material;            // Hurt, Death, Exit: the surface drawn
    std::string section;             // volumes: the culling section it belongs to (asleep while hidden)

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("id", &T::id)("kind", &T::kind)("at", &T::at)("facing", &T::facing)("size", &T::size);
        f("health", &T::health)("state", &T::state)("onCreate", &T::onCreate)("onDestroy", &T::onDestroy);
        f("show", &T::show)("hide", &T::hide)("hideOthers", &T::hideOthers)("toxic", &T::toxic);
        f("monsters", &T::monsters)("ammo", &T::ammo)("material", &T::material)("section", &T::section);
    }
};

struct LevelSource {
    std::string title;
    std::string music;
    SourceLook look;
    std::map<std::string, SourceMaterial> materials;
    SourcePlayer player;
    std::vector<SourceBrush> brushes;
    std::vector<SourceLight> lights;
    std::vector<SourceUnit> units;

    template <class T>
    static void Reflect(engine::Fields<T>& f) {
        f("title", &T::title)("music", &T::music)("look", &T::look)("materials", &T::materials);
        f("player", &T::player)("brushes", &T::brushes)("lights", &T::lights)("units", &T::units);
    }
};

// Reads a source; nothing when it is not JSON or a member is wrong (each
// error logged with the file, as `shownName` names it, and the place).
std::optional<LevelSource> ReadLevelSource(const std::filesystem::path& file, const std::string& shownName);

}  // namespace levelbuild
