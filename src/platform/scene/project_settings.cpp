/*
 * Holds the project-wide settings and the 32 layer names, and fills them from project.json under
 * the resource root. Load first resets the settings, then reads each key that is present through
 * the field codecs, so a missing file or key leaves the default in place. Errors are reported
 * through a LoadContext and do not stop the remaining keys from being read. The Layers functions
 * work on the same shared Project, which Load updates by way of Layers::SetName.
 */
#include "platform/scene/project_settings.h"

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/resources.h"

#include <array>
#include <charconv>

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Project {
    ProjectSettings settings;
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

// Built on first use, so it is ready even when called from another file's static initialisation.
Project& P() {
    static Project p;
    return p;
}

}  // namespace

// Unnamed slots are skipped, so an empty name gives -1 rather than the first free slot. If two
// layers share a name, the lower number wins.
int Layers::NameToLayer(std::string_view name) {
    auto& l = P().layers;
    for (size_t i = 0; i < l.size(); ++i) {
        if (!l[i].empty() && l[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? P().layers[static_cast<size_t>(layer)] : std::string();
}

// Each known name sets the bit of its layer: with "Default" at 0 and "UI" at 5 the mask is 1 + 32
// = 33. Unknown names are logged and add nothing.
uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        if (l < 0) log::Error("Layers: unknown layer '{}'", std::string(n));
        else mask |= 1u << l;
    }
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) P().layers[static_cast<size_t>(layer)] = std::move(name);
}

const ProjectSettings& ProjectSettings::Get() { return P().settings; }

namespace {

// A layer entry's key: its number, 0 to 31, written whole.
int LayerIndex(const std::string& key) {
    // The end check rejects trailing text: "5" gives 5, while "5x", "32" and an empty key give -1.
    int index = -1;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    return error == std::errc() && end == key.data() + key.size() && index >= 0 && index < 32 ? index : -1;
}

// A bad entry is reported and skipped; the others still apply, and slots not mentioned keep their
// names.
void ReadLayers(const Json& layers, LoadContext& ctx) {
    if (!layers.is_object()) {
        ctx.Fail("expected an object of layer numbers and names");
        return;
    }
    for (auto l = layers.begin(); l != layers.end(); ++l) {
        int index = LayerIndex(l.key());
        if (index < 0 || !l->is_string()) ctx.Fail("bad layer entry '" + l.key() + "'");
        else Layers::SetName(index, l->get<std::string>());
    }
}

}  // namespace

void ProjectSettings::Load() {
    ProjectSettings& s = P().settings;
    s = {};
    fs::path file = Resources::Root() / "project.json";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    auto j = ReadJsonFile(file);
    if (!j) return;
    LoadContext ctx(file.string(), nullptr);
    if (!j->is_object()) {
        ctx.Fail("expected an object with \"firstScene\", \"fixedTimestep\" and \"layers\"");
        return;
    }
    if (auto it = j->find("firstScene"); it != j->end()) {
        auto scope = ctx.Enter("firstScene");
        FieldCodec<std::string>::Read(s.firstScene, *it, ctx);
    }
    if (auto it = j->find("fixedTimestep"); it != j->end()) {
        auto scope = ctx.Enter("fixedTimestep");
        FieldCodec<float>::Read(s.fixedTimestep, *it, ctx);
        // Each frame runs as many steps as fit in it: a zero step never ends the first frame.
        if (!(s.fixedTimestep >= kMinFixedTimestep && s.fixedTimestep <= kMaxFixedTimestep)) {
            ctx.Fail(fmt::format("a physics step of {} s is outside {} to {} s; using {} s", s.fixedTimestep,
                                 kMinFixedTimestep, kMaxFixedTimestep, ProjectSettings{}.fixedTimestep));
            // A fresh ProjectSettings supplies the fallback, so the value used is the one the
            // message reports.
            s.fixedTimestep = ProjectSettings{}.fixedTimestep;
        }
    }
    if (auto it = j->find("layers"); it != j->end()) {
        auto scope = ctx.Enter("layers");
        ReadLayers(*it, ctx);
    }
}

}  // namespace engine
