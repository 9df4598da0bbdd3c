/*
 * Reads a module library from JSON text, checks it and turns it into the module data used for map
 * generation. Parsing throws on the first fault at whatever depth it occurs, and
 * ReadLibraryDescription alone catches it, logs it with the prototype being read and returns
 * nothing. Connectors are either given for a whole prototype or marked to be guessed.
 * PrepareModuleData then does the guessing, which has to be finished before the modules are built.
 */
#include "moduledata/library_description.h"

#include "platform/log/log.h"
#include "procmap/abstract_map.h"
#include "procmap/module_library.h"
#include "procmap/orientations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace moduledata {
namespace {

using Json = nlohmann::ordered_json;
using procmap::FaceDetails;
using procmap::HorizontalFaceDetails;
using procmap::ModulePrototype;
using procmap::Orientations;
using procmap::VerticalFaceDetails;

// Thrown for content that is well-formed JSON but breaks a rule of the library. It derives from
// std::exception, as the JSON library's own errors do, so one handler serves both.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The position in this list is the direction number used throughout, so the order has to match
// that of ModulePrototype::Faces() and Orientations.
constexpr const char* kFaceNames[6] = {"Left", "Down", "Back", "Right", "Up", "Forward"};

// "<connector>" plus "s" (symmetric) or "F" (flipped) for a side face,
// "i" (invariant) or "b", "c", "d" (one to three quarter turns) for a top or bottom face.
void ParseConnector(const std::string& text, int direction, FaceDetails& face) {
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
    const std::string suffix = text.substr(digits);
    const bool side = Orientations::IsHorizontal(direction);
    const std::set<std::string> suffixes = side ? std::set<std::string>{"", "s", "F"}
                                                : std::set<std::string>{"", "i", "b", "c", "d"};
    // Six digits at most keep the number at 999999 or below, so std::stoi cannot overflow. The
    // suffix must match the kind of face: "3s" is refused on Up, and "3b" on Left.
    if (digits == 0 || digits > 6 || !suffixes.contains(suffix)) {
        throw Invalid(std::string(kFaceNames[direction]) + " face \"" + text + "\" is not a connector (" +
                      (side ? "like 3, 3s or 3F" : "like 3, 3i, 3b, 3c or 3d") + ")");
    }
    face.Connector = std::stoi(text.substr(0, digits));
    if (side) {
        // The cast is unchecked: the caller must pass the face that belongs to this direction, as
        // ReadFaces does by using one index for both.
        auto& h = static_cast<HorizontalFaceDetails&>(face);
        h.Symmetric = suffix == "s";
        h.Flipped = suffix == "F";
    } else {
        auto& v = static_cast<VerticalFaceDetails&>(face);
        v.Invariant = suffix == "i";
        // The letter's distance from 'a' is the number of quarter turns: "12c" gives connector 12
        // and rotation 2. No suffix also means rotation 0, but without the invariant flag.
        v.Rotation = suffix.empty() || suffix == "i" ? 0 : suffix[0] - 'a';
    }
}

// A face is its connector text, or a record of the connector and flags.
// Returns whether it gave a connector.
bool ReadFace(const Json& json, int direction, FaceDetails& face) {
    if (json.is_string()) {
        ParseConnector(json.get<std::string>(), direction, face);
        return true;
    }
    if (!json.is_object()) throw Invalid(std::string(kFaceNames[direction]) + " face must be a text or a record");
    // Flags missing from the record keep the value the face already has, so the defaults stay with
    // the face type.
    face.Walkable = json.value("Walkable", face.Walkable);
    face.EnforceWalkableNeighbor = json.value("EnforceWalkableNeighbor", face.EnforceWalkableNeighbor);
    face.IsOcclusionPortal = json.value("IsOcclusionPortal", face.IsOcclusionPortal);
    if (json.contains("ExcludedNeighbours")) {
        face.ExcludedNeighbours = json.at("ExcludedNeighbours").get<std::vector<std::string>>();
    }
    // A record may set flags alone; its connector is then left for guessing, and the false return
    // keeps it out of the count in ReadFaces.
    if (!json.contains("Connector")) return false;
    ParseConnector(json.at("Connector").get<std::string>(), direction, face);
    return true;
}

// Returns whether the faces gave their connectors.
bool ReadFaces(const Json& json, ModulePrototype& prototype) {
    auto faces = prototype.Faces();
    int given = 0;
    // Keys are checked up front because the loop below looks up known names only and would pass
    // over a misspelt face in silence.
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != "Sides" && std::find(std::begin(kFaceNames), std::end(kFaceNames), key) == std::end(kFaceNames)) {
            throw Invalid("unknown face " + key + " (faces are Left, Down, Back, Right, Up, Forward and Sides)");
        }
    }
    for (int d = 0; d < 6; ++d) {
        // "Sides" stands for each side face that has no entry of its own.
        const char* key = json.contains(kFaceNames[d]) ? kFaceNames[d]
                          : Orientations::IsHorizontal(d) && json.contains("Sides") ? "Sides"
                                                                                    : nullptr;
        // An entry of its own replaces "Sides" entirely; the two are not merged. With connectors
        // in Sides, Up and Down but a Left record holding only flags, the count is 3 + 2 = 5, and
        // the prototype is refused below.
        if (key) given += ReadFace(json[key], d, *faces[d]);
    }
    if (given != 0 && given != 6) {
        throw Invalid("give the connectors of all six faces, or of none to have them guessed from the mesh");
    }
    return given == 6;
}

// Boxes and an explicit mesh may be combined; both end up in the one mesh returned.
procmap::Mesh ReadMesh(const Json& json) {
    procmap::Mesh mesh;
    for (const Json& box : json.value("Boxes", Json::array())) {
        const auto v = box.get<std::vector<float>>();
        if (v.size() != 6) throw Invalid("a box is [minX, minY, minZ, maxX, maxY, maxZ]");
        mesh.AddBox({v[0], v[1], v[2]}, {v[3], v[4], v[5]});
    }
    if (json.contains("Mesh")) {
        const Json& m = json.at("Mesh");
        const auto coordinates = m.at("Vertices").get<std::vector<float>>();
        const auto triangles = m.at("Triangles").get<std::vector<int>>();
        if (coordinates.size() % 3 != 0 || triangles.size() % 3 != 0) {
            throw Invalid("mesh vertices and triangles come in threes");
        }
        // Indices in the file count from the file's own first vertex, so they are shifted past the
        // vertices the boxes already added. If those number 8, index 2 becomes 10.
        const int base = static_cast<int>(mesh.Vertices.size());
        for (size_t i = 0; i < coordinates.size(); i += 3) {
            mesh.Vertices.push_back({coordinates[i], coordinates[i + 1], coordinates[i + 2]});
        }
        for (int index : triangles) {
            // The range is tested before the shift and against the file's own vertices, so a
            // triangle cannot reach into the boxes.
            if (index < 0 || static_cast<size_t>(index) >= coordinates.size() / 3) {
                throw Invalid("mesh index out of range");
            }
            mesh.Triangles.push_back(base + index);
        }
    }
    return mesh;
}

ModulePrototype ReadPrototype(const Json& json, bool& connectorsGiven) {
    ModulePrototype prototype;
    prototype.Name = json.at("Name").get<std::string>();
    if (prototype.Name.empty()) throw Invalid("a prototype needs a name");
    prototype.Probability = json.value("Probability", 1.0f);
    // Written as a negated comparison so that NaN fails too; zero is allowed.
    if (!(prototype.Probability >= 0)) throw Invalid("probability must not be negative");
    prototype.Spawn = json.value("Spawn", true);
    prototype.IsInterior = json.value("IsInterior", false);
    // Without "Faces" the connectors count as not given, which marks the prototype for guessing.
    connectorsGiven = json.contains("Faces") && ReadFaces(json.at("Faces"), prototype);
    if (json.contains("Boxes") || json.contains("Mesh")) prototype.Mesh = ReadMesh(json);
    return prototype;
}

}  // namespace

std::optional<LibraryDescription> ReadLibraryDescription(std::string_view text, std::string_view source) {
    std::string where = "file";
    try {
        const Json root = Json::parse(text);
        LibraryDescription library;
        std::set<std::string> names;
        // Until its name is read, a prototype is reported by its position counted from 0; after
        // that, by name.
        for (const Json& json : root.at("Prototypes")) {
            where = "prototype " + std::to_string(library.Prototypes.size());
            bool connectorsGiven = false;
            library.Prototypes.push_back(ReadPrototype(json, connectorsGiven));
            // Guessed runs parallel to Prototypes, one entry for each, and PrepareModuleData
            // relies on the matching index.
            library.Guessed.push_back(!connectorsGiven);
            where = library.Prototypes.back().Name;
            if (!names.insert(where).second) throw Invalid("the name is used twice");
        }
        if (library.Prototypes.empty()) throw Invalid("the library has no prototypes");
        // Exclusions wait for a second pass because a prototype may name one that comes later in
        // the file, or itself.
        for (const ModulePrototype& prototype : library.Prototypes) {
            where = prototype.Name;
            for (const FaceDetails* face : prototype.Faces()) {
                for (const std::string& name : face->ExcludedNeighbours) {
                    if (!names.contains(name)) throw Invalid("excludes unknown prototype " + name);
                }
            }
        }
        return library;
    } catch (const std::exception& e) {
        engine::log::Error("Library {}: {}: {}", source, where, e.what());
        return std::nullopt;
    }
}

std::optional<LibraryDescription> LoadLibraryDescription(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        engine::log::Error("Library {}: cannot read the file", path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ReadLibraryDescription(text.str(), path);
}

// Takes the library by value since guessing changes the prototypes and building then consumes
// them; a caller that needs its library afterwards passes a copy.
std::optional<procmap::ModuleData> PrepareModuleData(LibraryDescription library) {
    for (size_t i = 0; i < library.Prototypes.size(); ++i) {
        // Guessing sees the whole list, including prototypes whose connectors were given and those
        // whose turn is still to come.
        if (library.Guessed[i]) library.Prototypes[i].GuessConnectors(library.Prototypes);
    }
    procmap::ModuleData data = procmap::BuildModuleData(std::move(library.Prototypes));
    try {
        // Called only as a test: the result is dropped, and a std::runtime_error means the module
        // set is unusable.
        procmap::AbstractMap::createInitialModuleHealth(data.Modules);
    } catch (const std::runtime_error&) {
        return std::nullopt;  // the modules are logged
    }
    return data;
}

}  // namespace moduledata
