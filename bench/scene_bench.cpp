// Every scene of the build drawn headless at 540x960 with Mesa's software renderer, for one and
// two rasterising threads, against the empty frame (clear and present only). llvmpipe reads its
// thread count once, when the context is made, so each measurement runs in a child process of
// its own with LP_NUM_THREADS set; the parent prints the table. The aim: every scene at 120 frames
// a second (8.3 ms) with two threads.
//
//   scene_bench [--frames N] [--repeats R] [--threads 1,2] [--scenes A,B] [--savings on|off|both]
//               [--aa on|off|both]
//   scene_bench --benchmark_min_time=X   (CI's smoke run: every scene, 3 frames, two threads)
//
// Per scene and thread count: the median frame over R child runs of N frames each (the median of
// their medians), the ratio to the empty frame, draw calls, triangles and fragments a frame (an
// occlusion query, GL_SAMPLES_PASSED, over the world and the canvas), and "ours": the scene's
// logic frame without drawing (a run with rendering off) as a share of the drawn frame.
#include <epoxy/gl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRig.h"
#include "platform/core/SourceTree.h"
#include "platform/render/RenderService.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 60;  // load, first clips, shaders compiled, particles filled in

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// CPU time of the calling thread: the main thread's own share of a frame (llvmpipe's threads
// shade the pixels; the main one runs the game, sends the draws and transforms the vertices).
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

std::vector<std::string> buildScenes() {
    std::ifstream in(ph::sourceTreeDir() + "/assets/build.json");
    std::vector<std::string> scenes;
    if (!in) return scenes;
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("scenes"))
        for (const auto& s : j["scenes"])
            if (s.is_string()) scenes.push_back(s.get<std::string>());
    return scenes;
}

// ---- Child side: one measurement, printed as one "result" line.

int measureScene(const std::string& scene, int frames, bool savings, bool antiAliasing) {
    bench::GameRig rig(scene, true);
    ph::RenderService* render = ph::service<ph::RenderService>();
    if (!rig.ok || !render || !render->drawing()) {
        std::fprintf(stderr, "%s: the scene could not start drawing\n", scene.c_str());
        return 1;
    }
    render->setSavings(savings);
    render->setAntiAliasing(antiAliasing);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        rig.engine.runFrame(1.0f / 60.0f);
        render->finish();
    }
    std::vector<double> times, mainCpu;
    times.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuMs();
        rig.engine.runFrame(1.0f / 60.0f);
        render->finish();  // the frame is only done when the pixels are
        times.push_back(msSince(t0));
        mainCpu.push_back(threadCpuMs() - c0);
    }
    render->setCountingFragments(true);
    rig.engine.runFrame(1.0f / 60.0f);
    const auto s = render->stats();
    std::printf("result ms=%.4f main=%.4f draws=%d tris=%d frags=%lld scene=%s\n", median(times), median(mainCpu),
                s.drawCalls, s.triangles, s.fragments, rig.engine.scenes().activeSceneName().c_str());
    return 0;
}

int measureLogic(const std::string& scene, int frames) {
    bench::GameRig rig(scene, false);
    if (!rig.ok) return 1;
    for (int i = 0; i < kWarmUpFrames; ++i) rig.engine.runFrame(1.0f / 60.0f);
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto t0 = Clock::now();
        rig.engine.runFrame(1.0f / 60.0f);
        times.push_back(msSince(t0));
    }
    std::printf("result ms=%.4f\n", median(times));
    return 0;
}

// The floor of any frame: clear colour and depth of a 540x960 framebuffer, hand it over, wait.
int measureEmpty(int frames) {
    bench::GameRig rig("Start", true);
    if (!rig.ok || !ph::service<ph::RenderService>() || !ph::service<ph::RenderService>()->drawing()) return 1;
    GLuint fbo = 0, rb[2] = {0, 0};
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 540, 960);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 540, 960);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glViewport(0, 0, 540, 960);
    std::vector<double> times;
    for (int i = 0; i < kWarmUpFrames + frames; ++i) {
        const auto t0 = Clock::now();
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glFlush();
        glFinish();
        if (i >= kWarmUpFrames) times.push_back(msSince(t0));
    }
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(2, rb);
    std::printf("result ms=%.4f draws=0 tris=0 frags=0 scene=empty\n", median(times));
    return 0;
}

// ---- Parent side.

struct Result {
    double ms = 0.0, main = 0.0;
    int draws = 0, tris = 0;
    long long frags = 0;
    std::string ran;
    bool ok = false;
};

Result parse(const std::string& out) {
    Result r;
    const size_t at = out.rfind("result ");
    if (at == std::string::npos) return r;
    std::istringstream in(out.substr(at + 7));
    for (std::string kv; in >> kv;) {
        const size_t eq = kv.find('=');
        if (eq == std::string::npos) continue;
        const std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
        if (k == "ms") r.ms = std::stod(v);
        else if (k == "main") r.main = std::stod(v);
        else if (k == "draws") r.draws = std::stoi(v);
        else if (k == "tris") r.tris = std::stoi(v);
        else if (k == "frags") r.frags = std::stoll(v);
        else if (k == "scene") r.ran = v;
    }
    r.ok = true;
    return r;
}

// Runs this program again with the arguments and LP_NUM_THREADS, and reads its result line.
Result runChild(const std::string& self, const std::vector<std::string>& args, int threads) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], STDOUT_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(self.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(self.c_str(), argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return parse(out);
}

// The median of R runs; counts come from the last good run (they do not vary with time).
Result repeated(const std::string& self, const std::vector<std::string>& args, int threads, int repeats) {
    std::vector<double> ms, main;
    Result last;
    for (int i = 0; i < repeats; ++i) {
        Result r = runChild(self, args, threads);
        if (!r.ok) continue;
        ms.push_back(r.ms);
        main.push_back(r.main);
        last = r;
    }
    if (ms.empty()) return {};
    last.ms = median(ms);
    last.main = median(main);
    return last;
}

std::string loadNow() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

int runTable(const std::string& self, int frames, int repeats, const std::vector<int>& threads,
             const std::vector<std::string>& scenes, const std::vector<bool>& savingsModes,
             const std::vector<bool>& aaModes) {
    const std::string n = std::to_string(frames);
    std::printf("scene_bench: %d frames a run, median of %d runs, 540x960 headless, load %s at the start\n", frames,
                repeats, loadNow().c_str());
    std::map<int, double> empty;
    for (int t : threads) empty[t] = repeated(self, {"--empty", n}, t, repeats).ms;
    std::printf("\n| scene | savings | anti-aliasing |");
    for (int t : threads) std::printf(" %d thread%s ms | ratio |", t, t == 1 ? "" : "s");
    std::printf(" main thread CPU ms (%d) | draw calls | triangles | fragments | ours (logic ms, share of %d-thread frame) |\n",
                threads.back(), threads.back());
    std::printf("|---|---|---|");
    for (size_t i = 0; i < threads.size(); ++i) std::printf("---|---|");
    std::printf("---|---|---|---|---|\n");
    std::printf("| empty frame | | |");
    for (int t : threads) std::printf(" %.2f | 1.0 |", empty[t]);
    std::printf(" | 0 | 0 | 0 | |\n");
    std::fflush(stdout);
    for (const std::string& scene : scenes) {
        const double logic = repeated(self, {"--logic", scene, n}, 1, 1).ms;
        for (bool savings : savingsModes)
        for (bool aa : aaModes) {
            std::printf("| %s | %s | %s |", scene.c_str(), savings ? "on" : "off", aa ? "on" : "off");
            Result last;
            for (int t : threads) {
                last = repeated(self, {"--scene", scene, n, savings ? "on" : "off", aa ? "on" : "off"}, t, repeats);
                if (!last.ok) std::printf(" failed | |");
                else std::printf(" %.2f | %.1f |", last.ms, empty[t] > 0 ? last.ms / empty[t] : 0.0);
            }
            if (last.ok && last.ran != scene) std::fprintf(stderr, "note: %s went on to %s\n", scene.c_str(), last.ran.c_str());
            std::printf(" %.2f | %d | %d | %lld | %.3f ms, %.1f%% |\n", last.main, last.draws, last.tris, last.frags, logic,
                        last.ms > 0 ? 100.0 * logic / last.ms : 0.0);
            std::fflush(stdout);
        }
    }
    std::printf("\nload %s at the end\n", loadNow().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "--scene" && args.size() == 5)
        return measureScene(args[1], std::stoi(args[2]), args[3] != "off", args[4] != "off");
    if (!args.empty() && args[0] == "--logic" && args.size() == 3) return measureLogic(args[1], std::stoi(args[2]));
    if (!args.empty() && args[0] == "--empty" && args.size() == 2) return measureEmpty(std::stoi(args[1]));

    int frames = 100, repeats = 3;
    std::vector<int> threads{1, 2};
    std::vector<std::string> scenes = buildScenes();
    std::vector<bool> savings{true};
    std::vector<bool> aa{true};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a.rfind("--benchmark_min_time=", 0) == 0) {
            // The smoke run CI gives every benchmark: each scene once, a few frames, two threads.
            frames = 3;
            repeats = 1;
            threads = {2};
        } else if (a == "--frames" && hasValue) frames = std::max(1, std::stoi(args[++i]));
        else if (a == "--repeats" && hasValue) repeats = std::max(1, std::stoi(args[++i]));
        else if (a == "--threads" && hasValue) {
            threads.clear();
            for (const auto& t : split(args[++i])) threads.push_back(std::max(1, std::stoi(t)));
        } else if (a == "--scenes" && hasValue) scenes = split(args[++i]);
        else if (a == "--savings" && hasValue) {
            const std::string v = args[++i];
            savings = v == "off" ? std::vector<bool>{false} : v == "both" ? std::vector<bool>{false, true} : std::vector<bool>{true};
        } else if (a == "--aa" && hasValue) {
            const std::string v = args[++i];
            aa = v == "off" ? std::vector<bool>{false} : v == "both" ? std::vector<bool>{false, true} : std::vector<bool>{true};
        } else {
            std::fprintf(stderr,
                         "usage: scene_bench [--frames N] [--repeats R] [--threads 1,2] [--scenes A,B] "
                         "[--savings on|off|both] [--aa on|off|both]\n");
            return 2;
        }
    }
    if (scenes.empty() || threads.empty()) {
        std::fprintf(stderr, "scene_bench: no scenes (assets/build.json) or no thread counts\n");
        return 2;
    }
    // /proc/self/exe in the child would be the child itself: resolve this program's path once.
    char path[4096];
    const ssize_t len = readlink("/proc/self/exe", path, sizeof path - 1);
    if (len <= 0) return 1;
    path[len] = '\0';
    return runTable(path, frames, repeats, threads, scenes, savings, aa);
}
