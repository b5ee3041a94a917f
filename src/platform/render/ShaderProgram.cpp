/*
 * Compiles GLSL text into shader objects, links two of them into a program and owns that program
 * until it is replaced, moved away or destroyed. Both build overloads end in the one that takes
 * source text; the other first fetches the text from ShaderSources. An id of 0 stands for "no
 * program" throughout, for a failed compile as well as for an empty object. GL calls act on the
 * current context, so one must be current even when the destructor of a built program runs.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/Gl.h"
#include "platform/render/ShaderSources.h"

#include <utility>

namespace ph {
namespace {

std::string shaderLog(GLuint shader) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The length GL reports counts the closing zero, so the buffer takes the whole log; with no
    // log it is a single zero byte.
    std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    return log;
}

GLuint compileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shaderLog(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

// The source is left with 0, so its destructor deletes nothing and the program has one owner.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        release();
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

void ShaderProgram::release() noexcept {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

bool ShaderProgram::compiles(unsigned stage, const std::string& source, std::string& error) {
    GLuint s = compileStage(stage, source, error);
    if (!s) return false;
    glDeleteShader(s);
    return true;
}

bool ShaderProgram::build(ShaderKind kind, std::string& error, int lights) {
    return build(ShaderSources::source(kind, ShaderStage::Vertex, gl::kDialect, lights),
                 ShaderSources::source(kind, ShaderStage::Fragment, gl::kDialect, lights), error);
}

bool ShaderProgram::build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    // The old program goes before anything is compiled, so a failed build leaves the object empty
    // and not with its earlier program.
    release();
    GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        // The vertex shader is not attached to anything yet, so it has to be deleted by hand on
        // this path.
        glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them once the program that
    // holds them is deleted, whether the link worked or not.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = "link: " + log;
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    return true;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace ph
