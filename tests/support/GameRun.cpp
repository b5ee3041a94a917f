/*
 * Runs the game binary or other commands through the shell and turns what they leave behind into
 * values a test can compare. A GameRun owns one temporary folder: run() sends the game's data and
 * output there, and lines() and screenshot() read them back by name until the destructor removes
 * the folder. The free functions below work on those results, comparing pictures pixel by pixel
 * and picking clip events out of a log.
 */
#include "support/GameRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/core/Json.h"
#include "support/PngFile.h"
#include "support/BuildTree.h"

namespace test {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart, and the name separates runs
// within one program. A folder left over under the same name is emptied first.
GameRun::GameRun(const std::string& name)
    : dir_(fs::temp_directory_path() / ("ph-run-" + std::to_string(::getpid()) + "-" + name)) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

GameRun::~GameRun() {
    // The error_code form of remove_all reports a failure instead of throwing, which a destructor
    // must not do.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
}

ProcessResult runPethouse(const std::string& env, const std::string& args) {
    return runCommand(env + " " + test::buildTreeDir() + "/pethouse " + args);
}

ProcessResult runCommand(const std::string& commandLine) {
    const std::string cmd = commandLine + " 2>&1";
    ProcessResult r;
    FILE* p = popen(cmd.c_str(), "r");
    // If no pipe could be opened, the result keeps its default code of -1 and empty output.
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

int GameRun::run(const std::string& args) {
    // The redirection truncates out.txt, so after several runs in one folder it holds the output
    // of the last one only.
    const std::string cmd = test::buildTreeDir() + "/pethouse --data-dir " + dir_.string() + " " + args +
                            " > " + file("out.txt") + " 2>&1";
    return gameExitCode(std::system(cmd.c_str()), file("out.txt"));
}

std::string GameRun::file(const std::string& name) const { return (dir_ / name).string(); }

std::string GameRun::writeFile(const std::string& name, const std::string& text) const {
    // The stream is a temporary: it is closed at the end of this statement, so the text is on file
    // before the path is handed out.
    std::ofstream(file(name)) << text;
    return file(name);
}

std::vector<std::string> GameRun::lines(const std::string& name) const {
    std::vector<std::string> out;
    std::ifstream in(file(name));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

ph::Image GameRun::screenshot(const std::string& name) const {
    auto img = readPng(file(name));
    EXPECT_TRUE(img.has_value()) << name << " was not written";
    return img ? *img : ph::Image{};
}

int gameExitCode(int status, const std::string& outputFile) {
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // A shell reports a command killed by signal N as 128 + N, so a segmentation fault (11)
    // arrives as 139. Codes from 0 to 127 are ordinary exits and need no output dump.
    if (code >= 0 && code < 128) return code;
    std::vector<std::string> out;
    std::ifstream in(outputFile);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    std::fprintf(stderr, "pethouse ended abnormally (%d); the last lines it wrote:\n", code);
    // With 100 lines this starts at index 60; with 40 or fewer it starts at 0, which also keeps
    // the unsigned subtraction from wrapping.
    for (size_t i = out.size() > 40 ? out.size() - 40 : 0; i < out.size(); ++i)
        std::fprintf(stderr, "  | %s\n", out[i].c_str());
    return code;
}

size_t changedPixels(const ph::Image& a, const ph::Image& b, PixelRect r, int tolerance) {
    // Pictures of different sizes cannot be compared pixel by pixel, so the whole rectangle counts
    // as changed.
    if (a.width != b.width || a.height != b.height) return size_t(r.w) * size_t(r.h);
    size_t n = 0;
    // The rectangle is clipped to the picture: x = -5 with w = 10 visits columns 0 to 4.
    for (int y = std::max(0, r.y); y < std::min(a.height, r.y + r.h); ++y)
        for (int x = std::max(0, r.x); x < std::min(a.width, r.x + r.w); ++x) {
            const auto p = a.atScreen(x, y), q = b.atScreen(x, y);
            // Alpha is left out. With a tolerance of 24, a channel differing by 24 still passes
            // and 25 counts; the break keeps a pixel from being counted once per channel.
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(p[c]) - int(q[c])) > tolerance) {
                    ++n;
                    break;
                }
        }
    return n;
}

size_t changedPixels(const ph::Image& a, const ph::Image& b, int tolerance) {
    return changedPixels(a, b, {0, 0, a.width, a.height}, tolerance);
}

size_t distinctColours(const ph::Image& img) {
    std::set<uint32_t> colours;
    // Steps 28 bytes, which is every seventh RGBA pixel.
    for (size_t i = 0; i + 2 < img.pixels.size(); i += 4 * 7)
        colours.insert(uint32_t(img.pixels[i]) << 16 | uint32_t(img.pixels[i + 1]) << 8 | img.pixels[i + 2]);
    return colours.size();
}

std::vector<std::string> clipsPlayed(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        const ph::Value e = ph::Value::parse(line, nullptr, false);
        // Lines that are not JSON objects are passed over, so other text may be mixed into the
        // log.
        if (e.is_object() && e.value("event", "") == "clip") out.push_back(e.value("clip", ""));
    }
    return out;
}

std::vector<std::string> objectClipsPlayed(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log) {
        const ph::Value e = ph::Value::parse(line, nullptr, false);
        if (e.is_object() && e.value("event", "") == "clip") out.push_back(e.value("object", "") + " " + e.value("clip", ""));
    }
    return out;
}

}  // namespace test
