// The module data content file: JSON with the library's prototypes (faces,
// flags, meshes) and the module list with its neighbour sets.

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "procmap/module.h"
#include "procmap/orientations.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

namespace procmap {
namespace {

using engine::Json;

// Indexed by direction. These are the keys in the file for reading and writing alike, so the order
// must follow Orientations and a renamed entry no longer matches existing files.
constexpr std::array<const char*, 6> kFaceNames{"Left", "Down", "Back", "Right", "Up", "Forward"};

// A content problem; the message names where it is.
struct Invalid : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The exception ends up in ReadDocument, which adds the place. The message is built before the
// call even when the condition holds, so its expression must be valid in both cases.
void Require(bool condition, const std::string& message) {
    if (!condition) throw Invalid(message);
}

// --- reading ---------------------------------------------------------------

void ReadFace(const Json& json, int direction, FaceDetails& face) {
    // at() throws on a missing key and get() on a value that does not convert, so each face has to
    // carry all its fields.
    face.Walkable = json.at("Walkable").get<bool>();
    face.Connector = json.at("Connector").get<int>();
    face.ExcludedNeighbours = json.at("ExcludedNeighbours").get<std::vector<std::string>>();
    face.EnforceWalkableNeighbor = json.at("EnforceWalkableNeighbor").get<bool>();
    face.IsOcclusionPortal = json.at("IsOcclusionPortal").get<bool>();
    if (Orientations::IsHorizontal(direction)) {
        // The cast relies on `direction` and `face` belonging together: ReadPrototype takes both
        // from the same index, and Faces() must hold horizontal details at the sideways directions
        // and vertical ones at Down and Up.
        auto& side = static_cast<HorizontalFaceDetails&>(face);
        side.Symmetric = json.at("Symmetric").get<bool>();
        side.Flipped = json.at("Flipped").get<bool>();
    } else {
        auto& cap = static_cast<VerticalFaceDetails&>(face);
        cap.Invariant = json.at("Invariant").get<bool>();
        cap.Rotation = json.at("Rotation").get<int>();
        Require(cap.Rotation >= 0 && cap.Rotation < 4, "face rotation must be 0 to 3");
    }
}

Mesh ReadMesh(const Json& json) {
    Mesh mesh;
    const auto coordinates = json.at("Vertices").get<std::vector<float>>();
    // Checked before the loop, which reads i + 1 and i + 2 without a test: with 7 numbers the last
    // round would read past the end.
    Require(coordinates.size() % 3 == 0, "mesh vertices must come in threes");
    for (size_t i = 0; i < coordinates.size(); i += 3) {
        mesh.Vertices.push_back({coordinates[i], coordinates[i + 1], coordinates[i + 2]});
    }
    mesh.Triangles = json.at("Triangles").get<std::vector<int>>();
    Require(mesh.Triangles.size() % 3 == 0, "mesh triangles must come in threes");
    // Runs once the vertices are complete. A mesh without vertices can therefore only have an
    // empty triangle list.
    for (int index : mesh.Triangles) {
        Require(index >= 0 && static_cast<size_t>(index) < mesh.Vertices.size(), "mesh index out of range");
    }
    return mesh;
}

ModulePrototype ReadPrototype(const Json& json) {
    ModulePrototype prototype;
    prototype.Name = json.at("Name").get<std::string>();
    prototype.Probability = json.at("Probability").get<float>();
    Require(prototype.Probability >= 0, "probability must not be negative");
    prototype.Spawn = json.at("Spawn").get<bool>();
    prototype.IsInterior = json.at("IsInterior").get<bool>();
    const Json& faces = json.at("Faces");
    auto targets = prototype.Faces();
    // The targets point into the local prototype, so ReadFace fills it directly.
    for (int d = 0; d < 6; ++d) ReadFace(faces.at(kFaceNames[d]), d, *targets[d]);
    // The one optional key: without it the prototype has no mesh, and WritePrototype leaves the
    // key out again.
    if (json.contains("Mesh")) prototype.Mesh = ReadMesh(json.at("Mesh"));
    return prototype;
}

// Reads the prototypes first, because modules refer to them by name. `where` names the entry begun
// last, so that the catcher of an exception can report it.
ModuleData Read(const Json& root, std::string& where) {
    ModuleData data;
    std::map<std::string, const ModulePrototype*> byName;
    const Json& prototypes = root.at("Prototypes");
    Require(prototypes.is_array(), "Prototypes must be a list");
    // byName and the modules keep pointers to the elements. Reserving the full count stops
    // emplace_back from reallocating and leaving them dangling; moving the finished data hands
    // over the same buffer, so they stay valid.
    data.Prototypes.reserve(prototypes.size());
    for (const Json& json : prototypes) {
        where = "prototype " + std::to_string(data.Prototypes.size());
        const ModulePrototype& prototype = data.Prototypes.emplace_back(ReadPrototype(json));
        // `second` is false when the name is already in the map. Names must be unique because a
        // module finds its prototype by name alone.
        Require(byName.emplace(prototype.Name, &prototype).second, "duplicate name " + prototype.Name);
    }

    const Json& modules = root.at("Modules");
    Require(modules.is_array(), "Modules must be a list");
    // Keeps the count and every index within uint16_t: 65535 modules pass, 65536 do not.
    Require(modules.size() <= std::numeric_limits<uint16_t>::max(), "too many modules");
    const int count = static_cast<int>(modules.size());
    data.Modules.resize(modules.size());
    for (int i = 0; i < count; ++i) {
        where = "module " + std::to_string(i);
        const Json& json = modules[static_cast<size_t>(i)];
        Module& module = data.Modules[static_cast<size_t>(i)];
        module.Name = json.at("Name").get<std::string>();
        const auto prototype = byName.find(json.at("Prototype").get<std::string>());
        Require(prototype != byName.end(), "unknown prototype " + json.at("Prototype").get<std::string>());
        module.Prototype = prototype->second;
        module.Rotation = json.at("Rotation").get<int>();
        Require(module.Rotation >= 0 && module.Rotation < 4, "rotation must be 0 to 3");
        module.Index = json.at("Index").get<int>();
        // The position is the module's identity: neighbour lists store it, and ModuleSet's
        // iterator uses it to index ModuleData::Current. An entry moved without renumbering is
        // refused here before it can point neighbours at the wrong modules.
        Require(module.Index == i, "Index must equal the module's position in the list");
        // Taken as stored and not computed from Probability, so an edit to one in the file needs
        // the matching edit to the other.
        module.PLogP = json.at("PLogP").get<float>();
        const Json& neighbors = json.at("PossibleNeighbors");
        Require(neighbors.is_array() && neighbors.size() == 6, "PossibleNeighbors must hold six lists");
        for (int d = 0; d < 6; ++d) {
            module.PossibleNeighbors[d] = ModuleSet(count, false);
            for (int n : neighbors[static_cast<size_t>(d)].get<std::vector<int>>()) {
                // Compared with the whole count and not with i, as a neighbour may come later in
                // the list than the module being read.
                Require(n >= 0 && n < count, "neighbour index out of range");
                module.PossibleNeighbors[d].Add(n);
            }
        }
    }
    // The index lists are not in the file; they are derived once all the sets are filled.
    data.RebuildNeighborArrays();
    return data;
}

// --- writing ---------------------------------------------------------------

// The shortest decimal that reads back as the same float, so that 0.8 is
// written as 0.8 and not as the double nearest the float.
double Decimal(float value) {
    char text[32];
    // 32 characters hold any float in shortest form, which takes about 15, so the error code is
    // not looked at.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminator, hence the string. 0.8f widened directly would be
    // 0.80000001192...; going through the text "0.8" gives the double 0.8.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

// The counterpart of ReadFace, which requires each key written here, so a field has to be added to
// or removed from both.
Json WriteFace(const FaceDetails& face, int direction) {
    Json json;
    json["Walkable"] = face.Walkable;
    json["Connector"] = face.Connector;
    json["ExcludedNeighbours"] = face.ExcludedNeighbours;
    json["EnforceWalkableNeighbor"] = face.EnforceWalkableNeighbor;
    json["IsOcclusionPortal"] = face.IsOcclusionPortal;
    if (Orientations::IsHorizontal(direction)) {
        const auto& side = static_cast<const HorizontalFaceDetails&>(face);
        json["Symmetric"] = side.Symmetric;
        json["Flipped"] = side.Flipped;
    } else {
        const auto& cap = static_cast<const VerticalFaceDetails&>(face);
        json["Invariant"] = cap.Invariant;
        json["Rotation"] = cap.Rotation;
    }
    return json;
}

Json WritePrototype(const ModulePrototype& prototype) {
    Json json;
    json["Name"] = prototype.Name;
    json["Probability"] = Decimal(prototype.Probability);
    json["Spawn"] = prototype.Spawn;
    json["IsInterior"] = prototype.IsInterior;
    Json faces = Json::object();
    const auto all = prototype.Faces();
    for (int d = 0; d < 6; ++d) faces[kFaceNames[d]] = WriteFace(*all[d], d);
    json["Faces"] = std::move(faces);
    if (prototype.Mesh) {
        Json vertices = Json::array();
        // Flattened to x, y, z in turn, as ReadMesh expects: 5 vertices give 15 numbers.
        for (const Vec3& v : prototype.Mesh->Vertices) {
            vertices.push_back(Decimal(v.x));
            vertices.push_back(Decimal(v.y));
            vertices.push_back(Decimal(v.z));
        }
        json["Mesh"] = {{"Vertices", std::move(vertices)}, {"Triangles", prototype.Mesh->Triangles}};
    }
    return json;
}

Json WriteModule(const Module& module) {
    Json json;
    json["Name"] = module.Name;
    // The pointer is stored as a name, so it must not be null here, and the name must be unique
    // for reading to find the same prototype.
    json["Prototype"] = module.Prototype->Name;
    json["Rotation"] = module.Rotation;
    json["Index"] = module.Index;
    json["PLogP"] = Decimal(module.PLogP);
    Json neighbors = Json::array();
    for (const ModuleSet& set : module.PossibleNeighbors) {
        Json indices = Json::array();
        set.ForEachIndex([&](int index) { indices.push_back(index); });
        neighbors.push_back(std::move(indices));
    }
    json["PossibleNeighbors"] = std::move(neighbors);
    return json;
}

// Pretty printing that keeps the file readable in a diff: lists of numbers
// flow over lines of about 100 columns and small records stay on one line.
class Printer {
public:
    // `out` is not cleared, so a Printer serves for one document; Serialize makes a new one each
    // time.
    std::string Print(const Json& json) {
        Value(json, 0);
        out << '\n';
        return out.str();
    }

private:
    static constexpr size_t kWidth = 100;
    static constexpr size_t kRecordWidth = 180;

    // Empty lists and objects count as scalars, so they print as [] or {} and do not open a block
    // of lines.
    static bool Scalar(const Json& json) { return !json.is_structured() || json.empty(); }
    static bool ScalarList(const Json& json) {
        return json.is_array() && std::all_of(json.begin(), json.end(), Scalar);
    }

    static std::string FlatList(const Json& json) {
        if (!json.is_array()) return json.dump();
        std::string text = "[";
        // Joined by hand because a plain dump() puts no space after the commas: this gives [1, 2,
        // 3].
        for (size_t i = 0; i < json.size(); ++i) text += (i ? ", " : "") + json[i].dump();
        return text + "]";
    }

    // A record of scalars and short lists as one line, when it fits.
    static std::optional<std::string> OneLine(const Json& json, size_t indent) {
        if (!json.is_object()) return std::nullopt;
        std::string text = "{";
        for (auto it = json.begin(); it != json.end(); ++it) {
            // One deeper level rules out the whole record. A face fits, as its ExcludedNeighbours
            // is a list of strings; a prototype does not, because its Faces hold records.
            if (!Scalar(it.value()) && !ScalarList(it.value())) return std::nullopt;
            // The key goes through Json so that it comes out quoted and escaped.
            text += (it == json.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + FlatList(it.value());
        }
        text += "}";
        // Counts the indent and the record, but not a key that Value has already printed in front
        // of it.
        if (indent + text.size() > kRecordWidth) return std::nullopt;
        return text;
    }

    void Newline(size_t indent) { out << '\n' << std::string(indent, ' '); }

    // Tries the compact forms first and opens a block only when none fits, going two columns
    // deeper with each level. The forms differ in white space alone, so the choice does not affect
    // what is read back.
    void Value(const Json& json, size_t indent) {
        if (Scalar(json)) {
            out << json.dump();
        } else if (auto line = OneLine(json, indent)) {
            out << *line;
        } else if (ScalarList(json)) {
            Flow(json, indent);
        } else if (json.is_array()) {
            out << '[';
            bool first = true;
            for (const Json& item : json) {
                // The comma goes before every item except the first, so none trails after the
                // last, which JSON would not allow.
                out << (first ? "" : ",");
                first = false;
                Newline(indent + 2);
                Value(item, indent + 2);
            }
            Newline(indent);
            out << ']';
        } else {
            out << '{';
            bool first = true;
            for (auto it = json.begin(); it != json.end(); ++it) {
                out << (first ? "" : ",");
                first = false;
                Newline(indent + 2);
                out << Json(it.key()).dump() << ": ";
                Value(it.value(), indent + 2);
            }
            Newline(indent);
            out << '}';
        }
    }

    void Flow(const Json& json, size_t indent) {
        out << '[';
        // The column starts after the bracket and leaves out any key in front of it.
        size_t column = indent + 1;
        for (size_t i = 0; i < json.size(); ++i) {
            // The comma belongs to its item, so a wrapped line does not start with one and the
            // width test includes it.
            const std::string item = json[i].dump() + (i + 1 < json.size() ? "," : "");
            // The extra 1 is the space before the item: at column 95 an item of 4 characters ends
            // at 100 and stays, one of 5 wraps. The first item stays beside the bracket however
            // long it is.
            if (i > 0 && column + 1 + item.size() > kWidth) {
                Newline(indent + 1);
                column = indent + 1;
            } else if (i > 0) {
                out << ' ';
                ++column;
            }
            out << item;
            column += item.size();
        }
        out << ']';
    }

    std::ostringstream out;
};

}  // namespace

namespace {

// Shared by Parse and Load. An exception drops the half-filled data inside Read, so a caller gets
// a complete ModuleData or nothing.
std::optional<ModuleData> ReadDocument(const std::optional<Json>& json, std::string_view source) {
    if (!json) return std::nullopt;  // the JSON reader said why
    std::string where = "file";
    try {
        return Read(*json, where);
    } catch (const std::exception& e) {
        // Handles Invalid and the JSON library's own exceptions alike, giving messages such as
        // "module 3: rotation must be 0 to 3" after the source.
        engine::log::Error("ModuleData {}: {}: {}", source, where, e.what());
        return std::nullopt;
    }
}

}  // namespace

// `source` only labels the text in messages. Neither Parse nor Load makes the result current; that
// takes a call to MakeCurrent.
std::optional<ModuleData> ModuleData::Parse(std::string_view text, std::string_view source) {
    return ReadDocument(engine::ParseJson(text, source), source);
}

std::optional<ModuleData> ModuleData::Load(const std::string& path) {
    return ReadDocument(engine::ReadJsonFile(path), path);
}

std::string ModuleData::Serialize() const {
    Json root;
    root["Prototypes"] = Json::array();
    for (const ModulePrototype& prototype : Prototypes) root["Prototypes"].push_back(WritePrototype(prototype));
    root["Modules"] = Json::array();
    // Written in list order, because reading demands that Index equals the position.
    for (const Module& module : Modules) root["Modules"].push_back(WriteModule(module));
    return Printer().Print(root);
}

}  // namespace procmap
