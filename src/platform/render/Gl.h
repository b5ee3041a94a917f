#pragma once
// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through epoxy, or OpenGL ES 3.0
// (WebGL 2) in the browser. Render files include this instead of a GL header of their own.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include "platform/render/ShaderSources.h"

namespace ph::gl {

#ifdef __EMSCRIPTEN__
/// The shader dialect the context compiles.
inline constexpr GlslDialect kDialect = GlslDialect::Es300;
/// The context version asked for (major, minor).
inline constexpr int kMajorVersion = 3, kMinorVersion = 0;
/// True when the context asked for needs an OpenGL ES profile.
inline constexpr bool kEsProfile = true;
#else
/// The shader dialect the context compiles.
inline constexpr GlslDialect kDialect = GlslDialect::Desktop330;
/// The context version asked for (major, minor).
inline constexpr int kMajorVersion = 3, kMinorVersion = 3;
/// True when the context asked for needs an OpenGL ES profile.
inline constexpr bool kEsProfile = false;
#endif

/// The current context gives at least the version asked for.
[[nodiscard]] inline bool contextIsRecentEnough() {
#ifdef __EMSCRIPTEN__
    return true;  // a WebGL 2 context is ES 3.0 or it is none
#else
    return epoxy_gl_version() >= kMajorVersion * 10 + kMinorVersion;
#endif
}

/// Whether textures can be given storage for every level at once (`glTexStorage2D`): always in
/// OpenGL ES 3.0, from 4.2 or with the extension on the desktop.
[[nodiscard]] inline bool hasTextureStorage() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
#endif
}

/// Whether the GL counts the fragments that pass (an occlusion query for a whole frame); OpenGL
/// ES only answers whether any did, so the browser counts none.
#ifdef GL_SAMPLES_PASSED
inline constexpr bool kCountsFragments = true;
inline void beginCountingFragments(GLuint query) { glBeginQuery(GL_SAMPLES_PASSED, query); }
inline long long endCountingFragments(GLuint query) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 samples = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &samples);
    return static_cast<long long>(samples);
}
#else
inline constexpr bool kCountsFragments = false;
inline void beginCountingFragments(GLuint) {}
inline long long endCountingFragments(GLuint) { return -1; }
#endif

}  // namespace ph::gl
