/*
 * Passes links and the quit request from the game to the system and the engine. openUrl() lets
 * isOpenable() judge the text first, then applies the run's settings, and writes one "url" event
 * whatever the outcome.
 */
#include "platform/services/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/services/UrlEscape.h"

namespace ph {
namespace {

// Only the url is lowercased, so `scheme` must be given in lower case. A url that is nothing but
// the scheme, such as "mailto:", does not match.
bool startsWithScheme(const std::string& url, const char* scheme) {
    const size_t n = std::char_traits<char>::length(scheme);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

bool Application::isOpenable(const std::string& url) {
    const bool controls = std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and
        // count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
    if (controls) return false;
    if (startsWithScheme(url, "mailto:")) return true;
    // A web address needs a host after the scheme and no spaces.
    const bool web = startsWithScheme(url, "https://") || startsWithScheme(url, "http://");
    const size_t hostAt = url.find("://") + 3;
    return web && url.size() > hostAt && url[hostAt] != '/' && url.find(' ') == std::string::npos;
}

bool Application::openUrl(const std::string& url) {
    Engine& engine = Engine::get();
    const EngineConfig& config = engine.config();
    const bool openable = isOpenable(url);
    const bool open = openable && !config.headless && !config.noOpen;
    bool opened = false;
    if (open) {
        // SDL_OpenURL returns 0 on success; that means the request was handed over, not that a
        // page loaded.
        opened = SDL_OpenURL(url.c_str()) == 0;
        if (!opened) engine.log().debug(std::string("the system could not open the link: ") + SDL_GetError());
    } else if (!openable) {
        engine.log().debug("not opened: \"" + url + "\" is not a web or mail link");
    }
    engine.log().write({{"event", "url"}, {"url", url}, {"opened", opened}});
    return opened;
}

std::string Application::escapeQueryValue(const std::string& text) { return UrlEscape::queryValue(text); }

void Application::quit() { Engine::get().requestQuit(); }

}  // namespace ph
