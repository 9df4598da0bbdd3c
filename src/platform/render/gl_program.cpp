/*
 * Compiles a vertex and a fragment stage from shared text pieces and links them into one program
 * object. A failed stage or link is logged, its GL objects are deleted and Build returns false.
 * Building and destroying both need the GL context to be current.
 */
#include "platform/render/gl_program.h"

#include "platform/log/log.h"

#include <string>

namespace engine {
namespace {

GLuint Compile(std::string_view name, GLenum stage, std::string_view version, std::string_view defines,
               std::string_view body) {
    const char* parts[] = {version.data(), defines.data(), body.data()};
    // Lengths are passed because a string_view need not end in a zero byte. The version piece
    // comes first, as GLSL requires.
    const GLint lengths[] = {static_cast<GLint>(version.size()), static_cast<GLint>(defines.size()),
                             static_cast<GLint>(body.size())};
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 3, parts, lengths);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(s, sizeof text, nullptr, text);
        log::Error("Shader {} ({}): {}", std::string(name), stage == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view version, std::string_view defines,
                      std::string_view vertex, std::string_view fragment) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, version, defines, vertex);
    // Skipped after a failed vertex stage, so only the first broken stage is logged.
    GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, version, defines, fragment) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(id_, sizeof text, nullptr, text);
        log::Error("Shader {}: link failed: {}", std::string(name), text);
        glDeleteProgram(id_);
        // Cleared so that the destructor does not delete the program a second time.
        id_ = 0;
        return false;
    }
    return true;
}

}  // namespace engine
