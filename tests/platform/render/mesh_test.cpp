// Built-in shapes, the OBJ loader and the mesh cache.

#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/obj_loader.h"
#include "platform/scene/resources.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Every face must be wound so that cross(b - a, c - a) leaves the surface
// on the side its normals point to: the renderer culls the other side and
// physics builds colliders from the same triangles.
void ExpectOutwardWinding(const Mesh& m) {
    const auto& v = m.vertices();
    const auto& idx = m.indices();
    int checked = 0;
    // Reads indices in groups of three, so their count has to be a multiple of 3. Dividing i by 3
    // gives the triangle's number for the message.
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
        // Where two corners fall together the triangle has no area, and its near-zero cross
        // product has no direction to compare.
        if (face.Length() < 1e-7f) continue;  // the poles of a sphere
        // The sum is left unnormalised because only the sign of the dot product matters. Using all
        // three normals suits curved shapes, where a single vertex normal differs from that of the
        // flat face.
        Vec3 normal = a.normal + b.normal + c.normal;
        EXPECT_GT(Vec3::Dot(face, normal), 0) << m.name() << " triangle " << i / 3;
        ++checked;
    }
    // Without this, a mesh with no triangles, or with nothing but skipped ones, would pass.
    EXPECT_GT(checked, 0) << m.name();
}

struct ShapeCase {
    const char* name;
    Vec3 size;
};

class BuiltinShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BuiltinShapes, HaveTheirSizeAndFaceOutwards) {
    Ref<Mesh> m = Mesh::Load(GetParam().name);
    ASSERT_TRUE(m);
    Vec3 size = m->bounds().max - m->bounds().min;
    // The expected sizes are full extents, not half ones: the capsule is 1 wide and 2 tall, the
    // quad is flat in z and the plane flat in y.
    EXPECT_LT(Vec3::Distance(size, GetParam().size), 1e-4f);
    EXPECT_LT(m->bounds().center().Length(), 1e-4f);
    for (const Vertex& v : m->vertices()) EXPECT_NEAR(v.normal.Length(), 1, 1e-4f);
    ExpectOutwardWinding(*m);
}

// The name is both the mesh to load and the suffix of the test's name, so it has to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinShapes,
                         ::testing::Values(ShapeCase{"cube", {1, 1, 1}}, ShapeCase{"sphere", {1, 1, 1}},
                                           ShapeCase{"capsule", {1, 2, 1}}, ShapeCase{"cylinder", {1, 2, 1}},
                                           ShapeCase{"quad", {1, 1, 0}}, ShapeCase{"plane", {10, 0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshTest, BuiltinNamesIgnoreCaseAndAreShared) {
    EXPECT_EQ(Mesh::Load("Cube").get(), Mesh::Load("cube").get());
    EXPECT_EQ(Mesh::Load("quad")->vertices()[0].normal, Vec3::Back());  // faces a camera looking down +z
}

TEST(MeshTest, BadIndicesLeaveTheMeshEmpty) {
    log::Capture cap;
    // Three vertices allow the indices 0 to 2, so the 3 is out of range. The mesh is still
    // constructed, but without indices, so nothing can read past its vertices.
    Mesh m("bad", {{}, {}, {}}, {0, 1, 3});
    EXPECT_TRUE(m.indices().empty());
    EXPECT_TRUE(cap.Contains("Mesh 'bad'"));
}

class ObjFiles : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(SHOOTER_TEST_DATA_DIR "/data"); }
};

TEST_F(ObjFiles, LoadsPolygonsSubmeshesAndMirrorsIntoTheEnginesSpace) {
    Ref<Mesh> m = Mesh::Load("Models/TwoParts");
    ASSERT_TRUE(m);
    ASSERT_EQ(m->subMeshes().size(), 2u);
    EXPECT_EQ(m->subMeshes()[0].indexCount, 6u);  // the quad, fanned
    EXPECT_EQ(m->subMeshes()[1].indexCount, 3u);
    // Four corners for the quad and three for the triangle make 7. The quad's two triangles use 6
    // indices but store the corners on their common diagonal once.
    EXPECT_EQ(m->vertices().size(), 7u);          // corners are shared within the quad only
    // x is mirrored; the file's normal +z stays +z and the faces still face it.
    EXPECT_NEAR(m->bounds().min.x, -1, 1e-6f);
    EXPECT_NEAR(m->bounds().max.x, 0, 1e-6f);
    EXPECT_NEAR(m->bounds().max.y, 2, 1e-6f);
    // Searches by position and normal, so the test does not depend on the order in which the
    // loader stores vertices.
    auto corner = std::find_if(m->vertices().begin(), m->vertices().end(), [](const Vertex& v) {
        return v.position == Vec3(-1, 1, 0) && v.normal == Vec3::Forward();
    });
    ASSERT_NE(corner, m->vertices().end());
    EXPECT_EQ(corner->uv, Vec2(1, 1));
    ExpectOutwardWinding(*m);
    // The extension may be left out and case is ignored; both spellings reach the same cached
    // mesh.
    EXPECT_EQ(Mesh::Load("models/twoparts.obj").get(), m.get());
}

TEST_F(ObjFiles, ABrokenOrMissingModelIsLoggedOnceAndAbsent) {
    log::Capture cap;
    EXPECT_FALSE(Mesh::Load("Models/Broken"));
    EXPECT_TRUE(cap.Contains("Broken.obj:4: position index 7 out of range (3 defined)"));
    EXPECT_FALSE(Mesh::Load("Models/Broken"));
    EXPECT_FALSE(Mesh::Load("Models/Nowhere"));
    // The failure is remembered: the second load of Broken adds no message, which leaves one error
    // for Broken and one for Nowhere.
    EXPECT_EQ(cap.Errors().size(), 2u);
}

struct ObjError {
    const char* text;
    const char* message;
};

class ObjErrors : public ::testing::TestWithParam<ObjError> {};

TEST_P(ObjErrors, NameTheLine) {
    log::Capture cap;
    // Parses text from memory; the second argument is the file name that messages show.
    EXPECT_EQ(LoadObj(GetParam().text, "t.obj", "t"), nullptr);
    // The first problem ends the load. The first case has no faces either, yet that must not be
    // logged as a second error.
    ASSERT_EQ(cap.Errors().size(), 1u);
    EXPECT_NE(cap.Errors()[0].find(GetParam().message), std::string::npos) << cap.Errors()[0];
}

// OBJ indices count from 1, so 0 is refused as malformed, not as out of range. The last case has
// no line number in its message, because missing faces show only once the whole text has been
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjErrors,
    ::testing::Values(ObjError{"v 0 0 0\nv 1 x 0\n", "t.obj:2: 'x' is not a number"},
                      ObjError{"v 0 0\n", "t.obj:1: expected 3 numbers after 'v'"},
                      ObjError{"v 0 0 0\nv 1 0 0\nf 1 2\n", "t.obj:3: a face needs at least three corners"},
                      ObjError{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n", "t.obj:4: uv index 4 out of range"},
                      ObjError{"v 0 0 0\nf 0 1 1\n", "t.obj:2: bad position index '0'"},
                      ObjError{"# nothing\nv 0 0 0\ncurv 0 1\n", "t.obj:3: unknown statement 'curv'"},
                      ObjError{"v 0 0 0\n", "t.obj: no faces"}));

}  // namespace
}  // namespace engine
