#pragma once
// What a drawn-frame benchmark drew, checked: the named scene's own pictures, no advert or
// other object living across scenes over them, no loading screen; and the physical floor of
// such a frame on this machine, measured in the same run: a memcpy of the whole frame plus a
// vectorised blend of as many pixels as the frame drew see-through.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SceneRenderer.h"

namespace bench {

struct DrawnCheck {
    int scene = -1;
    int own = 0;          // copies of the scene's own objects
    int acrossScenes = 0; // copies of objects living across scenes (an advert, a banner)
    int loading = 0;      // copies of the loading screen
    int shades = 0;       // modal shades shown (a popup left open)
    double seeThrough = 0;  // output pixels drawn blended
    bool Honest(int wanted) const { return scene == wanted && own > 0 && acrossScenes == 0 && loading == 0 && shades == 0; }
    std::string Text(int wanted) const {
        char line[256];
        std::snprintf(line, sizeof line, "drew scene %d (%s): %d copies of its own objects, %d of objects across scenes, %d of a loading screen, %d shades",
                      scene, Honest(wanted) ? "as named" : "NOT what is named", own, acrossScenes, loading, shades);
        return line;
    }
};

inline bool UnderLoadingScreen(const Object* o) {
    for (; o; o = o->parent())
        if (o->name == "LoadCanvas") return true;
    return false;
}

// From the last frame's copies (SceneRenderer::keepCopies set for it).
inline DrawnCheck Check(Engine& engine, const SceneRenderer::Stats& s, int screenW, int screenH) {
    DrawnCheck c;
    c.scene = engine.scenes().current();
    std::set<const Object*> seen;
    for (const auto& copy : s.drawn) {
        if (copy.blended) {
            const int w = std::min(copy.x + copy.w, screenW) - std::max(copy.x, 0);
            const int h = std::min(copy.y + copy.h, screenH) - std::max(copy.y, 0);
            if (w > 0 && h > 0) c.seeThrough += double(w) * double(h);
        }
        if (!copy.object) continue;
        if (UnderLoadingScreen(copy.object))
            ++c.loading;
        else if (copy.object->persistent())
            ++c.acrossScenes;
        else
            ++c.own;
    }
    for (const auto& o : engine.objects())
        if (auto* image = o->GetComponent<Image>(); image && image->enabled && image->screenShade && !o->removed() && o->activeInHierarchy())
            ++c.shades;
    return c;
}

// The newest shown object of that name tapped through the real input, `frame` stepping the game.
template <class Frame>
bool Tap(Engine& engine, const std::string& name, Frame frame) {
    const auto& objects = engine.objects();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        if (const auto& o = *it; o->name == name && !o->removed() && o->activeInHierarchy()) {
            Vector2 at = RectTransform::ScreenRectOf(o.get()).Center();
            if (!o->GetComponent<RectTransform>() && Camera::main) {
                const Vector3 p = Camera::main->WorldToScreenPoint(o->position());
                at = {p.x, p.y};
            }
            Input::QueuePointer(PointerAction::Down, at);
            frame();
            Input::QueuePointer(PointerAction::Up, at);
            frame();
            return true;
        }
    return false;
}

inline bool ShadeShown(Engine& engine) {
    for (const auto& o : engine.objects())
        if (auto* image = o->GetComponent<Image>(); image && image->screenShade && !o->removed() && o->activeInHierarchy()) return true;
    return false;
}

// A fresh profile's home popups (the daily reward and its claim) closed, `frame` stepping.
template <class Frame>
void ClosePopups(Engine& engine, Frame frame) {
    auto shown = [&engine](const char* name) {
        for (const auto& o : engine.objects())
            if (o->name == name && !o->removed() && o->activeInHierarchy()) return true;
        return false;
    };
    for (int i = 0; i < 8 && ShadeShown(engine); ++i) {
        Tap(engine, shown("ButtonComfirm") ? "ButtonComfirm" : "BackButton", frame);
        for (int k = 0; k < 30; ++k) frame();
    }
}

#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2.
__attribute__((target("avx2"))) inline __m256i BlendTwoAvx2(__m256i s, __m256i d, __m256i alphas) {
    const __m256i a = _mm256_shuffle_epi8(s, alphas);
    const __m256i k = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, k)), 8);
}
__attribute__((target("avx2"))) inline size_t BlendRowAvx2(const uint32_t* src, uint32_t* dst, size_t n) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphas = _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1, 6, -1, 6,
                                            -1, 14, -1, 14, -1, 14, -1, 14, -1);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = BlendTwoAvx2(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), alphas);
        const __m256i hi = BlendTwoAvx2(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), alphas);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// `src over dst`, alpha from src's top byte, four pixels at a time in SSE2 (any x86-64).
inline void BlendRow(const uint32_t* src, uint32_t* dst, size_t n) {
    size_t i = 0;
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx2")) i = BlendRowAvx2(src, dst, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    auto two = [&](__m128i s, __m128i d) {  // two pixels in 16-bit lanes
        __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
        a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i k = _mm_sub_epi16(full, a);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, k)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = two(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t s = src[i], d = dst[i], a = s >> 24, k = 255 - a;
        const uint32_t rb = (((s & 0xFF00FFu) * a + (d & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
        const uint32_t g = (((s & 0x00FF00u) * a + (d & 0x00FF00u) * k) >> 8) & 0x00FF00u;
        dst[i] = rb | g;
    }
}

struct PhysicalFloor {
    double copyMs = 0, blendMs = 0;
    double Ms() const { return copyMs + blendMs; }
};

// Median over passes after a warm-up; `cpuMs` reads the thread's CPU clock.
template <class CpuMs>
PhysicalFloor MeasureFloor(int w, int h, double seeThroughPixels, CpuMs cpuMs) {
    const size_t frame = size_t(w) * size_t(h), blended = std::min(frame, size_t(seeThroughPixels));
    std::vector<uint32_t> src(frame, 0x80FF8040u), dst(frame, 0x00102030u);
    std::vector<double> copy, blend;
    for (int pass = 0; pass < 140; ++pass) {
        const double t0 = cpuMs();
        std::memcpy(dst.data(), src.data(), frame * 4);
        const double t1 = cpuMs();
        BlendRow(src.data(), dst.data(), blended);
        const double t2 = cpuMs();
        if (pass >= 20) {
            copy.push_back(t1 - t0);
            blend.push_back(t2 - t1);
        }
    }
    volatile uint32_t sink = dst[frame / 2];  // the work is kept
    (void)sink;
    std::sort(copy.begin(), copy.end());
    std::sort(blend.begin(), blend.end());
    return {copy[copy.size() / 2], blend[blend.size() / 2]};
}

}  // namespace bench
