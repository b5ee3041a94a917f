#pragma once
#include <map>
#include <string>
#include <utility>

#include <SDL_ttf.h>
#include <glm/vec2.hpp>

namespace ph {

/// The game's typefaces: DejaVu Sans (regular and bold) for words, Noto Color Emoji for icons.
enum class FontFace { Sans, SansBold, Emoji };

/// Opens fonts through SDL2_ttf, one per face and size, kept open. Works without a window or GL.
class FontLibrary {
public:
    /// Whether a font that cannot be opened is written to the event log (the log is the main
    /// thread's: a library on another thread stays quiet).
    enum class Failures { Logged, Quiet };
    /// Starts SDL2_ttf for this library. Libraries on different threads may be used at once: each
    /// opens its own faces, and opening and closing faces is serialised between them.
    explicit FontLibrary(Failures failures = Failures::Logged);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// False when SDL2_ttf could not start (then every font is null and sizes are estimates).
    [[nodiscard]] bool ready() const noexcept { return ready_; }
    /// The face at a size whose lines are `lineHeight` pixels apart; the emoji face has one
    /// size (its bitmaps are scaled by whoever draws them). Null when the font file is missing.
    TTF_Font* font(FontFace face, int lineHeight);
    /// Width and height in pixels of UTF-8 text ('\n' breaks lines) with lines `lineHeight` apart.
    [[nodiscard]] glm::vec2 measure(const std::string& text, float lineHeight, FontFace face = FontFace::SansBold);

    /// The file of a face.
    [[nodiscard]] static const char* path(FontFace face) noexcept;
    /// The emoji font's only bitmap size, in points.
    static constexpr int kEmojiPointSize = 109;

private:
    int pointSizeFor(FontFace face, int lineHeight);
    bool ready_ = false;
    Failures failures_;
    std::map<std::pair<FontFace, int>, TTF_Font*> open_;
    std::map<FontFace, float> lineSkipPerPoint_;
};

}  // namespace ph
