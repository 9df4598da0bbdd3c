#include "tools/levelbuild/section_ways.h"

#include "culling/culling_manager.h"
#include "culling/culling_triggers.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>

namespace levelbuild {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kCell = 0.25f;  // the floor is sampled on this grid
// Neighbouring samples this close in height are one walk: the navigation's
// climb, and a little for the grid crossing a slope.
constexpr float kClimb = 0.45f;
constexpr float kBody = 1.8f;    // the player's capsule (Prefabs/Player/Player), floor to top
constexpr float kRadius = 0.4f;  // and its radius
constexpr float kStride = 0.15f;  // a running player's move in one physics step
// A volume has woken its section once the capsule has touched it for a
// step: from this far outside its box.
constexpr float kWakeReach = kRadius - kStride;
constexpr float kOffGrid = 0.0371f;
constexpr float kSameOpening = 1.5f;  // crossings this close are one opening

struct Sample {
    Vec3 at;
    int section;  // index into the section names; 0: none
};

Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

std::string SectionOf(const engine::GameObject& go) { return CullingManager::GroupOf(go.name()); }

// A Culling volume as the built level has it: what it shows or hides, the
// section it sleeps with, and its box.
struct Volume {
    std::string name;
    std::string show, hide;
    bool hideOthers = false;
    std::string section;
    engine::WorldShape box;

    bool Hides(const std::string& s) const { return hide == s || (hideOthers && !show.empty() && show != s); }

    // Whether a capsule standing on `floor` touches the box grown by `grow` aside.
    bool Touches(Vec3 floor, float grow) const {
        const Vec3 local = box.rotation.Inverse() * (floor - box.center);
        const Vec3 h = box.halfExtents;
        return std::abs(local.x) <= h.x + grow && std::abs(local.z) <= h.z + grow && floor.y < box.center.y + h.y &&
               floor.y + kBody > box.center.y - h.y;
    }
};

std::vector<Volume> CullingVolumes() {
    std::vector<Volume> out;
    for (engine::GameObject* go : engine::World::Current().Objects()) {
        const auto* box = go->GetComponent<engine::BoxCollider>();
        const auto* show = go->GetComponent<EnableCustomCullingTrigger>();
        const auto* hide = go->GetComponent<DisableCustomCullingTrigger>();
        if (!box || (!show && !hide)) continue;
        Volume v{go->name(), {}, {}, false, SectionOf(*go), box->ComputeWorldShape()};
        if (show) v.show = show->EnabledGroup, v.hideOthers = show->IsDisableOther;
        if (hide) v.hide = hide->DisableGroup;
        out.push_back(std::move(v));
    }
    return out;
}

// Every walkable floor of the level, sampled from above on a grid: the tops
// of static solids that the navigation mesh covers, with their sections.
class Floor {
public:
    Floor() : names_{""} {
        engine::TriangleMesh solids;
        for (engine::GameObject* go : engine::World::Current().Objects()) {
            if (!go->isStatic()) continue;
            for (engine::Collider* c : go->GetComponents<engine::Collider>()) {
                if (!c->isTrigger()) c->AppendTriangles(solids);
            }
        }
        constexpr float inf = std::numeric_limits<float>::infinity();
        lo_ = {inf, inf, inf};
        Vec3 hi{-inf, -inf, -inf};
        for (Vec3 v : solids.vertices) {
            lo_ = {std::min(lo_.x, v.x), std::min(lo_.y, v.y), std::min(lo_.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        if (solids.vertices.empty()) return;
        // Off the round numbers brushes are written in, so no ray runs down the face of a step.
        lo_ = lo_ + Vec3{kOffGrid, 0, kOffGrid};
        nx_ = static_cast<int>(std::ceil((hi.x - lo_.x) / kCell)) + 1;
        nz_ = static_cast<int>(std::ceil((hi.z - lo_.z) / kCell)) + 1;
        first_.reserve(static_cast<size_t>(nx_) * nz_ + 1);
        for (int j = 0; j < nz_; ++j) {
            for (int i = 0; i < nx_; ++i) {
                first_.push_back(static_cast<int>(samples_.size()));
                Column(Vec3{lo_.x + kCell * i, hi.y + 1, lo_.z + kCell * j}, hi.y - lo_.y + 2);
            }
        }
        first_.push_back(static_cast<int>(samples_.size()));
    }

    const std::vector<Sample>& samples() const { return samples_; }
    const std::string& name(int section) const { return names_[section]; }

    // Whether a player walks from one sample onto the other in a step: to a
    // neighbouring column, within a climb, or down off a ledge onto the
    // highest floor under it.
    bool Walks(int from, int to) const {
        const Sample &a = samples_[from], &b = samples_[to];
        if (std::abs(a.at.y - b.at.y) <= kClimb) return true;
        if (b.at.y > a.at.y) return false;
        for (int n = first_[ColumnOf(b)]; n < first_[ColumnOf(b) + 1]; ++n) {
            const float y = samples_[n].at.y;
            if (std::abs(y - a.at.y) <= kClimb || (y < a.at.y && y > b.at.y)) return false;
        }
        return true;
    }

    // Whether floor of another section lies within a climb of the sample, in
    // its column: with the sample's section asleep the player stands on that.
    bool HeldByOther(int s) const {
        const Sample& a = samples_[s];
        for (int n = first_[ColumnOf(a)]; n < first_[ColumnOf(a) + 1]; ++n) {
            if (samples_[n].section != a.section && std::abs(samples_[n].at.y - a.at.y) <= kClimb) return true;
        }
        return false;
    }

    // Every sample in the four neighbouring columns.
    template <class F>
    void ForNeighbours(int s, F&& f) const {
        const auto [i, j] = CellOf(samples_[s].at);
        for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int ni = i + di, nj = j + dj;
            if (ni < 0 || nj < 0 || ni >= nx_ || nj >= nz_) continue;
            const size_t col = static_cast<size_t>(nj) * nx_ + ni;
            for (int n = first_[col]; n < first_[col + 1]; ++n) f(n);
        }
    }

    // The floor a player standing at `at` stands on, if any is sampled there.
    std::optional<int> Under(Vec3 at) const {
        const auto [i, j] = CellOf(at);
        if (i < 0 || j < 0 || i >= nx_ || j >= nz_) return std::nullopt;
        const size_t col = static_cast<size_t>(j) * nx_ + i;
        std::optional<int> best;
        for (int n = first_[col]; n < first_[col + 1]; ++n) {
            if (samples_[n].at.y <= at.y + kClimb && (!best || samples_[n].at.y > samples_[*best].at.y)) best = n;
        }
        return best;
    }

private:
    void Column(Vec3 top, float depth) {
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(top, engine::Vec3::Down(), depth)) {
            const engine::GameObject* go = hit.gameObject();
            if (!go || !go->isStatic() || hit.normal.y < 0.7f) continue;
            engine::NavMeshHit on;
            if (!engine::NavMesh::SamplePosition(hit.point, on, 0.5f)) continue;
            if ((Flat(on.position) - Flat(hit.point)).Length() > kCell * 0.5f || std::abs(on.position.y - hit.point.y) > 0.5f) continue;
            samples_.push_back({hit.point, SectionIndex(SectionOf(*go))});
        }
    }

    std::pair<int, int> CellOf(Vec3 at) const {
        return {static_cast<int>(std::lround((at.x - lo_.x) / kCell)), static_cast<int>(std::lround((at.z - lo_.z) / kCell))};
    }
    size_t ColumnOf(const Sample& s) const {
        const auto [i, j] = CellOf(s.at);
        return static_cast<size_t>(j) * nx_ + i;
    }

    int SectionIndex(const std::string& name) {
        for (size_t i = 0; i < names_.size(); ++i) {
            if (names_[i] == name) return static_cast<int>(i);
        }
        names_.push_back(name);
        return static_cast<int>(names_.size()) - 1;
    }

    Vec3 lo_;
    int nx_ = 0, nz_ = 0;
    std::vector<Sample> samples_;
    std::vector<int> first_;  // per column, its first sample; one more at the end
    std::vector<std::string> names_;
};

// A step from floor outside a section onto the section's: the sample it
// starts from and the point between the two.
struct Crossing {
    int outside;
    Vec3 at;
};

struct Opening {
    int into, from;
    std::vector<Crossing> crossings;

    Vec3 Centre() const {
        Vec3 sum;
        for (const Crossing& c : crossings) sum = sum + c.at;
        return sum * (1.0f / static_cast<float>(crossings.size()));
    }
};

class SectionWays {
public:
    SectionWays(Vec3 start, Problems& problems) : problems_(problems), volumes_(CullingVolumes()) { Reach(start); }

    void Check() {
        if (start_ >= 0) {
            const std::string& under = floor_.name(floor_.samples()[start_].section);
            if (!under.empty() && under != "main") {
                problems_.At("player", "the start stands on section '" + under + "', which sleeps until a volume shows it: the player falls at once");
            }
        }
        CheckFloorsUnderHiders();
        for (const Opening& o : Openings()) {
            const std::string& into = floor_.name(o.into);
            const std::string from = o.from == 0 ? "the floor outside every section" : "section '" + floor_.name(o.from) + "'";
            const Vec3 c = o.Centre();
            const std::string place = fmt::format("section '{}'", into);
            const std::string way = fmt::format("the way in from {} at ({:g}, {:g}, {:g})", from, Round(c.x), Round(c.y), Round(c.z));
            if (const Volume* hider = HiderOf(o)) {
                problems_.At(place, way + " lies in '" + hider->name + "', which hides it: a player there can walk onto its floor while it sleeps");
            } else if (std::optional<std::string> asleep = SleepingWayTo(o)) {
                problems_.At(place, way + " is reached from " + *asleep +
                                        " past no Culling volume that shows it: a player can walk onto its floor while it sleeps and fall");
            }
        }
    }

private:
    static float Round(float v) { return std::round(v * 10) / 10; }

    // A volume that hides a section must not reach over its floor: a player
    // standing there would put its own floor to sleep.
    void CheckFloorsUnderHiders() {
        const std::vector<Sample>& samples = floor_.samples();
        for (const Volume& v : volumes_) {
            for (int s = 0; s < static_cast<int>(samples.size()); ++s) {
                const std::string& under = floor_.name(samples[s].section);
                if (!reached_[s] || under.empty() || !v.Hides(under) || !v.Touches(samples[s].at, kRadius) || floor_.HeldByOther(s)) continue;
                const Vec3 at = samples[s].at;
                problems_.At(fmt::format("section '{}'", under),
                             fmt::format("'{}' hides it over its own floor at ({:g}, {:g}, {:g}): a player standing there falls through",
                                         v.name, Round(at.x), Round(at.y), Round(at.z)));
                break;
            }
        }
    }

    // The floor a player walks to from the start, every door open.
    void Reach(Vec3 from) {
        reached_.assign(floor_.samples().size(), 0);
        std::optional<int> start = floor_.Under(from);
        if (!start) return;  // the world checks have said where the start stands
        start_ = *start;
        std::deque<int> open{start_};
        reached_[start_] = 1;
        while (!open.empty()) {
            const int s = open.front();
            open.pop_front();
            floor_.ForNeighbours(s, [&](int n) {
                if (reached_[n] || !floor_.Walks(s, n)) return;
                reached_[n] = 1;
                open.push_back(n);
            });
        }
    }

    // A section that starts shown and that nothing hides needs no way in.
    bool Sleeps(const std::string& section) const {
        if (section != "main") return true;
        return std::any_of(volumes_.begin(), volumes_.end(), [](const Volume& v) { return v.Hides("main"); });
    }

    std::vector<Opening> Openings() const {
        std::map<std::pair<int, int>, std::vector<Crossing>> byPair;
        const std::vector<Sample>& samples = floor_.samples();
        for (int s = 0; s < static_cast<int>(samples.size()); ++s) {
            if (!reached_[s]) continue;
            floor_.ForNeighbours(s, [&](int n) {
                const Sample &in = samples[n], &out = samples[s];
                if (!floor_.Walks(s, n) || in.section == out.section || in.section == 0 || !Sleeps(floor_.name(in.section))) return;
                if (floor_.HeldByOther(n)) return;
                byPair[{in.section, out.section}].push_back({s, (in.at + out.at) * 0.5f});
            });
        }
        std::vector<Opening> openings;
        for (auto& [pair, crossings] : byPair) {
            const size_t first = openings.size();
            for (const Crossing& c : crossings) {
                Opening* joined = nullptr;
                for (size_t i = first; i < openings.size() && !joined; ++i) {
                    for (const Crossing& d : openings[i].crossings) {
                        if (Vec3::Distance(c.at, d.at) <= kSameOpening) {
                            joined = &openings[i];
                            break;
                        }
                    }
                }
                if (!joined) joined = &openings.emplace_back(Opening{pair.first, pair.second, {}});
                joined->crossings.push_back(c);
            }
        }
        return openings;
    }

    const Volume* HiderOf(const Opening& o) const {
        const std::string& into = floor_.name(o.into);
        for (const Volume& v : volumes_) {
            if (!v.Hides(into)) continue;
            for (const Crossing& c : o.crossings) {
                if (v.Touches(c.at, kRadius)) return &v;
            }
        }
        return nullptr;
    }

    // Where a player can come onto the opening from with the section asleep,
    // walking over the floor outside it and passing no volume that shows it
    // (one that sleeps in the section itself does not count): from the start,
    // or from a volume that hides the section. Nothing when every such walk
    // passes a volume that shows it.
    std::optional<std::string> SleepingWayTo(const Opening& o) const {
        const std::string& into = floor_.name(o.into);
        std::vector<const Volume*> shows, hides;
        for (const Volume& v : volumes_) {
            if (v.show == into && v.section != into) shows.push_back(&v);
            if (v.Hides(into)) hides.push_back(&v);
        }
        auto touched = [&](const std::vector<const Volume*>& by, int s, float grow) -> const Volume* {
            for (const Volume* v : by) {
                if (v->Touches(floor_.samples()[s].at, grow)) return v;
            }
            return nullptr;
        };
        std::vector<char> seen(floor_.samples().size(), 0);
        std::deque<int> open;
        for (const Crossing& c : o.crossings) {
            if (!seen[c.outside] && !touched(shows, c.outside, kWakeReach)) open.push_back(c.outside);
            seen[c.outside] = 1;
        }
        while (!open.empty()) {
            const int s = open.front();
            open.pop_front();
            if (s == start_) return std::string("the start");
            if (const Volume* hider = touched(hides, s, kRadius)) return "'" + hider->name + "', which hides it,";
            floor_.ForNeighbours(s, [&](int n) {
                if (seen[n] || !reached_[n] || floor_.samples()[n].section == o.into || !floor_.Walks(n, s)) return;
                seen[n] = 1;
                if (!touched(shows, n, kWakeReach)) open.push_back(n);
            });
        }
        return std::nullopt;
    }

    Problems& problems_;
    std::vector<Volume> volumes_;
    Floor floor_;
    std::vector<char> reached_;  // by sample
    int start_ = -1;
};

}  // namespace

void CheckSectionWays(Vec3 start, Problems& problems) {
    // Doors stand open: a closed one keeps nobody off a floor for good.
    if (engine::NavigationSystem* nav = engine::NavigationSystem::Of(engine::World::Current())) nav->BuildFromScenes();
    SectionWays(start, problems).Check();
}

}  // namespace levelbuild
