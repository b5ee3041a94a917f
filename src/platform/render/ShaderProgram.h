#pragma once
#include <string>

namespace ph {

enum class ShaderKind;

/// A linked GLSL program. Needs a current OpenGL context; owns the GL program object.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;

    /// Compiles and links; false with the compiler's log in `error`.
    bool build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error);
    /// Builds one of the game's own programs (for `lights` lights where it has them) in this GL's dialect.
    bool build(ShaderKind kind, std::string& error, int lights = 0);
    /// Compiles one stage alone (tests of the dialects); false with the log in `error`.
    static bool compiles(unsigned stage, const std::string& source, std::string& error);

    void use() const;
    /// The location of a uniform, -1 when the program has none of that name (look up once).
    [[nodiscard]] int uniform(const char* name) const;
    [[nodiscard]] unsigned id() const noexcept { return program_; }

private:
    void release() noexcept;
    unsigned program_ = 0;
};

}  // namespace ph
