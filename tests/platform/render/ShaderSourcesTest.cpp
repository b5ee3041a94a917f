// Every shader compiles as desktop GLSL 3.30 and as GLSL ES 3.00 (for phones and the web). Mesa's
// desktop contexts accept "#version 300 es" shaders, so both dialects are checked in one context.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/render/ShaderProgram.h"
#include "platform/render/ShaderSources.h"
#include "support/TestGame.h"
#include "RenderTestScenes.h"

namespace {

// Checks the shader text the renderer generates, both by handing it to the GL compiler and by
// comparing strings. A source is chosen by kind, stage, dialect and number of lights, and the
// loops walk through those combinations for the kinds listed. The tests that compile make a drawn
// game first, because GL calls need a current context; the string comparison needs none.
TEST(ShaderSourcesTest, EveryProgramCompilesInBothDialects) {
    test::TestGame g(rendertest::drawn());  // for the GL context
    const ph::ShaderKind kinds[] = {ph::ShaderKind::Mesh, ph::ShaderKind::Sprite, ph::ShaderKind::Line, ph::ShaderKind::Resolve};
    for (ph::GlslDialect dialect : {ph::GlslDialect::Desktop330, ph::GlslDialect::Es300}) {
        for (ph::ShaderKind kind : kinds) {
            // Mesh programs come in one variant per number of lights.
            const int variants = kind == ph::ShaderKind::Mesh ? ph::ShaderSources::kMaxLights : 0;
            // The upper bound is included, so Mesh is tried from no lights up to kMaxLights, while
            // the other kinds have a bound of 0 and run once.
            for (int lights = 0; lights <= variants; ++lights) {
                const std::string vs = ph::ShaderSources::source(kind, ph::ShaderStage::Vertex, dialect, lights);
                const std::string fs = ph::ShaderSources::source(kind, ph::ShaderStage::Fragment, dialect, lights);
                std::string error;
                EXPECT_TRUE(ph::ShaderProgram::compiles(GL_VERTEX_SHADER, vs, error)) << error << "\n" << vs;
                EXPECT_TRUE(ph::ShaderProgram::compiles(GL_FRAGMENT_SHADER, fs, error)) << error << "\n" << fs;
                ph::ShaderProgram p;
                // Two stages that compile alone can still disagree about what passes between them,
                // so the pair is built into a program as well.
                EXPECT_TRUE(p.build(vs, fs, error)) << error;
            }
        }
    }
}

TEST(ShaderSourcesTest, TheDialectChangesOnlyTheHeader) {
    const std::string desktop = ph::ShaderSources::source(ph::ShaderKind::Mesh, ph::ShaderStage::Fragment, ph::GlslDialect::Desktop330, 2);
    const std::string es = ph::ShaderSources::source(ph::ShaderKind::Mesh, ph::ShaderStage::Fragment, ph::GlslDialect::Es300, 2);
    EXPECT_NE(es.find("#define LIGHTS 2\n"), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(desktop.rfind("#version 330 core\n", 0), 0u);
    EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
    // Each header is cut off by its own length, and what remains must be identical. The header
    // call takes no light count, so the LIGHTS line belongs to the part compared.
    EXPECT_EQ(desktop.substr(ph::ShaderSources::header(ph::GlslDialect::Desktop330).size()),
              es.substr(ph::ShaderSources::header(ph::GlslDialect::Es300).size()));
}

TEST(ShaderSourcesTest, ACompileErrorComesBackWithTheLog) {
    test::TestGame g(rendertest::drawn());
    std::string error;
    EXPECT_FALSE(ph::ShaderProgram::compiles(GL_FRAGMENT_SHADER, "#version 330 core\nvoid main() { nope; }\n", error));
    EXPECT_NE(error.find("fragment shader"), std::string::npos);
}

}  // namespace
