#pragma once
// Rendered strings: one texture per text, size, colour, weight, outline and alignment, kept
// while it is drawn and freed after a while unused (damage numbers come and go).
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

class TextCache {
public:
    enum class Align { Left, Center, Right };
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    explicit TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the bold and regular faces; the error names the file that failed.
    bool Open(const std::string& boldFont, const std::string& regularFont, std::string* error);
    // Colour alpha is not part of the texture: apply it with the alpha mod when drawing.
    Text Get(const std::string& text, int size, Color color, bool bold, bool outline, Align align);
    bool Has(const std::string& text, int size, Color color, bool bold, bool outline, Align align) const;
    // The text broken into lines at spaces so that each line, rim included, fits `width` pixels.
    std::string Wrap(const std::string& text, int size, bool bold, bool outline, float width);
    size_t renders() const { return renders_; }  // texts rendered so far
    void Sweep();
    size_t TextureCount() const { return texts_.size(); }
    size_t TextureBytes() const;
    size_t FacesOpen() const { return fonts_.size(); }  // one a size, weight and outline

    static constexpr Color kOutline = Color::Hex(0x1A1026);
    // The dark rim's width around text of a size: wide enough to see at the smallest size.
    static int OutlinePixels(int size) { return size / 12 > 2 ? size / 12 : 2; }

private:
    using Key = std::tuple<std::string, int, uint32_t, bool, bool, int>;
    static Key KeyOf(const std::string& text, int size, Color color, bool bold, bool outline, Align align);
    struct Entry {
        Text text;
        int64_t lastUsed = 0;
    };
    TTF_Font* Font(int size, bool bold, int outline);
    Text Render(const std::string& text, int size, Color color, bool bold, bool outline, Align align);

    SDL_Renderer* renderer_;
    std::string boldPath_, regularPath_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> texts_;
    bool ttfStarted_ = false;
    size_t renders_ = 0;
};
