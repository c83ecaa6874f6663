// Every text the game shows reads on a phone: walked through every screen and panel at the
// narrowest and the widest window shapes, each label drawn has a cap height of at least 20
// canvas pixels (a phone's 11-point minimum on the 1080-high canvas) and a contrast of at least
// 4.5 : 1 against what is behind it: its dark rim when it has one wide enough to see, otherwise
// the picture under it (measured from the frame drawn with the texts left out). Texts under a
// modal panel's shade are behind it and not read. The house network fills, so its banner is read
// too (a fresh profile sees no full-screen advert in this walk).
//
// Sections: the walk's game | what a label draws | the walk | the test.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "GameProcess.h"
#include "app/App.h"
#include "app/GameFonts.h"
#include "app/ObjectLocator.h"
#include "battle/Battle.h"
#include "battle/GameUI.h"
#include "battle/PlayerController.h"
#include "menus/ManagerLevel.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/sdl/TextCache.h"

namespace {

// Drives a headless App through its scenes and, at each stop, turns every readable label into a
// cap height and a contrast ratio to hold against these two limits. WalkEverything steers Walk,
// and Check takes a picture without labels and passes each label to Read. Labels that fall short
// are gathered in Findings and asserted only after a whole walk, so one run lists them all. Label
// pointers and pictures belong to the frame they were taken in, so nothing may step the game
// between taking and reading them.
constexpr float kMinCap = 20.0f;
constexpr float kMinContrast = 4.5f;

// ---------------------------------------------------------------- the walk's game

class Walk {
public:
    Walk(const std::string& window, const std::string& profile) {
        // The seed and clock are fixed so that walks start alike. The count given to Flags::Parse
        // must match these entries: a new flag with a value raises 12 to 14.
        const char* argv[] = {"kiclash", "--headless", "--seed", "7", "--profile", profile.c_str(), "--ads", "fill",
                              "--clock", "2026-12-23T10:00:00", "--window", window.c_str()};
        std::string error;
        auto flags = Flags::Parse(12, argv, &error);
        EXPECT_TRUE(flags) << error;
        app_ = std::make_unique<App>(*flags);
        // The outcome is kept rather than asserted here, because gtest's fatal assertions cannot
        // be used in a constructor; WalkEverything asserts it through started().
        started_ = app_->Start() == 0;
    }
    bool started() const { return started_; }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) app_->Frame(App::kStep);
    }
    int Scene() { return app_->engine().scenes().current(); }
    // Stops stepping as soon as the scene number matches, then runs 20 more frames for the scene
    // to settle. The number is compared again after those, so a scene that is left at once counts
    // as not reached.
    bool WaitScene(int scene, int frames = 2400) {
        for (int i = 0; i < frames && Scene() != scene; ++i) Step(1);
        Step(20);
        return Scene() == scene;
    }
    // Calls the button's handler directly, so neither pointer input nor whatever covers the button
    // plays a part. A missing button fails the test without ending the walk, and the false return
    // lets the caller skip what depended on it.
    bool Click(const std::string& name) {
        Object* o = ObjectLocator::FirstShown(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b || !b->onClick) {
            ADD_FAILURE() << "no shown button " << name;
            return false;
        }
        b->onClick();
        Step(12);
        return true;
    }
    bool Shown(const std::string& name) { return ObjectLocator::FirstShown(name) != nullptr; }
    // The scene's live script of that kind, if any.
    template <typename T>
    T* Find() {
        // Removed objects can still be in the list, so they are passed over. The first match in
        // list order is returned; the engine keeps ownership, and the pointer must be fetched
        // again after a scene reload.
        for (const auto& o : app_->engine().objects())
            if (!o->removed())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // The frame as drawn; with labels hidden, the picture under them.
    SDL_Surface* Picture(bool labels) {
        // Remembers each label's own alpha, since labels may be partly faded already and cannot
        // all be put back to 1.
        std::vector<std::pair<Label*, float>> hidden;
        if (!labels)
            for (const auto& o : app_->engine().objects())
                for (const auto& c : o->components())
                    if (auto* l = dynamic_cast<Label*>(c.get())) {
                        hidden.emplace_back(l, l->color.a);
                        l->color.a = 0;
                    }
        // The process id keeps test processes running side by side from overwriting each other's
        // picture.
        const std::string file = std::filesystem::temp_directory_path() / ("kiclash-text-" + std::to_string(::getpid()) + ".png");
        std::string error;
        const bool saved = app_->Screenshot(file, &error);
        // Restored before the result is looked at, so a failed screenshot leaves the labels intact
        // too. ReadableLabels drops labels with an alpha of 0.05 or less and would otherwise find
        // none.
        for (auto& [l, a] : hidden) l->color.a = a;
        EXPECT_TRUE(saved) << error;
        SDL_Surface* s = saved ? IMG_Load(file.c_str()) : nullptr;
        std::filesystem::remove(file);
        // RGBA32 puts the bytes in the order red, green, blue, alpha on every platform, which
        // MeanUnder relies on. The caller frees the returned surface; it is null when saving,
        // loading or converting failed.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (s) SDL_FreeSurface(s);
        return rgba;
    }
    Engine& engine() { return app_->engine(); }

private:
    std::unique_ptr<App> app_;
    bool started_ = false;
};

// ---------------------------------------------------------------- what a label draws

struct Faces {
    TTF_Font* Get(bool display, int size) {
        // A first request inserts a null entry and then fills it. A face that failed to open stays
        // null, so it is tried again next time and callers must check for null.
        auto& f = open_[{display, size}];
        if (!f) f = TTF_OpenFont(fonts::Path(KICLASH_SOURCE_DIR, display ? fonts::kDisplay : fonts::kBody).c_str(), size);
        return f;
    }
    // The face's cap height as a share of its size: the top of an "H".
    float CapRatio(bool display) {
        int minx, maxx, miny, maxy, advance;
        // Measured at a large size so that rounding to whole pixels matters little: an H reaching
        // 140 px gives 0.7. The 0 returned on failure makes each label using that face read as too
        // small, so a missing font cannot pass unnoticed.
        TTF_Font* f = Get(display, 200);
        if (!f || TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &advance) != 0) return 0;
        return float(maxy) / 200.0f;
    }
    // WalkEverything declares its Faces after its Walk, so the faces are closed before the App is
    // destroyed.
    ~Faces() {
        for (auto& [k, f] : open_)
            if (f) TTF_CloseFont(f);
    }
    std::map<std::pair<bool, int>, TTF_Font*> open_;
};

// The WCAG relative luminance: each sRGB channel is made linear, then weighted by how bright the
// eye finds it. White gives 1, black 0 and a 0.5 grey about 0.21. Alpha is ignored.
double Luminance(Color c) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The lighter colour goes on top, so the order of the arguments does not matter. The result runs
// from 1 for equal colours to 21 for black and white, 1.05 / 0.05.
double Contrast(Color a, Color b) {
    double la = Luminance(a), lb = Luminance(b);
    if (la < lb) std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The mean colour of the picture inside a rect of the canvas.
Color MeanUnder(SDL_Surface* s, Rect r) {
    // The rect is in canvas units while the picture has its own pixel size, so each axis is scaled
    // separately.
    const float kx = float(s->w) / float(Screen::width), ky = float(s->h) / float(Screen::height);
    // The start is held inside the picture and the end at least one pixel past it, so even an
    // empty or outlying rect samples one column: a rect left of the picture gives x0 = 0 and x1 =
    // 1.
    const int x0 = std::clamp(int(r.x * kx), 0, s->w - 1), x1 = std::clamp(int((r.x + r.w) * kx), x0 + 1, s->w);
    const int y0 = std::clamp(int(r.y * ky), 0, s->h - 1), y1 = std::clamp(int((r.y + r.h) * ky), y0 + 1, s->h);
    double sum[3] = {0, 0, 0};
    long n = 0;
    for (int y = y0; y < y1; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch);
        for (int x = x0; x < x1; ++x, ++n)
            for (int k = 0; k < 3; ++k) sum[k] += row[x * 4 + k];
    }
    return n ? Color(float(sum[0] / n / 255), float(sum[1] / n / 255), float(sum[2] / n / 255), 1) : Color::White();
}

// Labels in drawing order: canvases by sorting order, then the tree; the last shown screen
// shade hides what was drawn before it.
std::vector<const Label*> ReadableLabels(Engine& engine) {
    std::vector<std::pair<int, Object*>> canvases;
    // Only active root canvases are gathered; one nested under another object is reached by the
    // tree walk, and listing it here as well would read its labels twice.
    for (const auto& o : engine.objects())
        if (auto* c = o->GetComponent<Canvas>(); c && o->activeInHierarchy() && !o->parent())
            canvases.emplace_back(c->sortingOrder, o.get());
    // A stable sort keeps canvases of equal sorting order in the engine's list order.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<const Label*> order;
    std::function<void(Object*)> walk = [&](Object* o) {
        // The object's own flag is enough: the roots were checked in the hierarchy, and the walk
        // never goes below an inactive parent.
        if (!o->activeSelf()) return;
        for (const auto& c : o->components()) {
            // Clearing drops the labels gathered so far, from lower canvases as well as from
            // earlier in this one, while those met afterwards are kept. A shade faded to nothing
            // hides nothing.
            if (auto* img = dynamic_cast<Image*>(c.get()); img && img->screenShade && img->color.a > 0) order.clear();
            if (auto* l = dynamic_cast<Label*>(c.get()); l && l->color.a > 0.05f && !l->text.empty()) order.push_back(l);
        }
        for (size_t i = 0; i < o->childCount(); ++i) walk(o->GetChild(i));
    };
    for (auto& [order_, o] : canvases) walk(o);
    return order;
}

struct Reading {
    std::string where;
    // In canvas pixels, after any shrinking to fit the box.
    float cap = 0;
    double contrast = 0;
};

Reading Read(const Label& l, SDL_Surface* under, Faces& faces) {
    Reading r;
    const Rect box = RectTransform::ScreenRectOf(l.gameObject);
    // The size the label has on the canvas: a 40-point font under a scale of 0.75 is measured at
    // 30 px. A mirrored scale is negative, hence fabs, and the size never falls below 1.
    const int px = std::max(1, int(std::lround(float(l.fontSize) * std::fabs(RectTransform::UiScale(l.gameObject).y))));
    TTF_Font* face = faces.Get(l.bold, px);
    const int rim = l.outline ? TextCache::OutlinePixels(px) : 0;
    auto width = [&](const std::string& line) {
        int w = 0, h = 0;
        return face && TTF_SizeUTF8(face, line.c_str(), &w, &h) == 0 ? w : 0;
    };
    // The lines drawn: as written, or broken at spaces to the box when the label wraps.
    std::vector<std::string> lines;
    std::stringstream text(l.text);
    for (std::string line; std::getline(text, line);) {
        if (!l.wrap) {
            lines.push_back(line);
            continue;
        }
        std::stringstream words(line);
        std::string current;
        for (std::string word; words >> word;) {
            const std::string joined = current.empty() ? word : current + " " + word;
            // The rim adds its width on both sides: with a box of 300 and a rim of 3, a line
            // measuring 296 comes to 302 and breaks. A single word wider than the box keeps its
            // own line and is shrunk below.
            if (!current.empty() && float(width(joined) + 2 * rim) > std::fabs(box.w)) {
                lines.push_back(current);
                current = word;
            } else {
                current = joined;
            }
        }
        // Pushed even when empty, so a blank line still counts towards the text's height.
        lines.push_back(current);
    }
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, width(line));
    const float drawnWidth = float(widest + 2 * rim);
    // Text wider than its box is scaled down to fit: 400 px in a box of 300 gives 0.75. With a 40
    // px face and a cap ratio of 0.7, the cap height is then 21 rather than 28. A box without a
    // positive width shrinks nothing.
    const float shrink = box.w > 0 && drawnWidth > std::fabs(box.w) ? std::fabs(box.w) / drawnWidth : 1.0f;
    r.cap = faces.CapRatio(l.bold) * float(px) * shrink;
    const float textH = float(px) * 1.2f * float(std::max<size_t>(1, lines.size())) * shrink;
    // The sampled area is the estimated text block centred in the box, not the whole box, so a
    // wide box's surroundings do not sway the mean.
    const Rect behind{box.x + (box.w - drawnWidth * shrink) / 2, box.y + (box.h - textH) / 2, drawnWidth * shrink, textH};
    const Color fill = l.color;
    const double onPicture = Contrast(fill, MeanUnder(under, behind));
    // The rim counts only if at least 2 px of it remain after shrinking: 3 px at 0.6 leaves 1.8
    // and is ignored. The 0 then lets the picture's contrast decide.
    const double onRim = rim * shrink >= 2.0f ? Contrast(fill, TextCache::kOutline) : 0.0;
    r.contrast = std::max(onPicture, onRim);
    r.where = l.gameObject->Path() + " \"" + l.text + "\"";
    return r;
}

// ---------------------------------------------------------------- the walk

struct Findings {
    std::vector<std::string> small, faint;
    int read = 0;
    std::set<std::string> states, names;
};

void Check(Walk& g, const std::string& state, Findings& out, Faces& faces) {
    out.states.insert(state);
    // A fatal assertion here returns from Check alone; the test is marked failed, yet the walk
    // goes on to its next stop.
    SDL_Surface* under = g.Picture(false);
    ASSERT_NE(under, nullptr) << state;
    for (const Label* l : ReadableLabels(g.engine())) {
        const Rect box = RectTransform::ScreenRectOf(l->gameObject);
        // Labels wholly off the canvas, such as those scrolled away, are not seen. One partly on
        // it is read in full.
        if (box.x + box.w <= 0 || box.y + box.h <= 0 || box.x >= Screen::width || box.y >= Screen::height) continue;
        const Reading r = Read(*l, under, faces);
        ++out.read;
        out.names.insert(l->gameObject->name);
        std::ostringstream at;
        at << state << ": " << r.where;
        // Half a pixel of slack absorbs rounding in the size and glyph measurements, so 19.5
        // passes.
        if (r.cap < kMinCap - 0.5f) out.small.push_back(at.str() + " cap " + std::to_string(int(std::lround(r.cap))) + " px");
        if (r.contrast < kMinContrast) out.faint.push_back(at.str() + " contrast " + std::to_string(r.contrast).substr(0, 4));
    }
    SDL_FreeSurface(under);
}

// The stops depend on one another: each panel is closed before the next is opened, and each scene
// is reached from the one before. A fatal assertion ends this walk, but the test still reports
// what was found up to then.
void WalkEverything(const std::string& window, Findings& out) {
    // Declared before the Walk so that it outlives the App using its path.
    TempProfile profile;
    Walk g(window, profile.path());
    ASSERT_TRUE(g.started());
    Faces faces;
    ASSERT_TRUE(g.WaitScene(1)) << "never reached the home screen";
    // The first start offers the day's reward.
    if (g.Shown("ButtonComfirm")) {
        Check(g, "daily popup", out, faces);
        g.Click("ButtonComfirm");
        Check(g, "daily panel", out, faces);
        g.Click("DetailRewardDaily/Card/BackButton");
    }
    Check(g, "home", out, faces);
    for (auto [open, close, name] : {std::tuple{"SettingButton", "ClsoeSetting", "settings"},
                                     std::tuple{"ExitButton", "CloseExit", "exit prompt"},
                                     std::tuple{"OpenFree", "CloseFree", "free gifts"},
                                     std::tuple{"OpenSpin", "SpinObject/Card/BackButton", "lucky spin"},
                                     std::tuple{"RewardDailyButton", "DetailRewardDaily/Card/BackButton", "daily panel again"}}) {
        // Click has already recorded the failure; going on would read the home screen under the
        // panel's name.
        if (!g.Click(open)) continue;
        Check(g, name, out, faces);
        g.Click(close);
    }
    g.Click("HeroButton");
    g.Step(6);
    // The loading screen may be gone by this frame, so missing it is no failure.
    if (g.Shown("Load")) Check(g, "loading", out, faces);
    ASSERT_TRUE(g.WaitScene(3));
    Check(g, "roster", out, faces);
    g.Click("ChangeHero_3");
    Check(g, "roster locked hero", out, faces);
    g.Click("ChangeButton");
    Check(g, "roster skills", out, faces);
    g.Click("BackButton");
    ASSERT_TRUE(g.WaitScene(1));
    g.Click("ShopButton");
    ASSERT_TRUE(g.WaitScene(2));
    for (int tab = 0; tab < 3; ++tab) {
        g.Click("OpenShop_" + std::to_string(tab));
        Check(g, "shop tab " + std::to_string(tab), out, faces);
    }
    g.Click("BackButton");
    ASSERT_TRUE(g.WaitScene(1));
    g.Click("PlayButton");
    ASSERT_TRUE(g.WaitScene(4));
    Check(g, "level map", out, faces);
    ASSERT_NE(ManagerLevel::instance, nullptr);
    ManagerLevel::instance->LoadLevel(0);  // as a tap on the first node does
    g.Step(6);
    if (g.Shown("Load")) Check(g, "loading into battle", out, faces);
    ASSERT_TRUE(g.WaitScene(5));
    g.Step(150);
    Check(g, "battle", out, faces);
    g.Click("PauseButton");
    Check(g, "pause", out, faces);
    g.Click("UnPauseButton");
    GameUI* hud = g.Find<GameUI>();
    ASSERT_NE(hud, nullptr);
    hud->Victoria();  // as the last boss's fall brings it
    g.Step(2);
    Check(g, "victory", out, faces);
    g.Click("ReplayButton");
    // The scene number is 5 before and after a replay, so WaitScene could return while the old
    // battle is still up. The loop waits for a different GameUI instead; the old pointer is only
    // compared, never followed.
    for (int i = 0; i < 2400 && (g.Find<GameUI>() == hud || !g.Find<GameUI>() || g.Scene() != 5); ++i) g.Step(1);
    g.Step(150);
    // Looked up only after the reload, because the replay replaces the scene's scripts.
    PlayerController* player = g.Find<PlayerController>();
    Battle* battle = g.Find<Battle>();
    ASSERT_TRUE(player && battle);
    player->UpdateHP(battle->HPLive);  // the hero falls
    for (int i = 0; i < 300 && !g.Shown("Lose"); ++i) g.Step(1);
    Check(g, "defeat", out, faces);
}

// ---------------------------------------------------------------- the test

TEST(TextReadability, EveryShownTextIsLargeEnoughAndStandsOutFromWhatIsBehindIt) {
    for (const char* window : {"1440x1080", "2520x1080"}) {
        Findings found;
        WalkEverything(window, found);
        // A complete walk checks 17 states without condition, and the daily and loading ones when
        // they are shown, so falling below 16 means part of the walk was skipped.
        EXPECT_GE(found.states.size(), size_t(16)) << window;
        EXPECT_GT(found.read, 200) << window;  // the walk read the screens, not empty frames
        // Labels from different screens that must have been read, so that a screen whose texts
        // went missing cannot pass just by having nothing to fault.
        for (const char* seen : {"AdBannerText", "EvolutionFigureText6", "Tips", "CoinWinText", "GemUseText", "NameText"})
            EXPECT_TRUE(found.names.count(seen)) << window << ": the walk never read " << seen;
        std::string small, faint;
        for (const auto& s : found.small) small += "\n  " + s;
        for (const auto& s : found.faint) faint += "\n  " + s;
        EXPECT_TRUE(found.small.empty()) << window << ": texts under " << kMinCap << " px cap height:" << small;
        EXPECT_TRUE(found.faint.empty()) << window << ": texts under " << kMinContrast << " : 1 contrast:" << faint;
    }
}

}  // namespace
