#pragma once
// The GLSL ES 3.00 sources, without their "#version" line.
//
// mesh:   every mesh shader; variants by define: LIT (diffuse lighting),
//         ADDITIVE (fog fades the colour out instead of tinting it).
// sky:    the gradient behind "Skybox" cameras.
// post:   glitch and colour correction on the 3D image.
// copy:   the final image onto the window.
// ui:     screen-space quads; R8 textures are coverage.

namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kFullscreenVertex;  // one triangle over the target, v_uv 0..1
extern const char* const kSkyFragment;
extern const char* const kPostFragment;
extern const char* const kCopyFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace engine::shaders
