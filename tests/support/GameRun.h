#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Image.h"

namespace test {

/// What a run of the game binary gave back: its exit code (-1 when it did not exit normally) and
/// everything it wrote to stdout and stderr.
struct ProcessResult {
    int code = -1;
    std::string out;
};

/// Runs `ENV pethouse ARGS` (both shell fragments; ENV may be empty, as "HOME=... " or
/// "env -u DISPLAY") and collects both output streams.
ProcessResult runPethouse(const std::string& env, const std::string& args);
/// Runs a shell command line and collects both output streams.
ProcessResult runCommand(const std::string& commandLine);

/// Runs the built game binary in a temporary data folder of its own (removed afterwards) and
/// reads back what it wrote: screenshots, the event log, its output.
class GameRun {
public:
    explicit GameRun(const std::string& name);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Runs `pethouse --data-dir DIR ARGS`; the exit code (-1 when it did not exit normally).
    int run(const std::string& args);
    /// A path in the run's folder.
    [[nodiscard]] std::string file(const std::string& name) const;
    /// Writes a text file in the run's folder and returns its path.
    std::string writeFile(const std::string& name, const std::string& text) const;
    /// The lines of a text file in the run's folder.
    [[nodiscard]] std::vector<std::string> lines(const std::string& name) const;
    /// The screenshot of that name; fails the test (and returns an empty image) when it is missing.
    [[nodiscard]] ph::Image screenshot(const std::string& name) const;

private:
    std::filesystem::path dir_;
};

/// The exit code of a `std::system` status (-1 when the shell did not exit normally). A game run
/// that ended by a signal (a crash, a sanitizer's abort) has its last output lines from
/// `outputFile` printed, as its folder is removed with the test.
int gameExitCode(int status, const std::string& outputFile);

/// A screen rectangle in pixels from the bottom left.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

/// How many pixels of the rectangle differ by more than `tolerance` in some channel.
[[nodiscard]] size_t changedPixels(const ph::Image& a, const ph::Image& b, PixelRect r, int tolerance = 24);
/// The same over the whole picture.
[[nodiscard]] size_t changedPixels(const ph::Image& a, const ph::Image& b, int tolerance = 24);
/// Distinct colours among a sample of the pixels (a blank frame has a handful).
[[nodiscard]] size_t distinctColours(const ph::Image& img);

/// The clips an event log (one JSON event a line) says were played, by clip name, in order.
[[nodiscard]] std::vector<std::string> clipsPlayed(const std::vector<std::string>& log);
/// The same as "OBJECT CLIP", for runs where several objects play clips of one name.
[[nodiscard]] std::vector<std::string> objectClipsPlayed(const std::vector<std::string>& log);

}  // namespace test
