/*
 * Turns text into textures with SDL2_ttf and keeps them for reuse. get() hashes the text and style
 * to find a bucket, compares the entries there in full, and calls render() only on a miss.
 * render() draws the letters, over a wider outline if one is asked for, into one image and uploads
 * it. Each hit stamps the entry with the caller's frame number, which evict() later compares with
 * its own, so both must be given the same counter.
 */
#include "platform/render/TextCache.h"

#include <algorithm>

namespace ph {
namespace {

// Two texts may share a hash: get() compares text and style as well, so a collision costs only a
// longer search.
uint64_t hashOf(const std::string& text, const TextStyle& s) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xff;
            h *= 1099511628211ULL;
        }
    };
    // Unsigned, so that UTF-8 bytes above 127 are not sign-extended into the upper bits of the
    // hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    mix(static_cast<uint64_t>(s.lineHeight) | (static_cast<uint64_t>(s.wrapWidth) << 20) |
        (static_cast<uint64_t>(s.align + 1) << 40) | (static_cast<uint64_t>(s.bold) << 44));
    mix((static_cast<uint64_t>(s.fill) << 32) | s.outline);
    return h;
}

// A field added to TextStyle must be compared here, or texts differing only in it would share a
// texture.
bool sameStyle(const TextStyle& a, const TextStyle& b) {
    return a.lineHeight == b.lineHeight && a.wrapWidth == b.wrapWidth && a.align == b.align && a.bold == b.bold &&
           a.fill == b.fill && a.outline == b.outline;
}

// The alignment is state of the font, which other styles may use, so it is set before each
// rendering. The caller frees the returned surface.
SDL_Surface* renderLines(TTF_Font* font, const std::string& text, const TextStyle& style, SDL_Color color) {
    TTF_SetFontWrappedAlign(font, style.align < 0 ? TTF_WRAPPED_ALIGN_LEFT
                                  : style.align > 0 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(std::max(0, style.wrapWidth)));
    if (!s) return nullptr;
    // composite() reads whole 32-bit pixels with alpha in the top byte, so the surface is brought
    // to that layout first.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return argb;
}

// Red is the top byte: 0xff8000ff gives 255, 128, 0, 255.
SDL_Color toSdl(uint32_t rgba) {
    return {static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16), static_cast<Uint8>(rgba >> 8),
            static_cast<Uint8>(rgba)};
}

// Composites an ARGB8888 surface over a premultiplied RGBA image at (dx, dy) from the top left.
void composite(Image& dst, SDL_Surface* src, int dx, int dy) {
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        // Rows and columns that fall outside the image are skipped, so an oversized surface is cut
        // off instead of writing past the pixels.
        if (ty < 0 || ty >= dst.height) continue;
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst.width) continue;
            const uint32_t v = row[x];
            const uint32_t a = v >> 24;
            uint8_t* p = &dst.pixels[(static_cast<size_t>(ty) * static_cast<size_t>(dst.width) + static_cast<size_t>(tx)) * 4];
            const uint32_t rgb[3] = {(v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff};
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((rgb[c] * a + p[c] * (255 - a)) / 255);
            // An opaque pixel stays opaque: 128 over 255 gives 128 + 255 * 127 / 255 = 255.
            p[3] = static_cast<uint8_t>(a + p[3] * (255 - a) / 255);
        }
    }
    SDL_UnlockSurface(src);
}

}  // namespace

std::unique_ptr<TextCache::Entry> TextCache::render(const std::string& text, const TextStyle& style) {
    TTF_Font* font = fonts_.font(style.bold ? FontFace::SansBold : FontFace::Sans, style.lineHeight);
    if (!font) return nullptr;
    SDL_Surface* body = renderLines(font, text, style, toSdl(style.fill));
    if (!body) return nullptr;
    // The outline's width in pixels: a line height of 32 gives 2, one of 10 still gives 1, and an
    // outline colour with alpha 0 gives none.
    const int ring = (style.outline & 0xff) ? std::max(1, style.lineHeight / 14) : 0;
    auto e = std::make_unique<Entry>();
    Image img;
    img.width = body->w + ring * 2;
    img.height = body->h + ring * 2;
    img.pixels.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 0);
    if (ring > 0) {
        TTF_SetFontOutline(font, ring);
        if (SDL_Surface* o = renderLines(font, text, style, toSdl(style.outline))) {
            composite(img, o, 0, 0);
            SDL_FreeSurface(o);
        }
        // The font is used again for other texts, so the outline must not stay set on it, even
        // when its rendering failed.
        TTF_SetFontOutline(font, 0);
    }
    // Shifted by the ring so that the letters sit in the middle of their outline.
    composite(img, body, ring, ring);
    SDL_FreeSurface(body);
    // Straight alpha to premultiplied, as every texture of the renderer is.
    for (size_t i = 0; i < img.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) img.pixels[i + static_cast<size_t>(c)] = static_cast<uint8_t>(img.pixels[i + static_cast<size_t>(c)] * img.pixels[i + 3] / 255);
    e->texture.upload(img, false);
    e->size = {img.width, img.height};
    e->text = text;
    e->style = style;
    return e;
}

// The returned pointer outlives growth of the bucket, since entries are held by unique_ptr, but
// not the evict() that drops the entry.
const TextCache::Entry* TextCache::get(const std::string& text, const TextStyle& style, uint64_t frame) {
    if (text.empty()) return nullptr;
    const uint64_t h = hashOf(text, style);
    // This adds an empty bucket for a new hash. If rendering fails it stays empty until evict()
    // removes it, and the next call tries again.
    auto& bucket = entries_[h];
    for (auto& e : bucket)
        if (e->text == text && sameStyle(e->style, style)) {
            e->lastUsed = frame;
            return e.get();
        }
    auto e = render(text, style);
    if (!e) return nullptr;
    e->lastUsed = frame;
    bucket.push_back(std::move(e));
    ++count_;
    return bucket.back().get();
}

// With lastUsed 100 and 120 idle frames, an entry survives frame 220 and goes at 221. Adding on
// the left avoids an unsigned wrap when lastUsed is ahead of `frame`.
void TextCache::evict(uint64_t frame, uint64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto& bucket = it->second;
        const size_t before = bucket.size();
        bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                    [&](const std::unique_ptr<Entry>& e) { return e->lastUsed + idleFrames < frame; }),
                     bucket.end());
        count_ -= before - bucket.size();
        it = bucket.empty() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace ph
