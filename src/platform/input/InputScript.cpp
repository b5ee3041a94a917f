/*
 * Plays a text script of timed actions into the same injection calls that real devices use. parse
 * turns each line into an Action and gives up at the first bad one; feed, called with the current
 * time, then runs the actions that have come due. Object targets are looked up when their action
 * runs, so they need not exist when the script is loaded. A failed lookup sets error_, which stops
 * all later feeding.
 */
#include "platform/input/InputScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/input/Input.h"

namespace ph {
namespace {

std::string trim(const std::string& s) {
    // The carriage return is trimmed too, so files with Windows line ends parse the same.
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool readXY(std::istringstream& in, glm::vec2& out) {
    std::string xs, ys, extra;
    // A third word is an error: "10 20 30" fails instead of dropping the 30.
    if (!(in >> xs >> ys) || (in >> extra)) return false;
    auto x = textToFloat(xs), y = textToFloat(ys);
    // "nan" and "inf" read as floats, but no pointer can be there.
    if (!x || !y || !std::isfinite(*x) || !std::isfinite(*y)) return false;
    out = {*x, *y};
    return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& fileName,
                                              std::string& error) {
    InputScript script;
    script.fileName_ = fileName;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    double lastTime = 0.0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // raw stays uncut so that error messages can quote the line with its comment.
        std::string line = raw;
        // '#' starts a comment, except inside an '@' path, which runs to the comment or line end.
        if (size_t hash = line.find('#'); hash != std::string::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fileName + ":" + std::to_string(lineNo) + ": " + why + ": " + trim(raw);
            return std::nullopt;
        };
        std::istringstream in(line);
        std::string timeText, verb;
        if (!(in >> timeText >> verb)) return fail("expected TIME ACTION");
        auto t = textToFloat(timeText);
        // A NaN time would pass the order check below and hold back every later action.
        if (!t || !std::isfinite(*t) || *t < 0.0f) return fail("bad time");
        // Equal times are allowed and keep their file order. feed relies on this order, as it
        // stops at the first action that is not yet due.
        if (*t < lastTime) return fail("times must not go backwards");
        lastTime = *t;
        Action a;
        a.line = lineNo;
        a.time = *t;
        a.verb = verb;
        std::string rest;
        // Takes the remainder as one string, because object paths may hold spaces: "1.5 tap @UI
        // Root/Buttons/GymLock" gives the target "UI Root/Buttons/GymLock".
        std::getline(in, rest);
        rest = trim(rest);
        if (verb == "tap" || verb == "down" || verb == "move") {
            if (!rest.empty() && rest[0] == '@') {
                a.target = trim(rest.substr(1));
                if (a.target.empty()) return fail("'@' needs an object path or name");
            } else {
                std::istringstream xy(rest);
                if (!readXY(xy, a.xy)) return fail("expected X Y in pixels");
            }
        } else if (verb == "move-by") {
            std::istringstream xy(rest);
            if (!readXY(xy, a.xy)) return fail("expected DX DY in pixels");
        } else if (verb == "up") {
            if (!rest.empty()) {
                if (rest[0] == '@') a.target = trim(rest.substr(1));
                else {
                    std::istringstream xy(rest);
                    if (!readXY(xy, a.xy)) return fail("expected nothing, X Y or @PATH");
                    a.target = "";
                    // Marks that a position was written. The coordinates alone cannot tell, since
                    // 0 0 is a valid point and also what a plain "up" may leave.
                    a.key = "xy";
                }
            }
        } else if (verb == "key") {
            if (rest != "back") return fail("the only key is \"back\"");
            a.key = rest;
        } else if (verb == "pause" || verb == "resume") {
            if (!rest.empty()) return fail("takes no arguments");
        } else if (verb == "shot") {
            if (rest.empty()) return fail("expected the PNG file to write");
            // Here target holds the output file and not an object; feed passes it on without a
            // lookup.
            a.target = rest;
        } else {
            return fail("unknown action \"" + verb + "\"");
        }
        script.actions_.push_back(std::move(a));
    }
    return script;
}

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, error);
}

std::optional<glm::vec2> InputScript::pointOf(const Action& a) {
    auto fail = [&](const std::string& why) -> std::optional<glm::vec2> {
        error_ = fileName_ + ":" + std::to_string(a.line) + ": " + why;
        return std::nullopt;
    };
    if (a.target.empty()) return a.xy;
    World& world = Engine::get().world();
    // The path lookup includes inactive objects, which lets the check below report "inactive"
    // instead of "no object". The lookup by name finds active objects only.
    GameObject* obj = world.findByPath(a.target);
    if (!obj) obj = world.find(a.target);
    if (!obj) return fail("no object \"" + a.target + "\"");
    if (!obj->activeInHierarchy()) return fail("object \"" + a.target + "\" is inactive");
    // The first enabled component that offers a point decides, in the object's component order.
    for (auto& c : obj->components())
        if (c->enabled())
            if (auto p = c->screenPoint()) return p;
    return fail("object \"" + a.target + "\" offers no point on screen");
}

bool InputScript::feed(double now, Input& input) {
    if (!error_.empty()) return false;
    // A tap's release is sent one feed after its press, and ahead of the actions due now, so that
    // a following press comes after it in the queue.
    if (releasePending_) {
        input.pointerUp();
        releasePending_ = false;
    }
    // Runs before the due actions so that a drag reaches its end before the "up" that closes it.
    if (moving_) {
        const double span = moveEnd_ - moveStart_;
        // Linear in time: a move from x 100 to 300 between 1.0 and 2.0 seconds has f 0.25 at 1.25,
        // so x is 150. An empty span counts as finished, which avoids dividing by zero.
        const double f = span <= 0.0 ? 1.0 : std::min(1.0, (now - moveStart_) / span);
        pointer_ = moveFrom_ + (moveTo_ - moveFrom_) * static_cast<float>(f);
        input.pointerMove(pointer_);
        if (f >= 1.0) moving_ = false;
    }
    // Small tolerance: frame times are sums of 1/fps and land a hair off the written times.
    constexpr double kEps = 1e-6;
    while (next_ < actions_.size() && actions_[next_].time <= now + kEps) {
        const Action& a = actions_[next_++];
        // A move lasts until the next action's time. The script's last action has none, so a move
        // there jumps straight to its target.
        const double nextTime = next_ < actions_.size() ? actions_[next_].time : a.time;
        if (a.verb == "tap" || a.verb == "down") {
            auto p = pointOf(a);
            if (!p) return false;
            pointer_ = *p;
            moving_ = false;
            input.pointerDown(pointer_);
            if (a.verb == "tap") releasePending_ = true;
        } else if (a.verb == "move" || a.verb == "move-by") {
            glm::vec2 to;
            if (a.verb == "move-by") {
                // Relative to where the script last put the pointer, including a point partway
                // along an unfinished move.
                to = pointer_ + a.xy;
            } else {
                auto p = pointOf(a);
                if (!p) return false;
                to = *p;
            }
            // Only the course is stored here; the first step along it is sent by the next feed.
            moveFrom_ = pointer_;
            moveTo_ = to;
            moveStart_ = a.time;
            moveEnd_ = nextTime;
            moving_ = true;
            if (moveEnd_ <= moveStart_) {
                pointer_ = to;
                input.pointerMove(to);
                moving_ = false;
            }
        } else if (a.verb == "up") {
            // Ends the move so that later feeds do not keep dragging a released pointer.
            moving_ = false;
            if (!a.target.empty()) {
                auto p = pointOf(a);
                if (!p) return false;
                pointer_ = *p;
                input.pointerUp(pointer_);
            } else if (a.key == "xy") {
                pointer_ = a.xy;
                input.pointerUp(pointer_);
            } else {
                // With no position given, Input releases the pointer where it already is.
                input.pointerUp();
            }
        } else if (a.verb == "key") {
            input.backKey();
        } else if (a.verb == "pause" || a.verb == "resume") {
            Engine::get().sendApplicationPause(a.verb == "pause");
        } else if (a.verb == "shot") {
            Engine::get().requestScreenshot(a.target);
        }
    }
    // True means no error so far; it is also returned once every action has run.
    return true;
}

}  // namespace ph
