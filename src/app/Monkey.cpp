/*
 * Plays a seeded stream of random input into a running game until the events run out or something
 * fails. The run loop picks an event, adds its description to a digest, hands it to the crash
 * reporter and acts it out. Game time advances through one per-frame step, which times the frame,
 * notes the scene, looks for errors and starts a new game after a quit. After a false result the
 * engine may be gone, so callers must leave the game alone. Choosing and acting share one random
 * generator, so an extra draw in either shifts a seed's later events.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "app/CrashReporter.h"
#include "app/HangWatchdog.h"
#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace app {
namespace {

using Kind = MonkeyEvent::Kind;
using Clock = std::chrono::steady_clock;

// The event mix, in percent (docs/monkey.md explains it beside the usual monkey's mix).
enum class Choice { TapOnTarget, TapAnywhere, DoubleTap, LongHold, DragFromTarget, DragAnywhere, Back, Cancel,
                    PauseResume, SceneJump, Idle };
struct Share {
    Choice choice;
    int percent;
};
constexpr Share kMix[] = {
    {Choice::TapOnTarget, 34}, {Choice::TapAnywhere, 10}, {Choice::DoubleTap, 7},   {Choice::LongHold, 5},
    {Choice::DragFromTarget, 12}, {Choice::DragAnywhere, 8}, {Choice::Back, 8},     {Choice::Cancel, 2},
    {Choice::PauseResume, 2},   {Choice::SceneJump, 3},   {Choice::Idle, 9},
};
constexpr int mixTotal() {
    int total = 0;
    for (const Share& s : kMix) total += s.percent;
    return total;
}
// The roll that picks an event runs over 100 values. A smaller total would send the leftover rolls
// to the Idle fallback in choose(), and a larger one would cut the last entries short.
static_assert(mixTotal() == 100, "the event mix adds up to 100 percent");

// Double taps, holds and cancelled presses aim at something this often (percent).
constexpr int kAimedShare = 70;
// A frame slower than this is counted: a child notices it.
constexpr double kSlowFrameMs = 700.0;

// Walks the table, taking each share off the roll until the rest fits. A roll of 50 loses 34, then
// 10, and the remaining 6 is below 7, so it gives DoubleTap.
Choice choose(int roll) {
    for (const Share& s : kMix) {
        if (roll < s.percent) return s.choice;
        roll -= s.percent;
    }
    return Choice::Idle;
}

// Takes the running hash as input and returns it extended, so the final digest depends on each
// event line and on their order.
uint64_t fnv1a(uint64_t h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

double secondsSince(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

// The generator is seeded here and not in run(), so replaying a seed from its first event takes a
// new Monkey.
Monkey::Monkey(Options options, Launcher launch)
    : options_(options), launch_(std::move(launch)), random_(options.seed) {}

Monkey::~Monkey() = default;

Monkey::Result Monkey::run() {
    result_ = Result{};
    result_.digest = 0xcbf29ce484222325ULL;
    const Clock::time_point began = Clock::now();
    if (start()) {
        result_.buildScenes = engine_->content().sceneNames();
        for (eventNumber_ = 1; eventNumber_ <= options_.events; ++eventNumber_) {
            const MonkeyEvent e = next();
            const std::string line = e.describe(eventNumber_);
            result_.digest = fnv1a(result_.digest, line);
            // Reported before the event is played, so that a crash or hang inside play() is
            // printed with this event as the current one.
            CrashReporter::beginEvent(eventNumber_, line);
            ++result_.kindCounts[MonkeyEvent::kindName(e.kind)];
            if (!e.target.empty()) ++result_.targetedEvents;
            if (!play(e)) break;
            // Reached only when the event played to its end: if event 7 fails, this stays at 6.
            result_.eventsRun = eventNumber_;
            if (options_.progressEvery > 0 && eventNumber_ % options_.progressEvery == 0)
                std::fprintf(stderr, "monkey: %lld of %lld events, %.0f s, slowest frame so far %.1f ms\n", eventNumber_,
                             options_.events, secondsSince(began), result_.slowestFrameMs);
        }
    }
    // Also needed after a failed start or event: it shuts down an engine that is still there, and
    // does nothing when there is none.
    stop();
    result_.passed = result_.failure.empty();
    result_.realSeconds = secondsSince(began);
    return result_;
}

bool Monkey::start() {
    std::string error;
    engine_ = launch_(error);
    if (!engine_) return fail("the game could not start: " + error);
    engine_->log().keepInMemory(true);
    frameTime_ = 1.0f / engine_->config().fps;
    // With the count starting from 0, errors the log has already counted during the launch fail
    // the run as well. Clearing the scene name keeps the old game's last scene from being counted
    // as left by play.
    errorsSeen_ = 0;
    scene_.clear();
    noteScene();
    return checkErrors();
}

bool Monkey::relaunch() {
    ++result_.relaunches;
    // An error logged during shutdown ends the run here, before a second game is launched, and
    // leaves engine_ null.
    return stop() && start();
}

bool Monkey::stop() {
    if (!engine_) return false;
    // Shut down first, with the log still there: a behaviour failing as the game closes fails the run.
    engine_->shutdown();
    const bool clean = checkErrors();
    result_.gameSeconds += ph::Time::unscaledTime();
    engine_.reset();
    return clean;
}

// Keeps the first reason, so later errors, such as those during shutdown, do not hide the original
// cause. It returns false so that callers can fail and return in one statement.
bool Monkey::fail(const std::string& reason) {
    if (result_.failure.empty()) result_.failure = reason;
    return false;
}

MonkeyEvent Monkey::next() {
    MonkeyEvent e;
    switch (choose(random_.below(100))) {
        case Choice::TapOnTarget:
            e.kind = Kind::Tap;
            aim(e);
            e.frames = random_.between(1, 6);
            break;
        case Choice::TapAnywhere:
            e.kind = Kind::Tap;
            e.from = anywhere();
            e.frames = random_.between(1, 6);
            break;
        case Choice::DoubleTap:
            e.kind = Kind::DoubleTap;
            if (random_.chance(kAimedShare)) aim(e);
            else e.from = anywhere();
            break;
        case Choice::LongHold:
            e.kind = Kind::LongHold;
            if (random_.chance(kAimedShare)) aim(e);
            else e.from = anywhere();
            e.frames = random_.between(36, 90);  // 0.6 to 1.5 s at 60 frames a second
            break;
        case Choice::DragFromTarget:
            e.kind = Kind::Drag;
            aim(e);
            e.to = dragEnd(e.from);
            e.frames = random_.between(3, 30);  // a fling to a slow drag
            break;
        case Choice::DragAnywhere:
            e.kind = Kind::Drag;
            e.from = anywhere();
            e.to = dragEnd(e.from);
            e.frames = random_.between(3, 30);
            break;
        case Choice::Back: e.kind = Kind::Back; break;
        case Choice::Cancel:
            e.kind = Kind::Cancel;
            if (random_.chance(kAimedShare)) aim(e);
            else e.from = anywhere();
            e.frames = random_.between(2, 20);
            break;
        case Choice::PauseResume:
            e.kind = Kind::PauseResume;
            e.frames = random_.between(1, 10);
            break;
        case Choice::SceneJump:
            e.kind = Kind::SceneJump;
            e.scene = nextScene();
            break;
        case Choice::Idle:
            e.kind = Kind::Idle;
            e.frames = random_.between(10, 60);
            break;
    }
    return e;
}

void Monkey::aim(MonkeyEvent& e) {
    // Surveyed afresh for each aimed event, because the frames played since the last one may have
    // changed what can be pressed. When nothing can be picked, the target stays empty and run()
    // does not count the event as targeted.
    targets_.survey();
    if (auto t = targets_.pick(random_)) {
        e.from = t->point;
        e.target = t->label;
    } else {
        e.from = anywhere();
    }
}

glm::vec2 Monkey::anywhere() {
    const glm::ivec2 size = engine_->screenSize();
    // The half puts the point at a pixel's centre: on a screen 800 wide, x runs from 0.5 to 799.5.
    // The braces also fix the order of the draws, x before y, which a seed's replay relies on.
    return {static_cast<float>(random_.below(size.x)) + 0.5f, static_cast<float>(random_.below(size.y)) + 0.5f};
}

glm::vec2 Monkey::dragEnd(glm::vec2 from) {
    // Half the drags are short swipes near the start, half go anywhere on the screen.
    if (random_.chance(50)) return anywhere();
    const float angle = random_.range(0.0f, 6.2831853f);
    const float length = random_.range(30.0f, 400.0f);
    const glm::vec2 size = glm::vec2(engine_->screenSize()) - 1.0f;
    // Clamping keeps the end on the screen: a swipe of 100 pixels straight left from (10, 10)
    // would end at (-90, 10) and is pulled back to (0, 10).
    return glm::clamp(from + length * glm::vec2(std::cos(angle), std::sin(angle)), glm::vec2(0.0f), size);
}

std::string Monkey::nextScene() {
    // A shuffled deck of the build's scenes: every scene comes up before any comes up twice.
    if (sceneDeck_.empty()) {
        sceneDeck_ = engine_->content().sceneNames();
        // Swaps each slot, from the last down to the second, with a random one at or below it. The
        // deck outlives a relaunch, so a quit does not restart the round of scenes.
        for (size_t i = sceneDeck_.size(); i > 1; --i)
            std::swap(sceneDeck_[i - 1], sceneDeck_[static_cast<size_t>(random_.below(static_cast<int>(i)))]);
    }
    if (sceneDeck_.empty()) return {};
    std::string name = sceneDeck_.back();
    sceneDeck_.pop_back();
    return name;
}

bool Monkey::play(const MonkeyEvent& e) {
    // Input is looked up at each use: a quit in the middle of an event starts a new game.
    auto input = []() -> ph::Input& { return ph::Input::get(); };
    bool ok = true;
    switch (e.kind) {
        case Kind::Tap:
            input().pointerDown(e.from);
            ok = frames(e.frames);
            // The same guard follows each wait in this method: once frames() has returned false,
            // the engine may have been destroyed, so no further input is sent.
            if (ok) input().pointerUp(e.from);
            ok = ok && frames(1);
            break;
        case Kind::DoubleTap:
            for (int tap = 0; tap < 2 && ok; ++tap) {
                input().pointerDown(e.from);
                ok = frames(1);
                if (ok) input().pointerUp(e.from);
                ok = ok && frames(random_.between(1, 3));
            }
            break;
        case Kind::LongHold:
            input().pointerDown(e.from);
            for (int f = 0; f < e.frames && ok; ++f) {
                // A small finger trembles: a pixel or two now and then.
                if (random_.chance(15))
                    input().pointerMove(e.from + glm::vec2(random_.between(-2, 2), random_.between(-2, 2)));
                // One frame at a time, so that the finger can move between frames. Each tremble is
                // an offset from the starting point, so the finger does not drift away during a
                // long hold.
                ok = frames(1);
            }
            if (ok) input().pointerUp();
            ok = ok && frames(1);
            break;
        case Kind::Drag:
            input().pointerDown(e.from);
            ok = frames(1);
            for (int f = 1; f <= e.frames && ok; ++f) {
                // The last step lands exactly on the end point: with 3 frames the pointer goes to
                // 1/3, 2/3 and then the whole of the way.
                input().pointerMove(glm::mix(e.from, e.to, static_cast<float>(f) / static_cast<float>(e.frames)));
                ok = frames(1);
            }
            if (ok) input().pointerUp(e.to);
            ok = ok && frames(1);
            break;
        case Kind::Back:
            input().backKey();
            ok = frames(1);
            break;
        case Kind::Cancel:
            input().pointerDown(e.from);
            ok = frames(e.frames);
            if (ok) input().pointerCancel();
            ok = ok && frames(1);
            break;
        case Kind::PauseResume:
            engine_->sendApplicationPause(true);
            // The pause call runs outside frame(), so its errors are looked for here directly. The
            // frames that follow run while the game has been told it is paused.
            ok = checkErrors() && frames(e.frames);
            if (ok) engine_->sendApplicationPause(false);
            ok = ok && checkErrors();
            break;
        case Kind::SceneJump:
            if (!e.scene.empty()) engine_->scenes().loadScene(e.scene);
            // Set for just this frame, so that when noteScene() sees the scene change it does not
            // count the old scene as left by play.
            jumping_ = true;
            ok = frames(1);
            jumping_ = false;
            break;
        case Kind::Idle: ok = frames(e.frames); break;
    }
    // One event every few frames.
    return ok && frames(random_.between(1, 4));
}

bool Monkey::frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

bool Monkey::frame() {
    if (options_.watchdog) options_.watchdog->frameBegins();
    const Clock::time_point began = Clock::now();
    std::string escaped;
    try {
        engine_->runFrame(frameTime_);
    } catch (const std::exception& e) {
        escaped = e.what();
    } catch (...) {
        escaped = "an unknown error";
    }
    const double ms = secondsSince(began) * 1000.0;
    // Reached after an exception too, since both handlers fall through to here. Otherwise the
    // watchdog would go on timing a frame that has already ended.
    if (options_.watchdog) options_.watchdog->frameEnds();
    if (!escaped.empty()) return fail("an error escaped the frame: " + escaped);
    ++result_.frames;
    // Comes before the slowest-frame record, so a slow frame that changed the scene is listed
    // under the new scene.
    noteScene();
    if (ms > result_.slowestFrameMs) {
        result_.slowestFrameMs = ms;
        result_.slowestFrameEvent = eventNumber_;
        result_.slowestFrameScene = scene_;
        result_.slowestFramePhases = phasesOfLastFrame();
    }
    if (ms > kSlowFrameMs) ++result_.framesOver700ms;
    if (!engine_->fatalError().empty()) return fail("the run's fatal error: " + engine_->fatalError());
    if (!checkErrors()) return false;
    // Checked last, so a frame that both logs an error and asks to quit fails the run. A plain
    // quit is no failure: the current event carries on in the new game.
    if (engine_->quitRequested()) return relaunch();
    return true;
}

// Reads the engine's timer, so it has to be called before the next frame runs. The phases are
// joined with commas, and a part longer than the buffer is cut short.
std::string Monkey::phasesOfLastFrame() const {
    const ph::FrameTimer& t = engine_->frameTimer();
    std::string out;
    char part[64];
    for (int p = 0; p < ph::FrameTimer::kPhaseCount; ++p) {
        const auto phase = static_cast<ph::FrameTimer::Phase>(p);
        std::snprintf(part, sizeof part, "%s%s %.1f ms", out.empty() ? "" : ", ", ph::FrameTimer::phaseName(phase),
                      t.phaseSeconds(phase) * 1000.0);
        out += part;
    }
    return out;
}

void Monkey::noteScene() {
    const std::string& now = engine_->scenes().activeSceneName();
    // Compares names, so reloading the same scene goes unnoticed here; checkErrors() counts loads
    // from the log's scene events instead.
    if (now == scene_) return;
    if (!scene_.empty() && !jumping_) ++result_.leftByPlay[scene_];
    scene_ = now;
    CrashReporter::setScene(now);
}

bool Monkey::checkErrors() {
    ph::EventLog& log = engine_->log();
    std::string first;
    // The loop goes on after the first error, so that scene entries logged later in the same batch
    // are still counted. Clearing the memory afterwards keeps the next call from counting them
    // twice.
    for (const ph::Value& e : log.events()) {
        const std::string kind = e.value("event", std::string());
        if (kind == "scene") ++result_.sceneEntries[e.value("name", std::string())];
        if (kind == "error" && first.empty()) first = e.value("text", std::string("(no text)"));
    }
    log.clearMemory();
    // Catches errors that were counted but are not among the events in memory. If the count goes
    // from 2 to 3 with no error event found, the run fails with "(see the log)".
    const bool more = log.errorCount() > errorsSeen_;
    errorsSeen_ = log.errorCount();
    if (first.empty() && !more) return true;
    return fail("an error was logged: " + (first.empty() ? std::string("(see the log)") : first));
}

void Monkey::printSummary(const Result& r, uint64_t seed, std::FILE* out) {
    std::fprintf(out, "monkey: passed: %lld events from seed %llu in %lld frames (%.0f s of game time, %.1f s of real time)\n",
                 r.eventsRun, static_cast<unsigned long long>(seed), r.frames, r.gameSeconds, r.realSeconds);
    std::fprintf(out, "monkey: events:");
    for (auto& [kind, n] : r.kindCounts) std::fprintf(out, " %s %d", kind.c_str(), n);
    std::fprintf(out, "; aimed at something that takes presses: %lld\n", r.targetedEvents);
    int visited = 0;
    // A scene counts once however often it was loaded, and names outside the build's list are left
    // out, so the figure cannot exceed the total printed beside it.
    for (const std::string& s : r.buildScenes) visited += r.sceneEntries.count(s) ? 1 : 0;
    std::fprintf(out, "monkey: scenes visited: %d of %zu:", visited, r.buildScenes.size());
    for (const std::string& s : r.buildScenes) {
        auto it = r.sceneEntries.find(s);
        // Scenes that were never loaded are listed with 0, which shows the gaps in a run's
        // coverage.
        std::fprintf(out, " %s %d", s.c_str(), it == r.sceneEntries.end() ? 0 : it->second);
    }
    std::fprintf(out, " (times loaded)\n");
    std::fprintf(out, "monkey: scenes left by play, not by a jump:");
    for (const std::string& s : r.buildScenes) {
        auto it = r.leftByPlay.find(s);
        std::fprintf(out, " %s %d", s.c_str(), it == r.leftByPlay.end() ? 0 : it->second);
    }
    std::fprintf(out, "\n");
    std::fprintf(out, "monkey: slowest frame %.1f ms (event %lld, scene \"%s\": %s); %d frames over 700 ms\n",
                 r.slowestFrameMs, r.slowestFrameEvent, r.slowestFrameScene.c_str(), r.slowestFramePhases.c_str(),
                 r.framesOver700ms);
    std::fprintf(out, "monkey: the game quit and was started again %d times; event digest %016llx\n", r.relaunches,
                 static_cast<unsigned long long>(r.digest));
}

}  // namespace app
