/*
 * Turns a monkey event into the single line of text that stands for it in a report. The event's
 * kind decides the format, so only the fields which that kind uses are printed, and the word for
 * the kind comes from one shared table of names. What the event aimed at, if anything, is put at
 * the end.
 */
#include "app/MonkeyEvent.h"

#include <cstdio>

namespace app {

const char* MonkeyEvent::kindName(Kind kind) {
    switch (kind) {
        case Kind::Tap: return "tap";
        case Kind::DoubleTap: return "double-tap";
        case Kind::LongHold: return "long-hold";
        case Kind::Drag: return "drag";
        case Kind::Back: return "back";
        case Kind::Cancel: return "cancel";
        case Kind::PauseResume: return "pause-resume";
        case Kind::SceneJump: return "scene";
        case Kind::Idle: return "idle";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new kind lacks its case.
    return "?";
}

std::string MonkeyEvent::describe(long long number) const {
    // snprintf cuts the text at 199 characters, so a long scene name is shortened and cannot
    // overrun the buffer.
    char text[200];
    const char* name = kindName(kind);
    switch (kind) {
        // Positions are rounded to whole pixels: event 12 at (270.4, 480.2) gives "#12 tap (270,
        // 480)".
        case Kind::Tap:
        case Kind::DoubleTap:
            std::snprintf(text, sizeof text, "#%lld %s (%.0f, %.0f)", number, name, from.x, from.y);
            break;
        case Kind::LongHold:
        case Kind::Cancel:
            std::snprintf(text, sizeof text, "#%lld %s (%.0f, %.0f) for %d frames", number, name, from.x, from.y, frames);
            break;
        case Kind::Drag:
            std::snprintf(text, sizeof text, "#%lld %s (%.0f, %.0f) to (%.0f, %.0f) in %d frames", number, name, from.x,
                          from.y, to.x, to.y, frames);
            break;
        case Kind::PauseResume:
        case Kind::Idle:
            std::snprintf(text, sizeof text, "#%lld %s for %d frames", number, name, frames);
            break;
        case Kind::Back: std::snprintf(text, sizeof text, "#%lld %s", number, name); break;
        case Kind::SceneJump: std::snprintf(text, sizeof text, "#%lld %s \"%s\"", number, name, scene.c_str()); break;
    }
    std::string line = text;
    // Added to the string rather than the fixed buffer, so a long object path is kept whole.
    if (!target.empty()) line += " on " + target;
    return line;
}

}  // namespace app
