#pragma once
#include <string>

namespace ph {

/// What the game asks of the system around it: open a link, escape a text for a link, quit.
class Application {
public:
    /// Opens a web address (http, https) or a mail link (mailto) with the system's handler, and
    /// logs {"event":"url","url":...,"opened":...}. Headless runs and --no-open (tests, CI, the
    /// monkey) only log. Anything else (other schemes, control characters, placeholder texts)
    /// is logged and refused with one debug line. True when the system took the link.
    static bool openUrl(const std::string& url);
    /// True for the links openUrl hands to the system.
    [[nodiscard]] static bool isOpenable(const std::string& url);
    /// Escapes a text for a URL query value: UTF-8 percent-encoding (%XX, capitals) of every byte
    /// but letters, digits and "-._~", with a space written as "+".
    [[nodiscard]] static std::string escapeQueryValue(const std::string& text);
    /// Ends the application after this frame (Engine::requestQuit).
    static void quit();
};

}  // namespace ph
