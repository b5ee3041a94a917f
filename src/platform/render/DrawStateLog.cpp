/*
 * Turns live GL state into DrawState records and keeps the distinct ones, up to a fixed number, in
 * a list stored as text with one JSON object a line. Drawing code asks recording() for a log,
 * which is null unless the current log has frames left and is not paused, then calls noteDraw() or
 * noteBlit() before its GL call. States noted and states loaded both go through add(), which drops
 * repeats and raises the flag that makes save() write. A program has to be named before its draws
 * are noted, because a draw with an unnamed program is left out.
 */
#include "platform/render/DrawStateLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/Json.h"
#include "platform/render/Gl.h"

namespace ph {
namespace {

// Not owned. The log's destructor clears it, so it does not outlive the log it points to.
DrawStateLog* gCurrent = nullptr;

int getInt(GLenum what) {
    GLint v = 0;
    glGetIntegerv(what, &v);
    return v;
}

// Texture units a program samples: the halving reads colour and depth, lines and copies none.
int unitsRead(const std::string& program) {
    if (program == "resolve") return 2;
    if (program == "line" || program == "blit") return 0;
    return 1;
}

// The kind of the texture bound to the active unit, filtered as its sampler (if any) says.
DrawState::Texture textureOnActiveUnit() {
    DrawState::Texture t;
#ifdef __EMSCRIPTEN__
    return t;  // WebGL reads no texture level back; the browser's GL has no variants of ours to make
#else
    const int texture = getInt(GL_TEXTURE_BINDING_2D);
    if (texture == 0) return t;
    // A power of two has a single bit set, so taking one away leaves no bit in common: 8 & 7 is 0,
    // while 6 & 5 is 4. Zero would pass that test too, hence v > 0.
    auto isPowerOfTwo = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    GLint format = 0, width = 0, height = 0, immutable = 0, levels = 1, maxLevel = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_FORMAT, &immutable);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    // Immutable storage reports its level count. Other textures are asked for the width of level
    // 1, where 0 means there is none; 2 then stands for "more than one", which is all the mipmaps
    // flag needs.
    if (immutable) {
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
    } else {
        GLint second = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &second);
        levels = second > 0 ? 2 : 1;
    }
    t.format = format;
    t.potWidth = isPowerOfTwo(width);
    t.potHeight = isPowerOfTwo(height);
    // Levels above the texture's maximum level are not sampled: with 2 levels and a maximum level
    // of 0, min(2, 1) is 1, so it counts as having no mipmaps.
    t.mipmaps = std::min(levels, maxLevel + 1) > 1;
    // A sampler object bound to the unit overrides the texture's own filters and wraps, so its
    // values are the ones the draw uses.
    const auto sampler = static_cast<GLuint>(getInt(GL_SAMPLER_BINDING));
    auto param = [&](GLenum name) {
        GLint v = 0;
        if (sampler) glGetSamplerParameteriv(sampler, name, &v);
        else glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
        return static_cast<int>(v);
    };
    t.minFilter = param(GL_TEXTURE_MIN_FILTER);
    t.magFilter = param(GL_TEXTURE_MAG_FILTER);
    t.wrapS = param(GL_TEXTURE_WRAP_S);
    t.wrapT = param(GL_TEXTURE_WRAP_T);
    return t;
#endif
}

}  // namespace

DrawStateLog::~DrawStateLog() {
    if (gCurrent == this) gCurrent = nullptr;
}

void DrawStateLog::setCurrent(DrawStateLog* log) noexcept { gCurrent = log; }
DrawStateLog* DrawStateLog::current() noexcept { return gCurrent; }
DrawStateLog* DrawStateLog::recording() noexcept { return gCurrent && gCurrent->isRecording() ? gCurrent : nullptr; }

void DrawStateLog::nameProgram(unsigned id, const std::string& name) { programs_[id] = name; }

void DrawStateLog::setSampleDraw(const std::string& name, SampleDraw draw) { sampleDraws_[name] = std::move(draw); }

void DrawStateLog::forgetSampleDraw(const std::string& name) { sampleDraws_.erase(name); }

// The pointer leads into the map: it stays good while other names are added, but not after
// forgetSampleDraw() of this name.
const DrawStateLog::SampleDraw* DrawStateLog::sampleDraw(const std::string& name) const {
    const auto it = sampleDraws_.find(name);
    return it == sampleDraws_.end() ? nullptr : &it->second;
}

void DrawStateLog::recordFrames(int frames) noexcept { framesLeft_ = std::max(framesLeft_, frames); }

// Counts down while paused as well, so a pause uses up recording frames.
void DrawStateLog::frameDone() noexcept {
    if (framesLeft_ > 0) --framesLeft_;
}

// `framebuffer` is the bind point to query and `binding` the object bound there. The window is
// answered first because the default framebuffer does not have GL_DEPTH_ATTACHMENT as an
// attachment name.
int DrawStateLog::targetOf(unsigned framebuffer, unsigned binding) {
    if (binding == 0) return 0;
    GLint depth = GL_NONE;
    glGetFramebufferAttachmentParameteriv(framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
    return depth == GL_NONE ? 1 : 2;
}

DrawState DrawStateLog::readState() const {
    DrawState s;
    const auto program = programs_.find(static_cast<unsigned>(getInt(GL_CURRENT_PROGRAM)));
    s.program = program == programs_.end() ? std::string() : program->second;
    s.target = targetOf(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(getInt(GL_DRAW_FRAMEBUFFER_BINDING)));
    s.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    s.blendSrcRgb = getInt(GL_BLEND_SRC_RGB);
    s.blendDstRgb = getInt(GL_BLEND_DST_RGB);
    s.blendSrcAlpha = getInt(GL_BLEND_SRC_ALPHA);
    s.blendDstAlpha = getInt(GL_BLEND_DST_ALPHA);
    s.blendEqRgb = getInt(GL_BLEND_EQUATION_RGB);
    s.blendEqAlpha = getInt(GL_BLEND_EQUATION_ALPHA);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    // Packed as DrawState keeps it: colour written without alpha gives 1 + 2 + 4 = 7.
    s.colorMask = (mask[0] ? 1 : 0) | (mask[1] ? 2 : 0) | (mask[2] ? 4 : 0) | (mask[3] ? 8 : 0);
    s.depthTest = glIsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    GLboolean depthMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    s.depthMask = depthMask == GL_TRUE;
    s.depthFunc = getInt(GL_DEPTH_FUNC);
    s.cull = glIsEnabled(GL_CULL_FACE) == GL_TRUE;
    s.cullFace = getInt(GL_CULL_FACE_MODE);
    s.frontFace = getInt(GL_FRONT_FACE);
    // Units the program does not read keep the default kind, so a texture left bound there does
    // not make a separate state.
    const int units = unitsRead(s.program);
    if (units > 0) {
        // Texture queries answer for the active unit, so the loop has to switch units; the draw
        // that follows must find the caller's unit active again.
        const int active = getInt(GL_ACTIVE_TEXTURE);
        for (int u = 0; u < units; ++u) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
            s.textures[static_cast<size_t>(u)] = textureOnActiveUnit();
        }
        glActiveTexture(static_cast<GLenum>(active));
    }
    return s;
}

void DrawStateLog::noteDraw() {
    DrawState s = readState();
    if (!s.program.empty()) add(s);  // a program nobody named cannot be drawn again
}

void DrawStateLog::noteBlit(unsigned mask, int filter, bool scaled) {
    // Blend, depth, cull and texture fields keep their defaults: they do not affect a copy, and
    // reading them would list the same copy several times.
    DrawState s;
    s.program = "blit";
    s.target = targetOf(GL_DRAW_FRAMEBUFFER, static_cast<unsigned>(getInt(GL_DRAW_FRAMEBUFFER_BINDING)));
    s.blitSource = targetOf(GL_READ_FRAMEBUFFER, static_cast<unsigned>(getInt(GL_READ_FRAMEBUFFER_BINDING)));
    s.blitMask = static_cast<int>(mask);
    s.blitFilter = filter;
    s.blitScaled = scaled;
    add(s);
}

bool DrawStateLog::add(const DrawState& state) {
    // False means either already listed or list full, so it does not prove that the state is
    // there.
    if (states_.size() >= kMostStates || std::find(states_.begin(), states_.end(), state) != states_.end()) return false;
    states_.push_back(state);
    unsaved_ = true;
    return true;
}

void DrawStateLog::load(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const Value v = Value::parse(line, nullptr, false);
        if (const std::optional<DrawState> s = DrawState::fromValue(v)) add(*s);
    }
    // The lines just read are already in the file, so the flag add() raised for them is dropped.
    unsaved_ = false;
}

bool DrawStateLog::save(const std::string& path) {
    if (!unsaved_) return true;
    std::error_code ec;
    // The error is not looked at here: without the folder the stream below fails to open, and the
    // flush reports it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // Written whole under another name, then renamed: a run cut short leaves the old list.
    const std::string part = path + ".part";
    {
        // The inner block closes the file before it is renamed. On a failure unsaved_ stays set,
        // so the next save() tries again.
        std::ofstream out(part, std::ios::trunc);
        for (const DrawState& s : states_) out << s.toValue().dump() << '\n';
        if (!out.flush()) return false;
    }
    std::filesystem::rename(part, path, ec);
    if (ec) return false;
    unsaved_ = false;
    return true;
}

}  // namespace ph
