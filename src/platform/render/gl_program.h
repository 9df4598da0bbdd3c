#pragma once
// A linked GLSL program. Sources are written in GLSL ES 3.00; Build puts
// the context's "#version" line and the variant's defines in front.

#include <epoxy/gl.h>

#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's log, when a stage does not compile or link.
    bool Build(std::string_view name, std::string_view version, std::string_view defines, std::string_view vertex,
               std::string_view fragment);
    GLuint id() const { return id_; }
    // -1 for uniforms the program does not use; look up once and keep.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
