/*
 * Turns strings into SDL textures and keeps them for reuse. Open has to come first: it starts
 * SDL_ttf and sets the font paths that Font opens faces from on demand. Get looks a string up by
 * its key, has Render draw it on a miss, and stamps the entry with the frame number that Sweep
 * later judges it by. Textures and faces stay owned by the cache.
 */
#include "platform/sdl/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/Time.h"

namespace {
constexpr int64_t kUnusedFrames = 300;

// Clamps first, so an out-of-range channel can't wrap in the cast; the added half rounds to
// nearest, so 0.5 gives 128 and 1.0 gives 255.
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// Leaves alpha out, so text that fades keeps one key: (1, 0.5, 0) packs to 0xFF8000 at any alpha.
uint32_t PackRgb(Color c) { return uint32_t(Byte(c.r)) << 16 | uint32_t(Byte(c.g)) << 8 | Byte(c.b); }
int OutlineOf(int size) { return TextCache::OutlinePixels(size); }
}  // namespace

// Faces are closed before TTF_Quit, which ends the library they belong to. The renderer has to
// outlive the cache, as destroying it frees its textures too.
TextCache::~TextCache() {
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.text.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::Open(const std::string& boldFont, const std::string& regularFont, std::string* error) {
    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            *error = std::string("cannot start the font renderer: ") + TTF_GetError();
            return false;
        }
        // Remembered so that a second Open after a failed font doesn't start the library again,
        // and the destructor's single TTF_Quit balances it.
        ttfStarted_ = true;
    }
    boldPath_ = boldFont;
    regularPath_ = regularFont;
    // Opening one size proves the file can be read; the face stays in fonts_ for later use.
    if (!Font(32, true, 0)) {
        *error = "cannot open the font " + boldFont + ": " + TTF_GetError();
        return false;
    }
    if (!Font(32, false, 0)) {
        *error = "cannot open the font " + regularFont + ": " + TTF_GetError();
        return false;
    }
    return true;
}

// The outline is a setting on the face itself, so each width gets its own face. A failed open
// isn't stored and is tried again on the next call.
TTF_Font* TextCache::Font(int size, bool bold, int outline) {
    auto key = std::make_tuple(size, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), size);
    if (f && outline > 0) TTF_SetFontOutline(f, outline);
    if (f) fonts_[key] = f;
    return f;
}

// Sizes above 512 share one key and one texture, so 600 is drawn as 512. Alignment counts because
// it is baked into the pixels of multi-line text.
TextCache::Key TextCache::KeyOf(const std::string& text, int size, Color color, bool bold, bool outline, Align align) {
    return {text, std::min(size, 512), PackRgb(color), bold, outline, int(align)};
}

// Tells whether Get would need no rendering, hence true for empty text or a size of 0. It leaves
// lastUsed alone, so asking doesn't keep an entry alive.
bool TextCache::Has(const std::string& text, int size, Color color, bool bold, bool outline, Align align) const {
    return text.empty() || size <= 0 || texts_.count(KeyOf(text, size, color, bold, outline, align)) != 0;
}

std::string TextCache::Wrap(const std::string& text, int size, bool bold, bool outline, float width) {
    TTF_Font* face = Font(size, bold, 0);
    if (!face || width <= 0) return text;
    // The rim takes its width on both sides: at size 48 it is 4 pixels, so a width of 200 leaves
    // 192 for the letters.
    const float room = width - (outline ? 2.0f * float(OutlinePixels(size)) : 0.0f);
    auto fits = [&](const std::string& line) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(face, line.c_str(), &w, &h) == 0 && float(w) <= room;
    };
    std::string out, line, word;
    auto flush = [&] {
        if (word.empty()) return;
        const std::string joined = line.empty() ? word : line + " " + word;
        // A word too wide for the room still gets a line to itself and is never split.
        if (line.empty() || fits(joined)) {
            line = joined;
        } else {
            out += line + "\n";
            line = word;
        }
        word.clear();
    };
    for (char c : text) {
        if (c == ' ') {
            flush();
        } else if (c == '\n') {
            // Places the pending word before the break, else it would land on the next line.
            flush();
            out += line + "\n";
            line.clear();
        } else {
            word += c;
        }
    }
    flush();
    return out + line;
}

TextCache::Text TextCache::Get(const std::string& text, int size, Color color, bool bold, bool outline, Align align) {
    if (text.empty() || size <= 0) return {};
    const Key key = KeyOf(text, size, color, bold, outline, align);
    // Takes the capped size back from the key, so the texture matches what it is filed under.
    size = std::get<1>(key);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        ++renders_;
        // A failed render is stored as well, with a null texture, so it isn't repeated on each
        // call. The 0 is replaced by the stamp below.
        it = texts_.emplace(key, Entry{Render(text, size, color, bold, outline, align), 0}).first;
    }
    it->second.lastUsed = Time::frameCount;
    return it->second.text;
}

TextCache::Text TextCache::Render(const std::string& text, int size, Color color, bool bold, bool outline,
                                  Align align) {
    TTF_Font* face = Font(size, bold, 0);
    if (!face) return {};
    int wrapAlign = align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER;
    // Alignment is state on the shared face, so it is set before each render.
    TTF_SetFontWrappedAlign(face, wrapAlign);
    SDL_Color fill{Byte(color.r), Byte(color.g), Byte(color.b), 255};
    // A wrap length of 0 breaks only at newlines, such as those Wrap puts in.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), fill, 0);
    if (!surface) return {};
    if (outline) {
        int o = OutlineOf(size);
        TTF_Font* rim = Font(size, bold, o);
        SDL_Surface* back = nullptr;
        if (rim) {
            TTF_SetFontWrappedAlign(rim, wrapAlign);
            SDL_Color dark{Byte(kOutline.r), Byte(kOutline.g), Byte(kOutline.b), 255};
            back = TTF_RenderUTF8_Blended_Wrapped(rim, text.c_str(), dark, 0);
        }
        if (back) {
            SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
            // The rim's surface reaches o pixels further on each side, so the fill goes in at (o,
            // o) to sit centred. Without a rim the plain text is kept.
            SDL_Rect at{o, o, surface->w, surface->h};
            SDL_BlitSurface(surface, nullptr, back, &at);
            SDL_FreeSurface(surface);
            surface = back;
        }
    }
    Text out;
    out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    out.w = surface->w;
    out.h = surface->h;
    SDL_FreeSurface(surface);
    if (out.texture) {
        SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(out.texture, SDL_ScaleModeLinear);
    }
    return out;
}

void TextCache::Sweep() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // An entry last used in frame 100 survives frame 400 and goes in 401.
        if (Time::frameCount - it->second.lastUsed > kUnusedFrames) {
            SDL_DestroyTexture(it->second.text.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextCache::TextureBytes() const {
    size_t bytes = 0;
    // Counts 4 bytes a pixel: a 200 by 50 text adds 40000.
    for (const auto& [key, e] : texts_) bytes += size_t(e.text.w) * size_t(e.text.h) * 4;
    return bytes;
}
