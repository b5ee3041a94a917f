#include "platform/render/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace ph {

// SDL2_ttf counts its initialisations: each library's TTF_Quit undoes its own TTF_Init.
FontLibrary::FontLibrary() : ready_(TTF_Init() == 0) {}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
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
        if (TTF_Font* probe = TTF_OpenFont(path(face), 100)) {
            ratio = static_cast<float>(TTF_FontLineSkip(probe)) / 100.0f;
            TTF_CloseFont(probe);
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
    TTF_Font* f = TTF_OpenFont(path(face), points);
    if (!f && Engine::exists())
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
