/*
 * Builds a list of doors and a list of places from the loaded world, and answers geometric
 * questions about them. Read refills both lists, using Known to decide which objects count and
 * PlaceOf to make each entry. Blocker, HazardOn and WayOut then work on those stored boxes through
 * CrossesBox, without looking at the world's objects again except for a door's present state and
 * the player's keys. Their answers are therefore as fresh as the last Read.
 */
#include "bot/level_map.h"

#include "culling/culling_manager.h"
#include "monsters/damage_trigger.h"
#include "monsters/monster_chicken.h"
#include "monsters/monster_spawner_final.h"
#include "monsters/one_shot_damage.h"
#include "platform/scene/world.h"
#include "player/player.h"
#include "world/door_item.h"
#include "world/door_trigger.h"
#include "world/level_triggers.h"
#include "world/pickups.h"
#include "world/switch.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;
using engine::WorldShape;

namespace playtest {
namespace {

// A way may pass a little above or below a volume and still meet it: stairs, a ramp.
constexpr float kHeightSlack = 1.5f;

// Yellow is the fallback: a key that is neither of the two tested types counts as yellow.
KeyColour ColourOf(const KeyPickup& key) {
    if (dynamic_cast<const RedKey_Item*>(&key)) return KeyColour::Red;
    if (dynamic_cast<const BlueKey_Item*>(&key)) return KeyColour::Blue;
    return KeyColour::Yellow;
}

// The key a door's volume asks for: red before blue before yellow, as the door tests them.
KeyColour Needed(const DoorTrigger& t) {
    if (t.RedKeyNeed) return KeyColour::Red;
    if (t.BlueKeyNeed) return KeyColour::Blue;
    if (t.YellowKeyNeed) return KeyColour::Yellow;
    return KeyColour::None;
}

template <class... T>
bool IsOneOf(const Pickup& p) {
    // The fold over || is true as soon as one cast succeeds; a class derived from a listed type
    // matches too.
    return (dynamic_cast<const T*>(&p) || ...);
}

// What a pickup is for, from its looks (its kind).
void Classify(const Pickup& p, Place& place) {
    using G = Place::Gives;
    if (IsOneOf<MinHealth_Item, MaxHealth_Item, MegaHealth_Item, OneHealth>(p)) place.gives = G::Health;
    else if (IsOneOf<MinArmor_Item, MaxArmor_Item, OneArmor>(p)) place.gives = G::Armor;
    else if (IsOneOf<Immortal_Item>(p)) place.gives = G::Invulnerability;
    const struct {
        bool is;
        G gives;
        int weapon;
    } kinds[] = {
        {IsOneOf<Pistol_Ammo>(p), G::Ammo, 1},       {IsOneOf<Shotgun_Ammo>(p), G::Ammo, 2},
        {IsOneOf<Machinegun_Ammo>(p), G::Ammo, 3},   {IsOneOf<Riffle_Ammo>(p), G::Ammo, 4},
        {IsOneOf<Plasma_Ammo>(p), G::Ammo, 5},       {IsOneOf<Teleport_Ammo>(p), G::Ammo, 6},
        {IsOneOf<Shotgun_Item>(p), G::Weapon, 2},    {IsOneOf<Machinegun_Item>(p), G::Weapon, 3},
        {IsOneOf<Riffle_Item>(p), G::Weapon, 4},     {IsOneOf<Plasma_Item>(p), G::Weapon, 5},
        {IsOneOf<Teleport_Item>(p), G::Weapon, 6},
    };
    // A pickup that matches no row keeps what it had: the health, armor or invulnerability set
    // above, or the defaults of Nothing and weapon 0.
    for (const auto& k : kinds) {
        if (k.is) {
            place.gives = k.gives;
            place.weapon = k.weapon;
        }
    }
}

// The volume of the first trigger collider on the object, or a point box at it.
WorldShape VolumeOf(engine::GameObject& go) {
    for (engine::Collider* c : go.GetComponents<engine::Collider>()) {
        // The enabled flag is not asked here, so a switched-off trigger still gives its volume;
        // OpenWayOut is what tests the flag.
        if (c->isTrigger()) return c->ComputeWorldShape();
    }
    WorldShape s;
    s.center = go.transform().position();
    return s;
}

// What a player knows is there: what is awake, and what sleeps only because
// the section of the level it stands in is hidden (a player who looked round
// knows the exit beyond the next door, shown or not).
class Known {
public:
    // Gathers the objects of the culling groups that are not visible now. They are kept as bare
    // pointers, so a Known is good only while those objects live; Read makes a new one on each
    // call. With no culling manager the list stays empty and only awake objects count.
    explicit Known(const engine::World& world) {
        const CullingManager* culling = world.FindObjectOfType<CullingManager>();
        if (!culling) return;
        for (const CullingManager::CullingGroup& g : culling->CullingGroups) {
            if (g.isVisible) continue;
            for (const auto& o : g.CullingObjects) {
                if (const engine::GameObject* go = o.get()) hidden_.push_back(go);
            }
        }
    }

    // Walks from the object up through its parents. Each one must be active itself or be listed as
    // hidden: a key under a culled section root passes, but a key that was switched off itself and
    // is not in a hidden group fails, whatever its parents are.
    bool Has(const engine::GameObject& go) const {
        if (go.IsDestroying()) return false;
        for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
            const engine::GameObject& o = t->gameObject();
            if (!o.activeSelf() && std::find(hidden_.begin(), hidden_.end(), &o) == hidden_.end()) return false;
        }
        return true;
    }

    template <class T>
    std::vector<T*> OfType(const engine::World& world) const {
        std::vector<T*> out;
        // The search includes inactive objects, since those in hidden sections are asleep; Has
        // then drops the ones that sleep for another reason.
        for (T* t : world.FindObjectsOfType<T>(true)) {
            if (t->enabled() && Has(t->gameObject())) out.push_back(t);
        }
        return out;
    }

private:
    std::vector<const engine::GameObject*> hidden_;
};

// A way out is open while its volume's box is on: a sealed end's stays off
// until the unit that opens it is gone. An object with no trigger box (a
// boss that ends the game as it dies) is no place to walk into.
bool OpenWayOut(engine::GameObject& go) {
    for (engine::Collider* c : go.GetComponents<engine::Collider>()) {
        if (c->isTrigger()) return c->enabled();
    }
    return false;
}

Place PlaceOf(Place::Kind kind, engine::GameObject& go) {
    Place p;
    p.kind = kind;
    p.object = &go;
    p.name = go.name();
    p.position = go.transform().position();
    p.volume = VolumeOf(go);
    return p;
}

}  // namespace

const char* KeyName(KeyColour colour) {
    switch (colour) {
        case KeyColour::Red: return "red key";
        case KeyColour::Blue: return "blue key";
        case KeyColour::Yellow: return "yellow key";
        case KeyColour::None: break;
    }
    return "no key";
}

bool Holds(const Player& player, KeyColour colour) {
    switch (colour) {
        case KeyColour::Red: return player.RedKey();
        case KeyColour::Blue: return player.BlueKey();
        case KeyColour::Yellow: return player.YellowKey();
        case KeyColour::None: break;
    }
    // No key needed counts as held, so a door volume that asks for no colour is passable for
    // everyone.
    return true;
}

// A door that no longer exists is not shut, and one already on its way up counts as open.
bool DoorView::Shut() const {
    const Door_Item* d = door.get();
    return d && !d->IsOpenOrOpening();
}

// bySwitch has to be tested as well: a switch door keeps needs at None, for which Holds is true.
bool DoorView::Passable(const Player& player) const { return !Shut() || (!bySwitch && Holds(player, needs)); }

std::string Place::Label() const {
    switch (kind) {
        case Kind::Exit: return "exit";
        case Kind::End: return "end";
        case Kind::Key: return KeyName(key);
        case Kind::Switch: return "switch '" + name + "'";
        case Kind::Pickup: return "pickup '" + name + "'";
        case Kind::Hazard: return (deadly ? "death volume '" : "damage volume '") + name + "'";
        case Kind::Spot: return name;
        case Kind::Quarry: return "quarry '" + name + "'";
    }
    return name;
}

// Clearing the lists ends the life of every DoorView and Place pointer handed out by Blocker,
// HazardOn, doors() or places(), so keep copies across a call. The order of filling matters too:
// the planner tries ways out and quarries in list order, and HazardOn returns the first match.
void LevelMap::Read() {
    doors_.clear();
    places_.clear();
    engine::World& world = engine::World::Current();
    const Known known(world);
    for (Door_Item* d : known.OfType<Door_Item>(world)) {
        DoorView v;
        v.door = d;
        v.name = d->gameObject().name();
        // Searched with inactive children included, so a door whose volume is asleep in a hidden
        // section is not mistaken for a switch door.
        const DoorTrigger* t = d->gameObject().GetComponentInChildren<DoorTrigger>(true);
        v.bySwitch = !t;
        if (t) v.needs = Needed(*t);
        if (engine::GameObject* plane = d->DoorPlane.get()) {
            if (auto* box = plane->GetComponent<engine::BoxCollider>()) v.panel = box->ComputeWorldShape();
            // The box is measured where the panel is now, which for an open door is not the shut
            // position; only its height is put back, from the close point.
            if (const engine::GameObject* shut = d->ClosePoint.get()) v.panel.center.y = shut->transform().position().y;
        }
        doors_.push_back(v);
    }
    auto wayOut = [&](Place::Kind kind, engine::GameObject& go) {
        if (OpenWayOut(go)) places_.push_back(PlaceOf(kind, go));
    };
    for (auto* e : known.OfType<NextLevel_Trigger>(world)) wayOut(Place::Kind::Exit, e->gameObject());
    for (auto* e : known.OfType<EndGame_Trigger>(world)) wayOut(Place::Kind::End, e->gameObject());
    for (auto* e : known.OfType<EndGameOnDestroy>(world)) wayOut(Place::Kind::End, e->gameObject());
    // A boss is known from its bar, once it has shown itself.
    for (auto* m : world.FindObjectsOfType<MonsterChicken>()) {
        // Unlike the other searches this one bypasses Known, so a boss in a hidden section is not
        // brought in by it.
        if (m->IsBoss && m->isActive && m->IsLive()) places_.push_back(PlaceOf(Place::Kind::Quarry, m->gameObject()));
    }
    for (auto* s : known.OfType<MonsterSpawnerFinal>(world)) places_.push_back(PlaceOf(Place::Kind::Quarry, s->gameObject()));
    // Death volumes go in before the damage volumes, so where the two overlap HazardOn reports the
    // deadly one.
    for (auto* h : known.OfType<Death_Trigger>(world)) {
        places_.push_back(PlaceOf(Place::Kind::Hazard, h->gameObject()));
        places_.back().deadly = true;
    }
    for (auto* h : known.OfType<DamageTrigger>(world)) places_.push_back(PlaceOf(Place::Kind::Hazard, h->gameObject()));
    for (auto* h : known.OfType<OneShotDamage>(world)) places_.push_back(PlaceOf(Place::Kind::Hazard, h->gameObject()));
    for (auto* s : known.OfType<DigitalSwitch>(world)) {
        places_.push_back(PlaceOf(Place::Kind::Switch, s->gameObject()));
        places_.back().pressed = s->State == "Enable";
    }
    for (Pickup* p : known.OfType<Pickup>(world)) {
        // Keys are pickups as well, so they are picked out first; the continue keeps a key from
        // being listed a second time as a plain pickup.
        if (auto* key = dynamic_cast<KeyPickup*>(p)) {
            Place place = PlaceOf(Place::Kind::Key, key->gameObject());
            place.key = ColourOf(*key);
            places_.push_back(place);
            continue;
        }
        Place place = PlaceOf(Place::Kind::Pickup, p->gameObject());
        Classify(*p, place);
        places_.push_back(place);
    }
}

// Takes the path's segments in walking order and stops at the first with a closed door on it.
// Among several doors on one segment, the one whose panel centre is nearest the segment's start
// wins. A path with fewer than two corners has no segment and gives null.
const DoorView* LevelMap::Blocker(const engine::NavMeshPath& path, const Player& player) const {
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const DoorView* first = nullptr;
        float nearest = 1e9f;
        for (const DoorView& d : doors_) {
            if (d.Passable(player) || !CrossesBox(path.corners[i - 1], path.corners[i], d.panel, 0.1f)) continue;
            const float at = Vec3::Distance(path.corners[i - 1], d.panel.center);
            if (at < nearest) {
                nearest = at;
                first = &d;
            }
        }
        if (first) return first;
    }
    return nullptr;
}

// Gives the first hazard in list order, not the nearest along the step. With from equal to to it
// tests a single point, which is how WayOut asks whether the bot stands in one.
const Place* LevelMap::HazardOn(Vec3 from, Vec3 to, float margin) const {
    for (const Place& p : places_) {
        if (p.kind == Place::Kind::Hazard && CrossesBox(from, to, p.volume, margin)) return &p;
    }
    return nullptr;
}

std::optional<Vec3> LevelMap::WayOut(Vec3 at) const {
    const Place* in = HazardOn(at, at, 0);
    if (!in) return std::nullopt;
    // The nearest face of the box, in its own frame.
    const Vec3 local = in->volume.rotation.Inverse() * (at - in->volume.center);
    const Vec3 half = in->volume.halfExtents;
    // Compares the distance left to the side faces on x and z. With half sizes 4 and 2 and a local
    // point at x 3, z 0.5, the gaps are 1 and 1.5, so the way out is +x. The result is a unit
    // direction, turned back into world axes below, not a point to walk to.
    const Vec3 out = half.x - std::fabs(local.x) < half.z - std::fabs(local.z) ? Vec3{local.x < 0 ? -1.0f : 1.0f, 0, 0}
                                                                               : Vec3{0, 0, local.z < 0 ? -1.0f : 1.0f};
    return in->volume.rotation * out;
}

// The height test is done in world axes with the box's own half height, so it suits boxes turned
// about the vertical only. It takes the segment's whole height range: a box centred at 0 with half
// height 1 reaches from -2.5 to 2.5 with the slack.
bool CrossesBox(Vec3 a, Vec3 b, const WorldShape& box, float margin) {
    const float top = box.center.y + box.halfExtents.y + kHeightSlack;
    const float bottom = box.center.y - box.halfExtents.y - kHeightSlack;
    if (std::max(a.y, b.y) < bottom || std::min(a.y, b.y) > top) return false;
    // Into the box's frame, then a slab test on its two level axes.
    const engine::Quat toLocal = box.rotation.Inverse();
    const Vec3 p = toLocal * (a - box.center);
    const Vec3 q = toLocal * (b - box.center);
    const float half[2] = {box.halfExtents.x + margin, box.halfExtents.z + margin};
    const float from[2] = {p.x, p.z};
    const float d[2] = {q.x - p.x, q.z - p.z};
    // The part of the segment still inside, as fractions from a (0) to b (1). Starting at 0 and 1
    // keeps boxes behind a or beyond b from counting.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 2; ++axis) {
        // No movement along this axis, so dividing would fail: the point is between the two faces
        // throughout or never. A zero-length segment takes this branch on both axes and becomes a
        // point-in-box test.
        if (std::fabs(d[axis]) < 1e-6f) {
            if (std::fabs(from[axis]) > half[axis]) return false;
            continue;
        }
        float t0 = (-half[axis] - from[axis]) / d[axis];
        float t1 = (half[axis] - from[axis]) / d[axis];
        // Moving toward the negative side meets the far face first, so the two are put in order.
        // From x -3 to 3 with half size 1, the segment is inside from 1/3 to 2/3.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace playtest
