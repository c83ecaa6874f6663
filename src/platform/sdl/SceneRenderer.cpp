#include "platform/sdl/SceneRenderer.h"
// Sections: frame (recorded, replayed, compared with what is shown), world, canvas, images (full,
// partial fill, radial fill), labels, helpers.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace {
Uint8 Byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Color Shaded(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

struct WorldItem {
    int order;
    size_t sequence;
    const SpriteRenderer* sprite;
    const WorldText* text;
};

void CollectWorld(const Object* o, std::vector<WorldItem>& out) {
    if (o->removed() || !o->activeSelf() || o->GetComponent<Canvas>()) return;
    for (const auto& c : o->components()) {
        if (!c->enabled) continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
            out.push_back({s->sortingOrder, out.size(), s, nullptr});
        if (auto* t = dynamic_cast<const WorldText*>(c.get())) out.push_back({t->sortingOrder, out.size(), nullptr, t});
    }
    for (const Object* child : o->children()) CollectWorld(child, out);
}

// The shade and shift of a held button apply to it and everything drawn inside it.
bool UnderPressedButton(const Object* o) {
    for (; o; o = o->parent())
        if (auto* b = o->GetComponent<Button>(); b && b->pressed()) return true;
    return false;
}
}  // namespace

// ---------------------------------------------------------------- frame

void SceneRenderer::Draw(Engine& engine) {
    Record(engine);
    Replay();
}

void SceneRenderer::Record(Engine& engine) {
    // Sprites and text are made at the pixels they cover: the window's, or the canvas's for a screenshot.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    scaleX_ = sx > 0 ? sx : 1;
    scaleY_ = sy > 0 ? sy : 1;
    pixelScale_ = std::clamp(std::max(sx, sy), 0.25f, 4.0f);
    DrawList::View view;
    SDL_GetRendererOutputSize(renderer_, &view.width, &view.height);
    view.scaleX = scaleX_;
    view.scaleY = scaleY_;
    view.target = SDL_GetRenderTarget(renderer_);
    view.surface = softwareTarget;
    list_.Start(view);
    stats_.copies = stats_.scaled = stats_.blendedFills = stats_.fullScreenShades = 0;
    stats_.copied = 0;
    stats_.cleared = false;
    stats_.drawn.clear();
    stats_.texts.clear();
    const size_t spritesBefore = sprites_.madeInFrame(), textsBefore = texts_.renders();
    const std::vector<Object*> order = engine.events().UiDrawOrder();
    const size_t from = TopHidingPicture(order);
    if (from == kNone) {
        // The canvas has the window's shape; a rounding pixel at its edge shows the backdrop colour.
        // The clear paints the backdrop itself: no second full-screen fill. Under an opaque
        // picture that covers the canvas it would only be painted over.
        Color bg = Camera::main ? Camera::main->background : Color::Hex(0x10162F);
        list_.Clear({Byte(bg.r), Byte(bg.g), Byte(bg.b), 255});
        stats_.cleared = true;
        DrawWorld(engine);
    }
    DrawUi(order, from == kNone ? 0 : from);
    stats_.spritesMade = int(sprites_.madeInFrame() - spritesBefore);
    stats_.textsMade = int(texts_.renders() - textsBefore);
}

void SceneRenderer::Replay() { list_.Replay(renderer_, softwareTarget); }

bool SceneRenderer::ShowsTheSame() const { return shownValid_ && list_.DrawsLike(shown_); }

void SceneRenderer::Shown() {
    shown_ = list_;
    shownValid_ = true;
}

size_t SceneRenderer::PrepareFirstSight(Engine& engine, bool ahead) {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    pixelScale_ = std::clamp(std::max(sx, sy), 0.25f, 4.0f);
    wantOnly_ = true;
    ahead_ = ahead;
    textsLeft_ = 0;
    textDeadline_ = SDL_GetPerformanceCounter() + Uint64(double(SDL_GetPerformanceFrequency()) * kTextMsPerWalk / 1000.0);
    DrawAll(engine);
    wantOnly_ = false;
    return sprites_.MakeFirstSight(ahead) + textsLeft_;
}

// Ahead of a frame, a text not rendered yet is rendered now while the walk's share of time
// lasts, else left for the next walk; the frame itself then only copies it.
void SceneRenderer::WantText(const std::string& text, int size, Color color, bool bold, bool outline,
                             TextCache::Align align) {
    if (!ahead_ || texts_.Has(text, size, color, bold, outline, align)) return;
    if (SDL_GetPerformanceCounter() < textDeadline_)
        texts_.Get(text, size, color, bold, outline, align);
    else
        ++textsLeft_;
}

SDL_Texture* SceneRenderer::Sprite(const std::string& name, float w, float h) {
    if (!wantOnly_) return sprites_.Get(name, w, h);
    sprites_.Want(name, w, h);
    return nullptr;
}

void SceneRenderer::SyncSliderFills(Engine&) {
    for (Slider* slider : Slider::All()) {
        Object* o = slider->gameObject;
        if (!o || o->removed()) continue;
        Object* fill = o->Find("Fill");
        Image* image = fill ? fill->GetComponent<Image>() : nullptr;
        float span = slider->maxValue - slider->minValue;
        float amount = span > 0 ? std::clamp((slider->value() - slider->minValue) / span, 0.0f, 1.0f) : 1.0f;
        if (image) image->fillAmount = amount;
        Object* handle = o->Find("Handle");
        auto* track = o->GetComponent<RectTransform>();
        if (handle && track) handle->localPosition.x = amount * track->size.x;
    }
}

// What lies under a picture hiding the whole canvas (a loading screen's backdrop over the scene
// it leaves, an advert over the game, a screen's own backdrop over the clear) is not drawn, nor
// wanted: the software renderer pays for every pixel, and so does a GPU for every layer it fills
// over the whole screen (a phone's, or one rasterising on the CPU as a browser's often does).
// The topmost such picture's place in the draw order, or kNone.
size_t SceneRenderer::TopHidingPicture(const std::vector<Object*>& order) {
    for (size_t i = order.size(); i-- > 0;)
        if (HidesCanvas(order[i])) return i;
    return kNone;
}

// The world, then the canvases (the walk ahead of a frame).
void SceneRenderer::DrawAll(Engine& engine) {
    const std::vector<Object*> order = engine.events().UiDrawOrder();
    const size_t from = TopHidingPicture(order);
    if (from == kNone) DrawWorld(engine);
    DrawUi(order, from == kNone ? 0 : from);
}

// An opaque picture at full strength, unturned, made at the size it is drawn, over a rectangle
// holding the whole canvas.
bool SceneRenderer::HidesCanvas(const Object* o) {
    if (o->removed()) return false;
    const auto* image = o->GetComponent<Image>();
    if (!image || !image->enabled || image->screenShade || image->sprite.empty() || image->color.a < 1 ||
        image->preserveAspect || o->rotation() != 0)
        return false;
    if (image->fill != Image::Fill::None && image->fillAmount < 1) return false;
    Rect r = RectTransform::ScreenRectOf(o);
    if (UnderPressedButton(o)) r.y += kPressedShift;
    if (r.w <= 0 || r.h <= 0 || r.x > 0 || r.y > 0 || r.x + r.w < float(Screen::width) || r.y + r.h < float(Screen::height))
        return false;
    Vector2 size{r.w, r.h};
    if (image->cover) {
        const Vector2 nat = sprites_.NaturalSize(image->sprite);
        if (nat.x <= 0 || nat.y <= 0) return false;
        const float scale = std::max(r.w / nat.x, r.h / nat.y);
        size = {nat.x * scale, nat.y * scale};
    }
    return SpriteCache::IsOpaque(sprites_.Made(image->sprite, size.x * pixelScale_, size.y * pixelScale_));
}

// ---------------------------------------------------------------- world

void SceneRenderer::DrawWorld(Engine& engine) {
    const Camera* cam = Camera::main;
    if (!cam || !cam->gameObject || cam->gameObject->removed()) return;
    std::vector<WorldItem> items;
    for (const auto& o : engine.objects())
        if (!o->parent()) CollectWorld(o.get(), items);
    std::stable_sort(items.begin(), items.end(),
                     [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    const float ppu = cam->PixelsPerUnit();
    for (const auto& item : items) {
        const Object* o = item.sprite ? item.sprite->gameObject : item.text->gameObject;
        drawing_ = o;
        Vector3 at = cam->WorldToScreenPoint(o->position());
        Vector3 scale = o->lossyScale();
        float angle = -o->rotation();
        if (item.sprite) {
            const SpriteRenderer& s = *item.sprite;
            float w = s.size.x * ppu * std::fabs(scale.x), h = s.size.y * ppu * std::fabs(scale.y);
            if (w < 0.5f || h < 0.5f || s.color.a <= 0) continue;
            Rect dst{at.x - w / 2, at.y - h / 2, w, h};
            if (FarOffScreen(dst, angle)) continue;
            SDL_Texture* t = s.sprite.empty() ? nullptr : Sprite(s.sprite, w * pixelScale_, h * pixelScale_);
            if (wantOnly_) continue;
            if (t)
                DrawTexture(t, dst, angle, s.flipX != (scale.x < 0), scale.y < 0, s.color);
            else if (s.sprite.empty())
                FillRect(dst, s.color);
            else
                DrawPlaceholder(dst, angle);
        } else {
            const WorldText& wt = *item.text;
            const int size = std::max(1, int(std::lround(float(wt.fontSize) * textScale)));
            if (wantOnly_) {
                WantText(wt.text, FontPixels(size), wt.color, true, true, TextCache::Align::Center);
                continue;
            }
            auto text = texts_.Get(wt.text, FontPixels(size), wt.color, true, true, TextCache::Align::Center);
            if (!text.texture) continue;
            float w = text.w / pixelScale_ * std::fabs(scale.x), h = text.h / pixelScale_ * std::fabs(scale.y);
            DrawTexture(text.texture, {at.x - w / 2, at.y - h / 2, w, h}, angle, false, false, {1, 1, 1, wt.color.a});
        }
    }
}

// More than a screen beyond any edge, turned any way: neither drawn nor made (a map's far
// pages keep no texture; those next to the screen stay made for a scroll).
bool SceneRenderer::FarOffScreen(Rect r, float angle) {
    if (angle != 0) {  // the square around the turned picture
        const float side = std::sqrt(r.w * r.w + r.h * r.h);
        r = {r.x + r.w / 2 - side / 2, r.y + r.h / 2 - side / 2, side, side};
    }
    const float w = float(Screen::width), h = float(Screen::height);
    return r.x >= 2 * w || r.x + r.w <= -w || r.y >= 2 * h || r.y + r.h <= -h;
}

// ---------------------------------------------------------------- canvas

void SceneRenderer::DrawUi(const std::vector<Object*>& order, size_t from) {
    const Image* topShade = nullptr;
    for (size_t i = from; i < order.size(); ++i)
        if (Object* o = order[i]; !o->removed())
            for (const auto& c : o->components())
                if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->enabled && image->screenShade)
                    topShade = image;
    for (size_t i = from; i < order.size(); ++i) {
        Object* o = order[i];
        if (o->removed()) continue;
        drawing_ = o;
        alpha_ = CanvasGroup::AlphaOf(o);
        bool held = UnderPressedButton(o);
        Rect r = RectTransform::ScreenRectOf(o);
        if (held) r.y += kPressedShift;
        float shade = held ? kPressedShade : 1.0f;
        float angle = -o->rotation();
        for (const auto& c : o->components()) {
            if (!c->enabled) continue;
            if (auto* image = dynamic_cast<const Image*>(c.get()); image && (!image->screenShade || image == topShade))
                DrawImage(*image, r, angle, shade);
            if (auto* label = dynamic_cast<const Label*>(c.get())) DrawLabel(*label, r, shade, RectTransform::UiScale(o).y);
        }
    }
    alpha_ = 1;
}

// ---------------------------------------------------------------- images

void SceneRenderer::DrawImage(const Image& image, Rect r, float angle, float shade) {
    DrawImageClipped(image, r, angle, shade);
    if (image.cover && !wantOnly_) list_.Clip(nullptr);
}

void SceneRenderer::DrawImageClipped(const Image& image, Rect r, float angle, float shade) {
    Color c = Shaded(image.color, shade);
    c.a *= alpha_;
    if (c.a <= 0) return;
    bool flipX = r.w < 0, flipY = r.h < 0;
    if (flipX) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (flipY) {
        r.y += r.h;
        r.h = -r.h;
    }
    if (r.w < 0.5f || r.h < 0.5f) return;
    float amount = image.fill == Image::Fill::None ? 1.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    SDL_Texture* t = nullptr;
    if (image.slice > 0 && amount >= 1 && angle == 0 && !image.sprite.empty() && DrawSliced(image, r, c)) return;
    if (!image.sprite.empty()) {
        if (image.preserveAspect || image.cover) {
            Vector2 nat = sprites_.NaturalSize(image.sprite);
            if (nat.x > 0 && nat.y > 0) {
                float s = image.cover ? std::max(r.w / nat.x, r.h / nat.y) : std::min(r.w / nat.x, r.h / nat.y);
                Rect fit{r.x + (r.w - nat.x * s) / 2, r.y + (r.h - nat.y * s) / 2, nat.x * s, nat.y * s};
                if (image.cover) {
                    SDL_Rect clip{int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.w)), int(std::ceil(r.h))};
                    if (!wantOnly_) list_.Clip(&clip);
                }
                r = fit;
            }
        }
        t = Sprite(image.sprite, r.w * pixelScale_, r.h * pixelScale_);
        if (wantOnly_) return;
        if (!t) {
            DrawPlaceholder(r, angle);
            return;
        }
    }
    if (wantOnly_) return;
    if (amount >= 1) {
        if (t)
            DrawTexture(t, r, angle, flipX, flipY, c);
        else
            FillRect(r, c);
        return;
    }
    if (image.fill == Image::Fill::Radial)
        DrawRadial(t, r, amount, c);
    else
        DrawPartial(t, r, image, c);
}

// The sprite made at the size that draws its border at one canvas pixel a view box unit (less
// when the rect is too small for two borders), then cut in nine: corners copied as they are,
// edges stretched along their length, the middle both ways.
bool SceneRenderer::DrawSliced(const Image& image, Rect r, Color c) {
    const Vector2 nat = sprites_.NaturalSize(image.sprite);
    if (nat.x <= 2 * image.slice || nat.y <= 2 * image.slice) return false;
    const float k = std::min({1.0f, r.w / (2 * image.slice), r.h / (2 * image.slice)});
    SDL_Texture* t = Sprite(image.sprite, nat.x * k * pixelScale_, nat.y * k * pixelScale_);
    if (wantOnly_) return true;
    if (!t) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const float bx = image.slice * float(tw) / nat.x, by = image.slice * float(th) / nat.y;  // texture pixels
    const float ex = image.slice * k, ey = image.slice * k;                                // canvas pixels
    const float srcX[4] = {0, bx, float(tw) - bx, float(tw)}, srcY[4] = {0, by, float(th) - by, float(th)};
    const float dstX[4] = {r.x, r.x + ex, r.x + r.w - ex, r.x + r.w}, dstY[4] = {r.y, r.y + ey, r.y + r.h - ey, r.y + r.h};
    const Look look = LookOf(t, c);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{int(std::lround(srcX[col])), int(std::lround(srcY[row])), int(std::lround(srcX[col + 1] - srcX[col])),
                         int(std::lround(srcY[row + 1] - srcY[row]))};
            // Whole pixels edge to edge, so no seam shows between the pieces.
            const float x0 = std::round(dstX[col] * pixelScale_) / pixelScale_, x1 = std::round(dstX[col + 1] * pixelScale_) / pixelScale_;
            const float y0 = std::round(dstY[row] * pixelScale_) / pixelScale_, y1 = std::round(dstY[row + 1] * pixelScale_) / pixelScale_;
            SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            Count(t, dst, 0, look.blend);
            list_.Copy(t, look.mod, look.blend, &src, dst);
        }
    return true;
}

// Horizontal fills from the left, vertical from the bottom.
void SceneRenderer::DrawPartial(SDL_Texture* t, Rect r, const Image& image, Color c) {
    float a = std::clamp(image.fillAmount, 0.0f, 1.0f);
    bool horizontal = image.fill == Image::Fill::Horizontal;
    Rect dst = horizontal ? Rect{r.x, r.y, r.w * a, r.h} : Rect{r.x, r.y + r.h * (1 - a), r.w, r.h * a};
    if (!t) {
        FillRect(dst, c);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    SDL_Rect src = horizontal ? SDL_Rect{0, 0, std::max(1, int(std::lround(tw * a))), th}
                              : SDL_Rect{0, int(std::lround(th * (1 - a))), tw, std::max(1, int(std::lround(th * a)))};
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    ++stats_.copies;
    ++stats_.scaled;
    stats_.copied += double(d.w * scaleX_) * double(d.h * scaleY_);
    const Look look = LookOf(t, c);
    Keep(t, d, look.blend);
    list_.Copy(t, look.mod, look.blend, &src, d);
}

// Clockwise from the top, as a fan of triangles reaching the rectangle's edge.
void SceneRenderer::DrawRadial(SDL_Texture* t, Rect r, float amount, Color c) {
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2, end = amount * 360.0f;
    std::vector<float> angles;
    for (float a = 0; a < end; a += 6.0f) angles.push_back(a);
    const float ca = std::atan2(r.w / 2, r.h / 2) * 180.0f / float(M_PI);  // top-right corner
    for (float a : {ca, 180 - ca, 180 + ca, 360 - ca})
        if (a < end) angles.push_back(a);
    angles.push_back(end);
    std::sort(angles.begin(), angles.end());
    SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
    auto vertexAt = [&](float deg) {
        float rad = deg * float(M_PI) / 180.0f;
        float dx = std::sin(rad), dy = -std::cos(rad);
        float tx = std::fabs(dx) > 1e-6f ? (r.w / 2) / std::fabs(dx) : 1e9f;
        float ty = std::fabs(dy) > 1e-6f ? (r.h / 2) / std::fabs(dy) : 1e9f;
        float k = std::min(tx, ty);
        float x = cx + dx * k, y = cy + dy * k;
        return SDL_Vertex{{x, y}, col, {(x - r.x) / r.w, (y - r.y) / r.h}};
    };
    SDL_Vertex centre{{cx, cy}, col, {0.5f, 0.5f}};
    std::vector<SDL_Vertex> tris;
    for (size_t i = 0; i + 1 < angles.size(); ++i) {
        if (angles[i + 1] - angles[i] < 1e-4f) continue;
        tris.push_back(centre);
        tris.push_back(vertexAt(angles[i]));
        tris.push_back(vertexAt(angles[i + 1]));
    }
    // The vertices carry the colour.
    list_.Geometry(t, !t || c.a < 1 || !SpriteCache::IsOpaque(t), tris);
}

// ---------------------------------------------------------------- labels

void SceneRenderer::DrawLabel(const Label& label, Rect r, float shade, float scale) {
    Color c = Shaded(label.color, shade);
    c.a *= alpha_;
    if (c.a <= 0 || label.text.empty()) return;
    auto align = label.align == Label::Align::Left    ? TextCache::Align::Left
                 : label.align == Label::Align::Right ? TextCache::Align::Right
                                                      : TextCache::Align::Center;
    const float asked = float(label.fontSize) * std::fabs(scale) * textScale;
    const int fontSize = std::max(1, int(std::lround(asked)));
    const std::string shown =
        label.wrap ? texts_.Wrap(label.text, FontPixels(fontSize), label.bold, label.outline, FontPixels(int(std::fabs(r.w))))
                   : label.text;
    if (wantOnly_) {
        WantText(shown, FontPixels(fontSize), c, label.bold, label.outline, align);
        return;
    }
    auto text = texts_.Get(shown, FontPixels(fontSize), c, label.bold, label.outline, align);
    if (!text.texture) return;
    float w = text.w / pixelScale_, h = text.h / pixelScale_;
    float box = std::fabs(r.w);
    float drawn = float(fontSize);
    if (box > 0 && w > box) {  // too long for its box: shrink rather than spill over
        h *= box / w;
        drawn *= box / w;
        w = box;
    }
    // Lines that wrap to more than their box holds (a longer language, larger text) shrink too.
    if (label.wrap && std::fabs(r.h) > 0 && h > std::fabs(r.h)) {
        const float k = std::fabs(r.h) / h;
        w *= k;
        h *= k;
        drawn *= k;
    }
    float x = label.align == Label::Align::Left    ? r.x
              : label.align == Label::Align::Right ? r.x + r.w - w
                                                   : r.x + (r.w - w) / 2;
    float y = r.y + (r.h - h) / 2;
    if (keepTexts) stats_.texts.push_back({drawing_, r, {x, y, w, h}, asked, drawn});
    DrawTexture(text.texture, {x, y, w, h}, 0, false, false, {1, 1, 1, c.a});
}

// ---------------------------------------------------------------- helpers

// An opaque picture drawn at full strength is copied, not blended: a full-screen backdrop is most
// of a frame's pixels, and blending reads every one of them back.
SceneRenderer::Look SceneRenderer::LookOf(SDL_Texture* t, Color c) {
    return {{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, !(c.a >= 1 && SpriteCache::IsOpaque(t))};
}

void SceneRenderer::DrawTexture(SDL_Texture* t, Rect r, float angle, bool flipX, bool flipY, Color c) {
    const Look look = LookOf(t, c);
    SDL_FRect d{r.x, r.y, r.w, r.h};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0) d = PixelExact(t, d);
    Count(t, d, angle, look.blend);
    list_.Copy(t, look.mod, look.blend, nullptr, d, angle, SDL_RendererFlip(flip));
}

// A texture made for this size lands on whole pixels at exactly its own size, so the renderer
// copies it as it is instead of stretching it by a pixel (the software renderer truncates the
// scaled rectangle, hence the quarter pixel).
SDL_FRect SceneRenderer::PixelExact(SDL_Texture* t, SDL_FRect d) const {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return d;
    if (std::fabs(d.w * scaleX_ - float(tw)) > 1.0f || std::fabs(d.h * scaleY_ - float(th)) > 1.0f) return d;
    const float x = std::round(d.x * scaleX_), y = std::round(d.y * scaleY_);
    return SDL_FRect{(x + 0.25f) / scaleX_, (y + 0.25f) / scaleY_, (float(tw) + 0.25f) / scaleX_, (float(th) + 0.25f) / scaleY_};
}

void SceneRenderer::Count(SDL_Texture* t, SDL_FRect d, float angle, bool blended) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    const int w = int(d.w * scaleX_), h = int(d.h * scaleY_);
    ++stats_.copies;
    if (angle != 0 || w != tw || h != th) ++stats_.scaled;
    stats_.copied += double(w) * double(h);
    Keep(t, d, blended);
}

void SceneRenderer::Keep(SDL_Texture* t, SDL_FRect d, bool blended) {
    if (!keepCopies) return;
    stats_.drawn.push_back({t, int(d.x * scaleX_), int(d.y * scaleY_), int(d.w * scaleX_), int(d.h * scaleY_), drawing_, blended});
}

void SceneRenderer::FillRect(Rect r, Color c) {
    if (c.a < 1) {
        ++stats_.blendedFills;
        if (r.x <= 0 && r.y <= 0 && r.x + r.w >= float(Screen::width) && r.y + r.h >= float(Screen::height))
            ++stats_.fullScreenShades;
    }
    list_.Fill({r.x, r.y, r.w, r.h}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
}

// A missing sprite shows as a magenta box with a cross, so it is seen and named in the log.
void SceneRenderer::DrawPlaceholder(Rect r, float) {
    FillRect(r, {1, 0, 1, 0.6f});
    const SDL_Color dark{30, 0, 30, 255};
    list_.Outline({r.x, r.y, r.w, r.h}, dark);
    list_.Line(r.x, r.y, r.x + r.w, r.y + r.h, dark);
    list_.Line(r.x + r.w, r.y, r.x, r.y + r.h, dark);
}
