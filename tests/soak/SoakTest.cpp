// The soak: a seeded monkey taps, drags, holds and presses keys across every scene through the
// real input path, with the local ad network in each of its modes, and checks the profile's
// and the engine's invariants after every frame. SOAK_FRAMES sets the length (split over the
// three modes), SOAK_SEED replays a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AdsBridge.h"
#include "app/ContentSetup.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"

namespace {

constexpr int kLevels = 60;
constexpr int kHeroes = 7;

// An unset variable and an empty one both give the fallback.
long EnvOr(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// What the monkey does next: a tap, a drag, a hold or a key, mostly on shown buttons so that
// every screen gets explored, sometimes anywhere.
class Monkey {
public:
    explicit Monkey(uint32_t seed) : rng_(seed) {}

    void Act(Engine& engine) {
        // A press in progress takes up the whole call, so no new action starts until its Up is
        // queued. A tap has one held frame: Down goes out in one call and Up in the next.
        if (heldFrames_ > 0) {
            if (--heldFrames_ == 0) Input::QueuePointer(PointerAction::Up, at_);
            else if (dragging_) Input::QueuePointer(PointerAction::Move, at_ = Jitter(at_, 60));
            return;
        }
        // The range includes both ends, 1001 values in all: 60 give a tap, 15 a drag, 7 a hold and
        // 13 a key. The other 906 do nothing, which leaves the game frames to run between inputs.
        int roll = Uniform(0, 1000);
        if (roll < 60) Tap(engine, 1);
        else if (roll < 75) Press(engine, Uniform(5, 40), true);
        else if (roll < 82) Press(engine, Uniform(30, 120), false);
        else if (roll < 95) Key();
    }

private:
    int Uniform(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }

    // Clamping keeps a drag on the 1920 by 1080 screen, however far the steps would carry it.
    Vector2 Jitter(Vector2 p, int r) {
        return {std::clamp(p.x + float(Uniform(-r, r)), 0.0f, 1919.0f), std::clamp(p.y + float(Uniform(-r, r)), 0.0f, 1079.0f)};
    }

    Vector2 Target(Engine& engine) {
        // Three draws in four aim at a target. The fourth, or a screen with no targets, falls
        // through to a random point.
        if (Uniform(0, 3) > 0) {
            // Shown buttons, and world objects that take presses (the level map's nodes).
            std::vector<Vector2> targets;
            for (const auto& o : engine.objects()) {
                if (o->removed() || !o->activeInHierarchy()) continue;
                if (o->GetComponent<Button>()) targets.push_back(RectTransform::ScreenRectOf(o.get()).Center());
                // Camera::main is tested first because the projection below goes through it, and a
                // scene may have no main camera.
                if (Camera::main && o->GetComponent<Collider2D>() && o->GetComponent<PointerHandler>()) {
                    Vector3 s = Camera::main->WorldToScreenPoint(o->position());
                    // World objects can lie outside the view, so those whose projected position is
                    // off screen are left out.
                    if (s.x >= 0 && s.x < 1920 && s.y >= 0 && s.y < 1080) targets.push_back({s.x, s.y});
                }
            }
            if (!targets.empty()) return targets[size_t(Uniform(0, int(targets.size()) - 1))];
        }
        return {float(Uniform(0, 1919)), float(Uniform(0, 1079))};
    }

    void Tap(Engine& engine, int frames) { Press(engine, frames, false); }

    // Frames must be at least 1: with 0, Act would see no press in progress and the Up would not
    // be queued.
    void Press(Engine& engine, int frames, bool drag) {
        at_ = Target(engine);
        Input::QueuePointer(PointerAction::Down, at_);
        heldFrames_ = frames;
        dragging_ = drag;
    }

    void Key() {
        static const ::Key keys[] = {::Key::Left, ::Key::Right, ::Key::Up, ::Key::Down, ::Key::Num1, ::Key::Num2, ::Key::Num3,
                                     ::Key::Num4, ::Key::Num5, ::Key::B, ::Key::T, ::Key::Escape, ::Key::Space};
        ::Key k = keys[Uniform(0, int(std::size(keys)) - 1)];
        Input::QueueKey(k, true);
        pendingUp_.push_back(k);
        // A key stays down until the next key is pressed, and then the older one is released. Left
        // followed by Up queues Left down, Up down, Left up, so keys overlap as they do under real
        // fingers.
        if (pendingUp_.size() > 1) {
            Input::QueueKey(pendingUp_.front(), false);
            pendingUp_.erase(pendingUp_.begin());
        }
    }

    std::mt19937 rng_;
    Vector2 at_;
    int heldFrames_ = 0;
    bool dragging_ = false;
    std::vector<::Key> pendingUp_;
};

// The invariants, read from the store itself so that checking writes no first-read defaults.
class Invariants {
public:
    explicit Invariants(KeyValueStore& store) : store_(store) {}
    // Forgetting the scene makes the next Check examine the first scene of the new launch even if
    // the last launch ended in the same one. The baselines stay, so object counts are compared
    // across launches too.
    void Relaunched() { scene_ = -1; }

    // Returns an empty string when all holds; otherwise the broken rules are joined into one
    // message.
    std::string Check(Engine& engine) {
        std::ostringstream bad;
        CheckHeroes(bad);
        for (const char* key : {"Coin", "Gem", "Bean"})
            if (store_.GetInt(key, 0) < 0) bad << key << " is negative (" << store_.GetInt(key) << "); ";
        if (store_.GetInt("LevelUnlock", 1) < 1) bad << "LevelUnlock below 1; ";
        float ts = Time::timeScale;
        if (ts != 0.0f && ts != 0.2f && ts != 1.0f) bad << "time scale " << ts << "; ";
        CheckScene(engine, bad);
        return bad.str();
    }

private:
    void CheckHeroes(std::ostringstream& bad) {
        int n = store_.GetInt("NumberHeroUnlock", 1);
        // A count out of range ends the check here, since the loop below would use it as the
        // length of the list.
        if (n < 1 || n > kHeroes) { bad << "NumberHeroUnlock " << n << "; "; return; }
        std::set<int> listed;
        int previous = -1;
        for (int order = 0; order < n; ++order) {
            int id = store_.GetInt("IdHeroUnlock" + std::to_string(order), 0);
            // Starting from -1 lets hero 0 come first, and the strict comparison also catches
            // duplicates: 0, 2, 6 passes, while 0, 2, 2 is reported at order 2.
            if (id <= previous) bad << "unlocked list not ascending at " << order << "; ";
            previous = id;
            listed.insert(id);
        }
        for (int id = 0; id < kHeroes; ++id) {
            std::string key = "UnlockHero" + std::to_string(id);
            // With no flag stored, hero 0 counts as unlocked and the others as locked. This agrees
            // with the defaults above, where an empty store lists one hero, id 0.
            bool flag = store_.HasKey(key) ? store_.GetInt(key) == 1 : id == 0;
            if (flag != (listed.count(id) == 1)) bad << "hero " << id << " flag disagrees with the list; ";
        }
    }

    void CheckScene(Engine& engine, std::ostringstream& bad) {
        int scene = engine.scenes().current();
        if (scene == scene_) return;
        scene_ = scene;
        if (scene == kBattleScene) {
            int level = store_.GetInt("LevelSelect", 0);
            if (level < 0 || level >= kLevels) bad << "battle started with LevelSelect " << level << "; ";
        }
        // Right after its build a scene holds the same objects every time: nothing leaks
        // from one visit into the next.
        size_t count = 0;
        for (const auto& o : engine.objects())
            if (!o->removed() && !o->persistent()) ++count;
        // emplace leaves an existing entry alone, so the first visit sets the baseline and later
        // visits are measured against it.
        auto [it, first] = baseline_.emplace(scene, count);
        if (!first && it->second != count)
            bad << "scene " << scene << " holds " << count << " objects after its build, " << it->second
                << " the first time; ";
        size_t persistent = engine.ObjectCount() - count;
        // The limit is 64 above the largest number seen so far: after a maximum of 40, 104 passes
        // and 105 is reported.
        if (persistent > persistentMax_ + 64) bad << "objects living across scenes grew to " << persistent << "; ";
        persistentMax_ = std::max(persistentMax_, persistent);
    }

    KeyValueStore& store_;
    int scene_ = -1;
    std::map<int, size_t> baseline_;
    size_t persistentMax_ = 0;
};

// One launch of the game on the profile: runs until the player quits or the frames run out.
long Launch(const std::string& mode, uint32_t seed, long frames, Monkey& monkey, Invariants& invariants,
            std::map<int, long>& visited, Profile& profile) {
    // The engine lives for one launch, while the profile, the monkey and the invariants belong to
    // the caller and carry over to the next.
    Engine engine;
    SpriteCatalog::Scan(Application::assetsPath + "/sprites");
    std::string error;
    EXPECT_TRUE(ContentSetup::Run(&error)) << error;
    EXPECT_TRUE(AdsBridge::SetMode(mode, &error)) << error;
    AdsBridge::UseInstantReports();
    profile.PayEverythingOwed(Clock::Now());
    RegisterScenes(engine.scenes(), {&profile, content::AdServiceVideos()});
    engine.scenes().LoadScene(0);
    invariants.Relaunched();
    int adFrames = 0;
    for (long frame = 1; frame <= frames; ++frame) {
        // Input is queued before the step so that this frame can consume it, and the invariants
        // are checked after it.
        monkey.Act(engine);
        AdsBridge::Settle();
        engine.Step(1.0f / 60);
        ++visited[engine.scenes().current()];
        std::string broken = invariants.Check(engine);
        if (!broken.empty()) {
            ADD_FAILURE() << "soak mode=" << mode << " seed=" << seed << " frame=" << frame << ": " << broken
                          << "(replay: SOAK_SEED=" << seed << ")";
            // A negative result tells Soak to stop, as a frame count is never below zero.
            return -1;
        }
        if (Application::QuitRequested()) {  // the farewell panel closed the game: launch it again
            // The quit request outlives the engine, so left set it would end the next launch after
            // one frame.
            Application::ResetQuit();
            return frame;
        }
        // A shown advert blocks the screen; a player closes it sooner or later.
        auto state = AdsBridge::State(&error);
        adFrames = state && state->showing ? adFrames + 1 : 0;
        // The count covers frames in a row with an advert showing, so the close comes on the
        // 401st, nearly seven seconds of game time.
        if (adFrames > 400) AdsBridge::CloseShown(&error);
    }
    return frames;
}

void Soak(const std::string& mode, uint32_t seed, long frames) {
    Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
    Application::assetsPath = std::string(KICLASH_SOURCE_DIR) + "/assets";
    MemoryStore store;
    Prefs::Use(&store);
    Profile profile(store);
    GameManager::Use(&profile);
    // The game's generator and the monkey's are separate but share the seed, so one number replays
    // both.
    Random::Seed(seed);
    Clock::Set(*DateTime::ParseIso("2026-12-30T22:00:00"));  // crosses a month and a year
    Monkey monkey(seed);
    Invariants invariants(store);
    std::map<int, long> visited;  // frames spent in each scene
    int launches = 0;
    // Each launch uses at least one frame, so the loop ends even if the player quits at once.
    for (long left = frames; left > 0; ++launches) {
        long used = Launch(mode, seed, left, monkey, invariants, visited, profile);
        if (used < 0) break;
        left -= used;
    }
    // The globals point at locals of this function, so they are reset before those are destroyed.
    Clock::UseSystem();
    GameManager::Use(nullptr);
    Prefs::Use(nullptr);
    std::string scenes;
    for (auto [s, n] : visited) scenes += " " + std::to_string(s) + "(" + std::to_string(n) + ")";
    std::printf("soak %s: %ld frames in %d launches, seed %u, frames per scene:%s\n", mode.c_str(), frames,
                launches, seed, scenes.c_str());
}

TEST(Soak, TheMonkeyBreaksNoInvariantInAnyAdMode) {
    const long frames = EnvOr("SOAK_FRAMES", 50000);
    const uint32_t seed = uint32_t(EnvOr("SOAK_SEED", 20261223));
    for (const char* mode : {"fill", "nofill", "failopen"}) {
        SCOPED_TRACE(mode);
        // Each mode gets a fresh store and the same seed; the default 50000 frames give 16666 to
        // each.
        Soak(mode, seed, frames / 3);
        if (HasFailure()) return;
    }
}

}  // namespace
