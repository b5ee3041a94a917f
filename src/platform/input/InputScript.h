#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace ph {

class Input;

/// A timed input script for headless runs, one action a line, '#' comments:
///   0.50 tap 270 480        press and release (one frame apart) at pixels from the bottom left
///   0.80 tap @UI Root/Play  '@' and an object path (or name): where that object is on screen
///   1.00 down 100 200 / move 180 200 / move-by 0 40 / up / key back / pause / resume
///   2.00 shot FILE.png      a screenshot of the frame this time falls in (when the run draws)
/// Times are seconds of unscaled time from the start of the run. Moves are spread frame by frame
/// until the next action's time.
class InputScript {
public:
    struct Action {
        int line = 0;
        double time = 0.0;
        std::string verb;    // tap, down, move, move-by, up, key, pause, resume, shot
        std::string target;  // '@' path or name, empty for pixels; the file of a shot
        glm::vec2 xy{0.0f};
        std::string key;     // for "key": "back"
    };

    /// Parses script text; on failure returns nullopt and sets `error` to one line naming the line.
    static std::optional<InputScript> parse(const std::string& text, const std::string& fileName, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    /// Feeds the actions due at unscaled time `now` to `input`. False, with error(), when an
    /// action cannot be carried out (its object is missing, inactive or offers no point).
    bool feed(double now, Input& input);
    [[nodiscard]] const std::string& error() const noexcept { return error_; }
    [[nodiscard]] bool finished() const noexcept { return next_ >= actions_.size() && !releasePending_ && !moving_; }
    [[nodiscard]] const std::vector<Action>& actions() const noexcept { return actions_; }

private:
    std::optional<glm::vec2> pointOf(const Action& a);
    std::vector<Action> actions_;
    std::string fileName_;
    std::string error_;
    size_t next_ = 0;
    bool releasePending_ = false;
    // A move in progress: from `moveFrom` at `moveStart` to `moveTo` at `moveEnd`.
    bool moving_ = false;
    glm::vec2 moveFrom_{0.0f}, moveTo_{0.0f};
    double moveStart_ = 0.0, moveEnd_ = 0.0;
    glm::vec2 pointer_{0.0f};
};

}  // namespace ph
