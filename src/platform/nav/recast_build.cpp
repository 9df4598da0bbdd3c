/*
 * Turns triangles into a single-tile Detour mesh: they become voxel spans, which are filtered,
 * grouped into regions, outlined as contours and cut into polygons, then packed for Detour. Stages
 * read what earlier ones wrote, so their order is fixed. A failing stage sets `error` and returns
 * null, and `Owned` releases the Recast products on the way out.
 */
#include "platform/nav/recast_build.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

// Detour allocates the mesh with its own allocator, so a plain delete would not match.
void NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

namespace {

// Owners for Recast's intermediate products.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p;
    explicit Owned(T* x) : p(x) {}
    ~Owned() { Free(p); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    T& operator*() const { return *p; }
    T* operator->() const { return p; }
};

// Detour's query filters match polygons by flag bits, so a polygon left at 0 is never passed by
// the standard filter.
constexpr unsigned short kWalkableFlag = 1;

}  // namespace

NavMeshPtr BuildNavMesh(const TriangleMesh& geometry, const NavMeshBuildSettings& s, std::string& error) {
    if (geometry.empty()) {
        error = "no static geometry";
        return nullptr;
    }
    const float* verts = &geometry.vertices[0].x;
    const int nverts = static_cast<int>(geometry.vertices.size());
    const int* tris = reinterpret_cast<const int*>(geometry.indices.data());
    const int ntris = static_cast<int>(geometry.triangleCount());

    rcConfig cfg{};
    // Unset sizes follow the agent: radius 0.5 gives cells 0.25 wide and 0.125 high, and neither
    // derived size goes below 0.05.
    cfg.cs = s.cellSize > 0 ? s.cellSize : std::max(0.05f, s.agentRadius / 2);
    cfg.ch = s.cellHeight > 0 ? s.cellHeight : std::max(0.05f, cfg.cs / 2);
    cfg.walkableSlopeAngle = s.agentSlope;
    // Limits become whole cells, rounded against the agent: height and radius up, climb down. With
    // cells 0.125 high, a climb of 0.3 is 2.4 cells and becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the real area follows the cell size: 64 cells of 0.25 cover 4 square
    // units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "the level is too large to voxelise (" + std::to_string(cfg.width) + " × " +
                std::to_string(cfg.height) + " cells)";
        return nullptr;
    }
    // Starts as unwalkable because marking only touches triangles within the slope limit. Steep
    // ones are still rasterised and so act as obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid, cfg.walkableClimb)) {
        error = "rasterising the triangles failed";
        return nullptr;
    }
    // This filter can make low obstacles walkable again, so it runs before the other two, which
    // take away ledges and spans without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Owned<rcPolyMesh, rcFreePolyMesh> poly(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    // Stops at the first failing step. Erosion comes before the regions so that the mesh ends
    // about an agent radius from walls, and a path can treat the agent as a point.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
        !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
        error = "building the polygons failed";
        return nullptr;
    }
    if (poly->npolys == 0) {
        error = "nothing in the level is walkable for the agent's size";
        return nullptr;
    }
    for (int i = 0; i < poly->npolys; ++i) {
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // World units here, unlike the cell counts in `cfg`.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    std::memcpy(params.bmin, poly->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, poly->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "the mesh is too large for one tile (" + std::to_string(poly->nverts) + " vertices)";
        return nullptr;
    }
    NavMeshPtr mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands `data` to the mesh once init succeeds. Until then the block belongs
    // to this function, so the failure path frees it.
    if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "Detour refused the mesh";
        return nullptr;
    }
    return mesh;
}

}  // namespace engine
