/*
 * GLSL text for drawing meshes, filling the target with sky, processing or copying an image, and
 * drawing the UI. Mesh vertices go through world space to lighting and then fog, while the sky,
 * post and copy stages need only the v_uv that the full-screen vertex stage produces. Stages are
 * linked by the names of their in and out variables, so rename those on both sides. The attribute
 * locations must match the vertex arrays set up in GlResources and GlUiPass, and the uniform names
 * must match the lookups by string.
 */
#include "platform/render/gl_shaders.h"

namespace engine::shaders {

// Tiling and offset apply before the vertical flip, so they work in the mesh's own bottom-up
// coordinates: v = 1 becomes 0, the first stored row, which is the top of the image. Normals leave
// here unnormalised, and the fragment stage restores their length.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;  // instance: the model matrix by column
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;

uniform mat4 u_viewProjection;
uniform vec4 u_texTransform;  // tiling xy, offset zw

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;

void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    // The cofactor matrix is the inverse transpose up to scale: normals stay
    // right under uneven scale, without an inverse per vertex.
    mat3 m = mat3(model);
    v_normal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * a_normal;
    vec2 uv = a_uv * u_texTransform.xy + u_texTransform.zw;
    v_uv = vec2(uv.x, 1.0 - uv.y);  // images are stored top row first
    gl_Position = u_viewProjection * world;
}
)";

// Light multiplies the surface colour, emission is added unlit, and fog comes last so that it
// covers both. Point lights fade smoothly to nothing at their range: at distance 5 with range 10,
// x is 0.5 and the falloff is 0.75 squared, about 0.56. Linear fog from 10 to 30 leaves half the
// colour at distance 20, and an end not beyond the start leaves it unfogged. The additive variant
// fades towards black, because mixing in the fog colour would add that colour to the background
// again with each surface.
const char* const kMeshFragment = R"(
precision highp float;

const int kMaxLights = 8;

in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;

uniform sampler2D u_mainTex;
uniform vec4 u_color;
uniform vec3 u_emission;
uniform vec3 u_ambient;
uniform int u_lightCount;
uniform vec4 u_lightPosition[kMaxLights];  // xyz: position, or direction of travel; w: 0 directional, 1 point
uniform vec4 u_lightColor[kMaxLights];     // rgb: colour × intensity; w: range
uniform vec3 u_cameraPosition;
uniform vec4 u_fog;                        // x: 0 off, 1 linear, 2 exponential, 3 squared; y start; z end; w density
uniform vec3 u_fogColor;

out vec4 o_color;

float FogVisibility(float d) {
    if (u_fog.x < 0.5) return 1.0;
    if (u_fog.x < 1.5) return u_fog.z > u_fog.y ? clamp((u_fog.z - d) / (u_fog.z - u_fog.y), 0.0, 1.0) : 1.0;
    float x = u_fog.w * d;
    return clamp(u_fog.x < 2.5 ? exp(-x) : exp(-x * x), 0.0, 1.0);
}

void main() {
    vec4 albedo = texture(u_mainTex, v_uv) * u_color;
    vec3 rgb = albedo.rgb;
#ifdef LIT
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;  // double-sided materials light their back too
    vec3 light = u_ambient;
    for (int i = 0; i < u_lightCount; ++i) {
        vec4 p = u_lightPosition[i];
        vec4 c = u_lightColor[i];
        vec3 toLight;
        float falloff = 1.0;
        if (p.w < 0.5) {
            toLight = -p.xyz;
        } else {
            vec3 d = p.xyz - v_worldPos;
            float dist = length(d);
            toLight = d / max(dist, 1e-4);
            float x = clamp(dist / max(c.w, 1e-4), 0.0, 1.0);
            falloff = (1.0 - x * x) * (1.0 - x * x);
        }
        light += c.rgb * max(dot(n, toLight), 0.0) * falloff;
    }
    rgb *= light;
#endif
    rgb += u_emission;
    float visibility = FogVisibility(distance(v_worldPos, u_cameraPosition));
#ifdef ADDITIVE
    rgb *= visibility;
#else
    rgb = mix(u_fogColor, rgb, visibility);
#endif
    o_color = vec4(rgb, albedo.a);
}
)";

// Needs no vertex data: ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3). The parts
// outside the target are clipped, leaving v_uv at 0 to 1 across it, with no diagonal seam as two
// triangles would have. Depth is 1, the far plane.
const char* const kFullscreenVertex = R"(
out vec2 v_uv;

void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_uv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects each pixel onto the near and far planes and takes the direction between the two
// points, which also holds for parallel projections. Both gradients start from the horizon colour
// at dir.y = 0, so they meet without a step. The exponents below 1 make the colour leave the
// horizon quickly.
const char* const kSkyFragment = R"(
precision highp float;

in vec2 v_uv;

uniform mat4 u_inverseViewRotationProjection;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;

out vec4 o_color;

void main() {
    vec2 ndc = v_uv * 2.0 - 1.0;
    vec4 nearPoint = u_inverseViewRotationProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewRotationProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 c = dir.y > 0.0 ? mix(u_horizon, u_top, pow(dir.y, 0.6)) : mix(u_horizon, u_bottom, pow(-dir.y, 0.4));
    o_color = vec4(c, 1.0);
}
)";

// The block and row effects only move the sampling position, so they must run before the image is
// read; correction then works on the colour fetched. Time is cut into steps, 10 a second for
// blocks and 30 for rows and drift, so a pattern holds between steps. With jitter 0.5 the
// threshold is 0.4, and rows whose random value is at least that far from zero shift by up to
// 0.00825 of the width. fract wraps positions pushed past an edge to the opposite side.
const char* const kPostFragment = R"(
precision highp float;

in vec2 v_uv;

uniform sampler2D u_image;
uniform vec2 u_resolution;
uniform float u_time;
uniform vec4 u_glitch;      // x scan-line jitter, y colour drift, z block intensity
uniform vec4 u_correction;  // x saturation, y contrast, z brightness, w 1 when on
uniform vec3 u_tint;

out vec4 o_color;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
    vec2 uv = v_uv;
    float frame = floor(u_time * 30.0);

    // Blocks of the image jump to other places for a few frames.
    if (u_glitch.z > 0.0) {
        vec2 block = floor(uv * vec2(24.0, 14.0));
        float t = floor(u_time * 10.0);
        if (Hash(block + t) < u_glitch.z * 0.6) {
            uv += (vec2(Hash(block.yx + t + 0.3), Hash(block + t + 1.7)) - 0.5) * vec2(0.3, 0.08) * u_glitch.z;
        }
    }
    // Single rows slip sideways.
    if (u_glitch.x > 0.0) {
        float j = Hash(vec2(floor(uv.y * u_resolution.y), frame)) * 2.0 - 1.0;
        float threshold = clamp(1.0 - u_glitch.x * 1.2, 0.0, 1.0);
        uv.x += j * step(threshold, abs(j)) * (0.002 + pow(u_glitch.x, 3.0) * 0.05);
    }
    // The channels drift apart.
    float drift = u_glitch.y * 0.02 * sin(frame * 0.7 + uv.y * 9.0);
    vec3 c = vec3(texture(u_image, fract(uv + vec2(drift, 0.0))).r,
                  texture(u_image, fract(uv)).g,
                  texture(u_image, fract(uv - vec2(drift, 0.0))).b);

    if (u_correction.w > 0.5) {
        float grey = dot(c, vec3(0.299, 0.587, 0.114));
        c = mix(vec3(grey), c, u_correction.x);
        c = (c - 0.5) * u_correction.y + 0.5;
        c *= u_correction.z * u_tint;
    }
    o_color = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

const char* const kCopyFragment = R"(
precision mediump float;

in vec2 v_uv;

uniform sampler2D u_image;

out vec4 o_color;

void main() { o_color = texture(u_image, v_uv); }
)";

// Maps pixels to clip space and turns y over: on an 800 by 600 screen, (0, 0) becomes (-1, 1) and
// (400, 300) becomes (0, 0).
const char* const kUiVertex = R"(
layout(location = 0) in vec2 a_position;  // pixels, top-left origin
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;

uniform vec2 u_screen;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
}
)";

// Coverage textures carry only a red channel, so it scales the alpha and the colour comes from the
// vertex alone. Other textures are multiplied by the vertex colour, alpha included.
const char* const kUiFragment = R"(
precision mediump float;

in vec2 v_uv;
in vec4 v_color;

uniform sampler2D u_texture;
uniform int u_coverage;  // 1: the texture is glyph coverage (R8)

out vec4 o_color;

void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = u_coverage == 1 ? vec4(v_color.rgb, v_color.a * t.r) : v_color * t;
}
)";

}  // namespace engine::shaders
