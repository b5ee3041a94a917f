#include "platform/render/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/Engine.h"

namespace ph {

namespace {

// SDL2_ttf keeps one FreeType library for the process, with an unguarded count of its starts.
// FreeType allows faces of one library on several threads provided making and freeing faces
// (and the library) is serialised; each face is then used by one thread only.
std::mutex& ttfLock() {
    static std::mutex lock;
    return lock;
}

TTF_Font* openFont(const char* path, int points) {
    std::lock_guard<std::mutex> hold(ttfLock());
    return TTF_OpenFont(path, points);
}

void closeFont(TTF_Font* font) {
    std::lock_guard<std::mutex> hold(ttfLock());
    TTF_CloseFont(font);
}

bool startTtf() {
    std::lock_guard<std::mutex> hold(ttfLock());
    return TTF_Init() == 0;
}

}  // namespace

// SDL2_ttf counts its initialisations: each library's TTF_Quit undoes its own TTF_Init.
FontLibrary::FontLibrary(Failures failures) : ready_(startTtf()), failures_(failures) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_)
        if (font) closeFont(font);
    if (ready_) {
        std::lock_guard<std::mutex> hold(ttfLock());
        TTF_Quit();
    }
}

const char* FontLibrary::path(FontFace face) noexcept {
    switch (face) {
        case FontFace::Sans: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case FontFace::SansBold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case FontFace::Emoji: return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
    }
    return "";
}

int FontLibrary::pointSizeFor(FontFace face, int lineHeight) {
    if (face == FontFace::Emoji) return kEmojiPointSize;
    auto it = lineSkipPerPoint_.find(face);
    if (it == lineSkipPerPoint_.end()) {
        // The line spacing of a face grows with its point size; measure it once at a large size.
        float ratio = 1.17f;
        if (TTF_Font* probe = openFont(path(face), 100)) {
            ratio = static_cast<float>(TTF_FontLineSkip(probe)) / 100.0f;
            closeFont(probe);
        }
        it = lineSkipPerPoint_.emplace(face, ratio).first;
    }
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(lineHeight) / it->second)));
}

TTF_Font* FontLibrary::font(FontFace face, int lineHeight) {
    if (!ready_) return nullptr;
    const int points = pointSizeFor(face, std::clamp(lineHeight, 1, 1024));
    const auto key = std::make_pair(face, points);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* f = openFont(path(face), points);
    if (!f && failures_ == Failures::Logged && Engine::exists())
        Engine::get().log().debug(std::string("font ") + path(face) + " cannot be opened: " + TTF_GetError());
    open_[key] = f;
    return f;
}

glm::vec2 FontLibrary::measure(const std::string& text, float lineHeight, FontFace face) {
    const int height = std::max(1, static_cast<int>(std::lround(lineHeight)));
    TTF_Font* f = font(face, height);
    int lines = 0, widest = 0;
    size_t start = 0;
    std::string line;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        line.assign(text, start, end - start);
        int w = 0, h = 0;
        if (f && !line.empty()) TTF_SizeUTF8(f, line.c_str(), &w, &h);
        else if (!f) w = static_cast<int>(line.size()) * height / 2;  // no font: a rough guess
        widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    const int skip = f ? TTF_FontLineSkip(f) : height;
    return {static_cast<float>(widest), static_cast<float>(lines * skip)};
}

}  // namespace ph
