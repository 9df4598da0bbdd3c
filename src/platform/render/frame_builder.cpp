/*
 * Turns the scene into a RenderFrame with one CameraPass per camera, in the order given. For each
 * camera the renderers are culled into two scratch lists, sorted, and appended to the frame's
 * shared item array, opaque ones first; lights are chosen and appended after that. A pass holds
 * only start indices and counts into those arrays, so their order must not change once a pass has
 * been made. Drawing relies on the sorting to find runs it can instance.
 */
#include "platform/render/frame_builder.h"

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/post_effects.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool IsTransparent(ShaderKind s) { return s == ShaderKind::Transparent || s == ShaderKind::Additive; }

// Whether a sphere in view space (x right, y up, z forward) lies at least
// partly inside the view: between `nearZ` and `farZ`, and within the side
// planes of a frustum whose half extents are kx·z and ky·z.
bool SphereInView(Vec3 c, float r, float nearZ, float farZ, float kx, float ky) {
    if (c.z + r < nearZ || c.z - r > farZ) return false;
    // The side test is not divided by the length of the plane's normal, sqrt(1 + k²), so the
    // radius is multiplied by it instead. With kx = 1 and r = 1, rx is about 1.41: at z = 10 a
    // centre at x = 11 is kept (11 - 10 = 1) and one at x = 12 is dropped.
    const float rx = r * std::sqrt(1 + kx * kx), ry = r * std::sqrt(1 + ky * ky);
    return std::fabs(c.x) - kx * c.z <= rx && std::fabs(c.y) - ky * c.z <= ry;
}

}  // namespace

void PlacedRenderer::Refresh() {
    const MeshRenderer::Placement& p = renderer->Place();
    center = p.center;
    radius = p.radius;
    layer = renderer->gameObject().layer();
    // A mesh without indices counts as no mesh, so culling drops it at its first test.
    mesh = p.mesh && !p.mesh->indices().empty() ? p.mesh : nullptr;
}

void FrameBuilder::Build(RenderFrame& frame, std::span<Camera* const> cameras, std::span<PlacedRenderer> renderers,
                         std::span<Light* const> lights) {
    for (Camera* camera : cameras) {
        CameraPass pass;
        pass.camera = camera;
        pass.view = camera->worldToCameraMatrix();
        pass.projection = camera->projectionMatrix();
        pass.position = camera->transform().position();
        pass.clearFlags = camera->clearFlags;
        pass.backgroundColor = camera->backgroundColor;
        if (auto* fx = camera->GetComponent<PostEffects>(); fx && fx->AnyActive()) {
            if (fx->glitch.Active()) pass.glitch = fx->glitch;
            if (fx->colorCorrection.Active()) pass.colorCorrection = fx->colorCorrection;
        }

        CollectItems(*camera, pass.view, renderers);
        // Taken before the inserts, since the frame's array already holds the items of earlier
        // cameras.
        pass.firstItem = frame.items.size();
        pass.opaqueCount = opaque_.size();
        pass.transparentCount = transparent_.size();
        frame.items.insert(frame.items.end(), opaque_.begin(), opaque_.end());
        frame.items.insert(frame.items.end(), transparent_.begin(), transparent_.end());

        pass.firstLight = frame.lights.size();
        CollectLights(frame, pass.position, lights);
        pass.lightCount = frame.lights.size() - pass.firstLight;
        frame.passes.push_back(pass);
    }
}

void FrameBuilder::CollectItems(const Camera& camera, const Mat4& view, std::span<PlacedRenderer> renderers) {
    opaque_.clear();
    transparent_.clear();
    const float ky = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f);
    const float kx = ky * camera.aspect();
    auto inView = [&](const PlacedRenderer& e, Vec3& c) {
        if (!e.mesh || !(camera.cullingMask & (1u << e.layer))) return false;
        c = view.MultiplyPoint3x4(e.center);
        // A layer's distance can only shorten the view: an entry beyond the far plane has no
        // effect.
        const float farZ = std::min(camera.farClipPlane, camera.CullDistance(e.layer));
        return SphereInView(c, e.radius, camera.nearClipPlane, farZ, kx, ky);
    };
    for (PlacedRenderer& e : renderers) {
        Vec3 c;
        if (!inView(e, c)) continue;
        const MeshRenderer* r = e.renderer;
        // A mesh destroyed, or set as a field, reaches the renderer without
        // telling anyone; compared here, where it would be drawn.
        if (r->mesh_.get() != e.mesh) {
            // The new mesh may have another centre and radius, or be missing, so the view test is
            // repeated and c is computed again.
            e.Refresh();
            if (!inView(e, c)) continue;
        }
        const MeshRenderer::Placement& p = r->placement_;
        const auto& subMeshes = p.mesh->subMeshes();
        for (uint32_t s = 0; s < subMeshes.size(); ++s) {
            if (subMeshes[s].indexCount == 0) continue;
            const Material& m = r->MaterialForSubMesh(s);
            // The item points at the material and at the renderer's own matrix instead of copying
            // them, so both must stay in place until the frame is drawn. Submeshes of one renderer
            // share the depth of its centre.
            DrawItem item{p.mesh, &m, &p.model, s, c.z};
            (IsTransparent(m.shader) ? transparent_ : opaque_).push_back(item);
        }
    }
    // Grouped by shader first, so that the draw loop changes programs least often; the depth test
    // makes the order among opaque items harmless.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->shader != b.material->shader) return a.material->shader < b.material->shader;
        if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
        if (a.mesh->id() != b.mesh->id()) return a.mesh->id() < b.mesh->id();
        return a.subMesh < b.subMesh;
    });
    // Equal depths keep grouping, so stacked copies can still be instanced.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        // Farther first, so that nearer surfaces blend over what lies behind them: depth 10 is
        // drawn before depth 4.
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
        return a.mesh->id() < b.mesh->id();
    });
}

void FrameBuilder::CollectLights(RenderFrame& frame, Vec3 cameraPosition, std::span<Light* const> lights) {
    pointLights_.clear();
    size_t added = 0;
    for (Light* l : lights) {
        const Transform& t = l->transform();
        LightData d{l->type, t.position(), t.forward(), l->color * l->intensity, l->range};
        d.color.a = 1;
        // Directional lights take their places at once, in the order given; the others share what
        // is left of kMaxLights.
        if (l->type == LightType::Directional) {
            if (added < RenderFrame::kMaxLights) {
                frame.lights.push_back(d);
                ++added;
            }
        } else {
            // Nearest reach first: a big light far away can matter more than a small one close by.
            pointLights_.emplace_back(Vec3::Distance(d.position, cameraPosition) - d.range, d);
        }
    }
    // The key is distance minus range: a light of range 50 at distance 40 gets -10 and goes before
    // one of range 5 at distance 10, which gets 5.
    std::sort(pointLights_.begin(), pointLights_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [reach, d] : pointLights_) {
        if (added++ >= RenderFrame::kMaxLights) break;
        frame.lights.push_back(d);
    }
}

}  // namespace engine
