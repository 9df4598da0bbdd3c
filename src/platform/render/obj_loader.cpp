/*
 * Parses OBJ text into a Mesh, mirrored in x and with its winding reversed to suit the engine. Run
 * feeds the text line by line to Line, which collects positions, UVs and normals and hands faces
 * to Face. Face cuts a polygon into triangles, and VertexFor merges equal corners into shared
 * vertices. Faces refer to data defined above them, so the order of lines matters. Helpers report
 * trouble by setting error_, at which Run logs the file and line and returns null.
 */
#include "platform/render/obj_loader.h"

#include "platform/log/log.h"

#include <charconv>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Splits a line into whitespace-separated words.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Runs of blanks, and the carriage return of a Windows line ending, leave no empty words
        // behind.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

std::optional<float> ParseFloat(std::string_view s) {
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole word must be consumed, so "1.5x" is refused instead of being read as 1.5.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

struct Corner {
    // A uv or normal of -1 means the corner did not give one.
    int position = -1, uv = -1, normal = -1;
    bool operator==(const Corner&) const = default;
};

struct CornerHash {
    size_t operator()(const Corner& c) const {
        // Widening to 64 bits before multiplying keeps large indices from overflowing int.
        return std::hash<int64_t>()((int64_t{c.position} * 73856093) ^ (int64_t{c.uv} * 19349663) ^
                                    (int64_t{c.normal} * 83492791));
    }
};

class Parser {
public:
    // The file name is kept by reference and must outlive the parser. Run moves the collected data
    // out, so a parser serves for one run.
    Parser(const std::string& file, std::string name) : file_(file), name_(std::move(name)) {}

    std::unique_ptr<Mesh> Run(std::string_view text) {
        int lineNo = 0;
        size_t pos = 0;
        // With <= a last line without a newline is still read; after it, pos is one past the size
        // and the loop ends. Empty text passes as one blank line and then fails for having no
        // faces.
        while (pos <= text.size() && error_.empty()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            ++lineNo;
            Line(text.substr(pos, end - pos));
            if (!error_.empty()) {
                log::Error("{}:{}: {}", file_, lineNo, error_);
                return nullptr;
            }
            pos = end + 1;
        }
        // The last group has no usemtl after it to close it, so it is closed here.
        CloseSubMesh();
        if (indices_.empty()) {
            log::Error("{}: no faces", file_);
            return nullptr;
        }
        return std::make_unique<Mesh>(std::move(name_), std::move(vertices_), std::move(indices_),
                                      std::move(subMeshes_));
    }

private:
    void Line(std::string_view line) {
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) return;
        const std::string_view kind = w[0];
        if (kind == "v") {
            // Negating x mirrors the model into the engine's handedness. Normals below get the
            // same flip, or lighting would come from the wrong side.
            if (auto p = Floats(w, 3)) positions_.push_back({-p[0], p[1], p[2]});
        } else if (kind == "vt") {
            if (auto p = Floats(w, 2)) uvs_.push_back({p[0], p[1]});
        } else if (kind == "vn") {
            if (auto p = Floats(w, 3)) normals_.push_back(Vec3{-p[0], p[1], p[2]}.Normalized());
        } else if (kind == "f") {
            Face(w);
        } else if (kind == "usemtl") {
            // The material name is not kept. Submeshes follow the order of the groups in the text,
            // and a name used again later starts another submesh.
            CloseSubMesh();
        } else if (kind != "o" && kind != "g" && kind != "s" && kind != "mtllib" && kind != "l" && kind != "p") {
            error_ = "unknown statement '" + std::string(kind) + "'";
        }
    }

    // The first `n` numbers after the keyword (a fourth, w, is allowed and ignored).
    const float* Floats(const std::vector<std::string_view>& w, size_t n) {
        // The keyword counts as a word, so three numbers need 4 words and 5 are accepted; the
        // extra one is not even parsed.
        if (w.size() < n + 1 || w.size() > n + 2) {
            error_ = "expected " + std::to_string(n) + " numbers after '" + std::string(w[0]) + "'";
            return nullptr;
        }
        for (size_t i = 0; i < n; ++i) {
            auto v = ParseFloat(w[i + 1]);
            if (!v) {
                error_ = fmt::format("'{}' is not a number", w[i + 1]);
                return nullptr;
            }
            scratch_[i] = *v;
        }
        // The buffer is overwritten by the next call, so callers copy the numbers out at once.
        return scratch_;
    }

    // A 1-based index, or negative counting back from the last; -1 for absent.
    bool Index(std::string_view s, size_t count, const char* what, int& out) {
        // An absent part leaves out untouched, which keeps the -1 a Corner starts with.
        if (s.empty()) return true;
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v == 0) {
            error_ = "bad " + std::string(what) + " index '" + std::string(s) + "'";
            return false;
        }
        // With 8 entries defined so far, 1 becomes 0, -1 becomes 7, and -9 becomes -1, which is
        // out of range.
        long resolved = v > 0 ? v - 1 : static_cast<long>(count) + v;
        if (resolved < 0 || resolved >= static_cast<long>(count)) {
            error_ = std::string(what) + " index " + std::to_string(v) + " out of range (" + std::to_string(count) +
                     " defined)";
            return false;
        }
        out = static_cast<int>(resolved);
        return true;
    }

    void Face(const std::vector<std::string_view>& w) {
        if (w.size() < 4) {
            error_ = "a face needs at least three corners";
            return;
        }
        std::vector<Corner> corners;
        for (size_t i = 1; i < w.size(); ++i) {
            std::string_view c = w[i];
            size_t s1 = c.find('/');
            // For "7//3" the uv part is empty and the normal is 3; for "7/2" there is no second
            // slash, and the uv runs to the end of the word.
            size_t s2 = s1 == std::string_view::npos ? s1 : c.find('/', s1 + 1);
            Corner k;
            std::string_view p = c.substr(0, s1);
            std::string_view t = s1 == std::string_view::npos ? "" : c.substr(s1 + 1, s2 - s1 - 1);
            std::string_view n = s2 == std::string_view::npos ? "" : c.substr(s2 + 1);
            if (p.empty()) {
                error_ = "face corner '" + std::string(c) + "' has no position";
                return;
            }
            // Corners are checked before any triangle is emitted, so a bad face adds no vertices
            // or indices.
            if (!Index(p, positions_.size(), "position", k.position) || !Index(t, uvs_.size(), "uv", k.uv) ||
                !Index(n, normals_.size(), "normal", k.normal)) {
                return;
            }
            corners.push_back(k);
        }
        const Vec3 a = positions_[static_cast<size_t>(corners[0].position)];
        // Triangles fan out from the first corner. A quad 0 1 2 3 is cut into 0 1 2 and 0 2 3,
        // then stored reversed as 0 2 1 and 0 3 2.
        for (size_t i = 1; i + 1 < corners.size(); ++i) {
            const Vec3 b = positions_[static_cast<size_t>(corners[i].position)];
            const Vec3 c = positions_[static_cast<size_t>(corners[i + 1].position)];
            // The mirror keeps the model's look, so its anticlockwise faces
            // still look anticlockwise: reversed, they are clockwise.
            Vec3 faceNormal = Vec3::Cross(c - a, b - a).Normalized();
            // This order a, c, b matches the cross product above, so the computed normal points
            // out of the front face.
            for (const Corner* k : {&corners[0], &corners[i + 1], &corners[i]}) {
                indices_.push_back(VertexFor(*k, faceNormal));
            }
        }
    }

    uint32_t VertexFor(const Corner& c, Vec3 faceNormal) {
        // Corners without a normal take their face's, so they are not shared between faces.
        Corner key = c;
        // Made-up normals start at -2, clear of real indices and of -1: the first triangle uses
        // -2, the second -3. The division gives the same number for the three corners, since
        // indices_ grows by one between calls. A quad without normals thus gets 6 vertices, not 4.
        if (c.normal < 0) key.normal = -2 - static_cast<int>(indices_.size() / 3);
        // The size before the push is the index the new vertex will have; a corner seen before
        // keeps its first index.
        auto [it, added] = lookup_.try_emplace(key, static_cast<uint32_t>(vertices_.size()));
        if (added) {
            Vertex v;
            v.position = positions_[static_cast<size_t>(c.position)];
            v.normal = c.normal >= 0 ? normals_[static_cast<size_t>(c.normal)] : faceNormal;
            if (c.uv >= 0) v.uv = uvs_[static_cast<size_t>(c.uv)];
            vertices_.push_back(v);
        }
        return it->second;
    }

    void CloseSubMesh() {
        uint32_t end = static_cast<uint32_t>(indices_.size());
        // A usemtl before the first face, or two in a row, adds no empty submesh, so material
        // slots count just the groups that have faces.
        if (end > subMeshStart_) subMeshes_.push_back({subMeshStart_, end - subMeshStart_});
        subMeshStart_ = end;
    }

    const std::string& file_;
    std::string name_;
    // Empty while parsing goes well; a message here stops Run.
    std::string error_;
    float scratch_[3] = {};
    std::vector<Vec3> positions_, normals_;
    std::vector<Vec2> uvs_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    // Where the open submesh begins in indices_.
    uint32_t subMeshStart_ = 0;
    std::unordered_map<Corner, uint32_t, CornerHash> lookup_;
};

}  // namespace

std::unique_ptr<Mesh> LoadObj(std::string_view text, const std::string& file, std::string name) {
    return Parser(file, std::move(name)).Run(text);
}

}  // namespace engine
