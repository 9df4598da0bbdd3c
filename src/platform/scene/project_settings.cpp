#include "platform/scene/project_settings.h"

#include "platform/log/log.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/resources.h"

#include <array>

namespace engine {
namespace fs = std::filesystem;

namespace {

struct Project {
    ProjectSettings settings;
    std::array<std::string, 32> layers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};

Project& P() {
    static Project p;
    return p;
}

}  // namespace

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

void ProjectSettings::Load() {
    ProjectSettings& s = P().settings;
    s = {};
    fs::path file = Resources::Root() / "project.json";
    std::error_code ec;
    if (!fs::exists(file, ec)) return;
    auto j = ReadContentJson(file);
    if (!j || !j->is_object()) return;
    LoadContext ctx(file.string(), nullptr);
    if (auto it = j->find("firstScene"); it != j->end()) FieldCodec<std::string>::Read(s.firstScene, *it, ctx);
    if (auto it = j->find("fixedTimestep"); it != j->end()) FieldCodec<float>::Read(s.fixedTimestep, *it, ctx);
    if (auto it = j->find("layers"); it != j->end() && it->is_object()) {
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            try {
                index = std::stoi(l.key());
            } catch (...) {
            }
            if (index < 0 || index > 31 || !l->is_string()) ctx.Fail("bad layer entry '" + l.key() + "'");
            else Layers::SetName(index, l->get<std::string>());
        }
    }
}

}  // namespace engine
