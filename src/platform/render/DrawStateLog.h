#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawState.h"

namespace ph {

/// The distinct draw states the renderer used (see DrawState), kept in a file of the game's cache
/// folder so that the next start can make their shader variants before a room needs them
/// (DrawStatePrimer). The renderer's draws note themselves while the log records: for some
/// frames after the start and after each scene load, when a room draws what it draws. Programs
/// are known by names their owners give them, with a way to draw a little with each.
class DrawStateLog {
public:
    /// The most states kept: the game uses a few dozen; a file with more is cut.
    static constexpr size_t kMostStates = 256;
    /// Draws a triangle or so with the named program, its vertex input bound; state is the
    /// caller's. With `fresh`, with a copy of the program made for this draw alone.
    using SampleDraw = std::function<void(bool fresh)>;

    DrawStateLog() = default;
    DrawStateLog(const DrawStateLog&) = delete;
    DrawStateLog& operator=(const DrawStateLog&) = delete;
    ~DrawStateLog();

    /// The log the renderer's draws note themselves in (null: none).
    static void setCurrent(DrawStateLog* log) noexcept;
    [[nodiscard]] static DrawStateLog* current() noexcept;
    /// The current log when it is recording this frame, else null (the draws' cheap check).
    [[nodiscard]] static DrawStateLog* recording() noexcept;

    /// Names a GL program (its draws are noted under the name).
    void nameProgram(unsigned id, const std::string& name);
    /// How to draw a little with the program of `name` (building it if need be); replaced when given again.
    void setSampleDraw(const std::string& name, SampleDraw draw);
    void forgetSampleDraw(const std::string& name);
    [[nodiscard]] const SampleDraw* sampleDraw(const std::string& name) const;

    /// Records the draws of the next `frames` frames (more if already recording longer).
    void recordFrames(int frames) noexcept;
    /// A frame ends: one frame fewer to record.
    void frameDone() noexcept;
    [[nodiscard]] bool isRecording() const noexcept { return framesLeft_ > 0 && !paused_; }
    /// Stops noting draws until resumed (the primer's own draws are not the game's).
    void pause(bool on) noexcept { paused_ = on; }

    /// Notes the state of a draw about to be made with the current program (read from GL).
    void noteDraw();
    /// Notes a framebuffer copy about to be made from the bound read to the bound draw framebuffer.
    void noteBlit(unsigned mask, int filter, bool scaled);
    /// Adds a state unless it is there; true when it is new.
    bool add(const DrawState& state);
    [[nodiscard]] const std::vector<DrawState>& states() const noexcept { return states_; }
    /// The state of the GL now, for a draw with the current program (also for tests).
    [[nodiscard]] DrawState readState() const;

    /// Reads the list kept in `path` (a missing file is an empty list; damaged lines are dropped).
    void load(const std::string& path);
    /// Writes the list to `path` when states were added since it was read or written; false
    /// when the file could not be written.
    bool save(const std::string& path);

private:
    [[nodiscard]] static int targetOf(unsigned framebuffer, unsigned binding);
    std::unordered_map<unsigned, std::string> programs_;
    std::unordered_map<std::string, SampleDraw> sampleDraws_;
    std::vector<DrawState> states_;
    int framesLeft_ = 0;
    bool paused_ = false;
    bool unsaved_ = false;
};

}  // namespace ph
