/*
 * Draws a text layer by rendering the whole string to a bitmap once, then resampling it onto the
 * canvas. drawText() picks the font size and scale, renderRun() turns the font library's surface
 * into premultiplied pixels, and stamp() blends them in. Shadow, outline and body share one centre
 * and scale and go down in that order, so the body ends up on top. An empty bitmap stands for a
 * failed render.
 */
#include "platform/render/SpriteText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace ph::sprite {
namespace {

// A rendered glyph run: premultiplied pixels, rows from the top.
struct Bitmap {
    int w = 0, h = 0;
    std::vector<Pixel> px;
    // Coordinates past an edge repeat the border pixel. The bitmap must have pixels, which stamp()
    // checks first by its width.
    [[nodiscard]] Pixel at(int x, int y) const {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    }
    [[nodiscard]] Pixel bilinear(float x, float y) const {
        // Pixel centres lie at half coordinates: x 2.5 reads column 2 alone, and x 3 mixes columns
        // 2 and 3 equally.
        const float fx = x - 0.5f, fy = y - 0.5f;
        // Floor, not a plain cast, because fx goes negative near the left edge: x 0.2 gives -0.3,
        // which must become column -1.
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
        const Pixel a = at(x0, y0) * (1 - tx) + at(x0 + 1, y0) * tx;
        const Pixel b = at(x0, y0 + 1) * (1 - tx) + at(x0 + 1, y0 + 1) * tx;
        // Outside the bitmap there is nothing.
        if (x < 0 || y < 0 || x > static_cast<float>(w) || y > static_cast<float>(h)) return Pixel(0.0f);
        return a * (1 - ty) + b * ty;
    }
};

Bitmap renderRun(TTF_Font* font, const std::string& text, const Color& color, bool keepColours) {
    Bitmap b;
    // Rendered in white so that a word's alpha is its coverage; the layer's colour is put in
    // below.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return b;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return b;
    b.w = argb->w;
    b.h = argb->h;
    b.px.resize(static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
    SDL_LockSurface(argb);
    for (int y = 0; y < b.h; ++y) {
        // Rows are stepped by pitch in bytes, since a surface may pad them beyond w * 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < b.w; ++x) {
            const uint32_t v = row[x];
            const float a = static_cast<float>((v >> 24) & 0xff) / 255.0f;
            glm::vec3 rgb{static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
                          static_cast<float>(v & 0xff) / 255.0f};
            if (!keepColours) rgb = {color.r, color.g, color.b};
            const float alpha = a * (keepColours ? 1.0f : color.a);
            // Colour is multiplied by alpha here, so blending neighbours in bilinear() lets no
            // colour bleed in from transparent pixels.
            b.px[static_cast<size_t>(y) * static_cast<size_t>(b.w) + static_cast<size_t>(x)] = Pixel(rgb * alpha, alpha);
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return b;
}

// Places a bitmap with its centre at `centre` (pixels from the bottom left), scaled by `scale`.
void stamp(Canvas2D& canvas, const Bitmap& b, glm::vec2 centre, float scale, float opacity, glm::vec2 shift = {}) {
    if (b.w == 0 || scale <= 0.0f) return;
    const float w = static_cast<float>(b.w) * scale, h = static_cast<float>(b.h) * scale;
    const float left = centre.x - w * 0.5f + shift.x, bottom = centre.y - h * 0.5f + shift.y;
    // The covered range is rounded outwards and cut to the canvas, so text hanging over an edge is
    // clipped.
    const int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(canvas.width(), static_cast<int>(std::ceil(left + w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom))), y1 = std::min(canvas.height(), static_cast<int>(std::ceil(bottom + h)));
    // Several taps a pixel when shrinking, so big emoji bitmaps come out smooth.
    const int taps = std::clamp(static_cast<int>(std::ceil(1.0f / scale)), 1, 6);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Pixel sum(0.0f);
            for (int ty = 0; ty < taps; ++ty)
                for (int tx = 0; tx < taps; ++tx) {
                    // Taps sit at the centres of equal cells within the pixel: with scale 0.5
                    // there are 2 a side, at 0.25 and 0.75.
                    const float px = static_cast<float>(x) + (static_cast<float>(tx) + 0.5f) / static_cast<float>(taps);
                    const float py = static_cast<float>(y) + (static_cast<float>(ty) + 0.5f) / static_cast<float>(taps);
                    const float sx = (px - left) / scale, sy = (bottom + h - py) / scale;  // bitmap rows run down
                    sum += b.bilinear(sx, sy);
                }
            // Averages the taps and applies opacity in one factor; on premultiplied pixels it must
            // scale all four channels.
            over(canvas.at(x, y), sum * (opacity / static_cast<float>(taps * taps)));
        }
}

}  // namespace

void drawText(Canvas2D& canvas, const RecipeLayer& l, glm::ivec2 size, FontLibrary& fonts) {
    const LayerFrame f = frameOf(l, size);
    // Height in pixels, kept to at least 1 for the font request: a half height of 64 and l.height
    // 0.6 give 76.8, rounded to a 77 pixel font.
    const float lineHeight = std::max(1.0f, l.height * f.half.y * 2.0f);
    const bool emoji = l.font == FontFace::Emoji;
    TTF_Font* font = fonts.font(l.font, static_cast<int>(std::lround(lineHeight)));
    if (!font) return;
    Bitmap body = renderRun(font, l.text, l.color, emoji);
    if (body.w == 0) return;
    // Emoji come in one bitmap size; words are drawn at their size already.
    float scale = emoji ? lineHeight / static_cast<float>(body.h) : 1.0f;
    const float maxW = f.half.x * 2.0f;
    // A run wider than the layer shrinks as a whole, keeping its proportions: 200 pixels in a 100
    // pixel layer gives scale 0.5.
    if (static_cast<float>(body.w) * scale > maxW) scale = maxW / static_cast<float>(body.w);
    const glm::vec2 centre = f.centre + l.offset * f.half * 2.0f;
    if (l.shadowColor.a > 0.0f) {
        Bitmap shadow = body;
        // Keeps just the alpha of the body, so the shadow has its outline in a single colour, even
        // for emoji.
        for (Pixel& p : shadow.px) p = premultiplied(l.shadowColor, p.w);
        stamp(canvas, shadow, centre, scale, l.opacity, l.shadowOffset);
    }
    if (l.outlineWidth > 0.0f && !emoji) {
        // The outline is made in bitmap pixels and shrinks with the run, so it is divided by the
        // scale: width 4 at scale 0.5 needs 8.
        const int px = std::max(1, static_cast<int>(std::lround(l.outlineWidth / scale)));
        TTF_SetFontOutline(font, px);
        Bitmap ring = renderRun(font, l.text, l.outlineColor, false);
        // The outline is a setting of the font itself, so it must be cleared or later text drawn
        // with this font would be outlined too.
        TTF_SetFontOutline(font, 0);
        // The outlined run is larger on every side, but stamping by centre keeps it lined up with
        // the body.
        stamp(canvas, ring, centre, scale, l.opacity);
    }
    stamp(canvas, body, centre, scale, l.opacity);
}

}  // namespace ph::sprite
