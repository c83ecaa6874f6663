#pragma once
// The menu scenes on a real headless engine with an in-memory profile and a pinned clock. The
// scenes are handed the fixture's profile, and its stand-in for the ad network's videos.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ads/local/LocalAdNetwork.h"
#include "content/SceneRegistry.h"
#include "content/common/HeroCatalogueLoader.h"
#include "content/common/Services.h"
#include "menus/MenuServices.h"
#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/Haptics.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/Settings.h"

namespace menutest {

// Seven heroes; hero 1 has three skills, the others five. Prices 0, 500, 1000, ...
inline InformationHero TestCatalogue() {
    InformationHero c;
    for (int h = 0; h < 7; ++h) {
        HeroInfor hero;
        hero.NameHero = "Hero" + std::to_string(h);
        hero.HP = 1000 + 100 * h;
        hero.KI = 500 + 50 * h;
        hero.Power = 300 + 30 * h;
        hero.Evolutionl = h + 1;
        hero.Price = 500 * h;
        hero.Icon = "hero_" + std::to_string(h) + "_portrait";
        const int skills = h == 1 ? 3 : 5;
        for (int s = 0; s < skills; ++s)
            hero.inforSkill.push_back({"skill", "hero_" + std::to_string(h) + "_skill_" + std::to_string(s), "", nullptr});
        c.Hero.push_back(hero);
    }
    return c;
}

inline void NoBattle() { CreateObject("Battle"); }

// The device around the game as a test sets it: a page that cannot quit, a new version ready,
// a save file to hand over; it keeps what the game wrote.
struct TestDevice : Device {
    bool canQuit = true;
    bool updateReady = false;
    int restarts = 0;
    std::string written;                  // the last save file written
    std::string fileText, fileError;      // what the next read hands over
    bool CanQuit() const override { return canQuit; }
    bool UpdateReady() const override { return updateReady; }
    void RestartForUpdate() override { ++restarts; }
    std::string WriteSaveFile(const std::string& text, std::string*) override {
        written = text;
        return "the test's file";
    }
    void ReadSaveFile(size_t, FileDone done) override { done(fileText, fileError); }
};

// The ad network as the tests stand in for it: (complete, fail).
using VideoStandIn = std::function<void(std::function<void()>, std::function<void()>)>;

struct MenuTest : ::testing::Test {
    MemoryStore store;
    Profile profile{store};
    Settings settings{profile};
    RecordingHaptics haptics;  // a phone that can buzz
    VideoStandIn videos;  // empty: the ad service of the run, as in the game
    TestDevice device;
    Engine engine;
    HeadlessRunner run{engine};

    content::SceneContext Context() {
        RewardedVideo video = [this](std::function<void()> complete, std::function<void()> fail, const std::string& at,
                                     const std::string& pays) {
            if (!videos) return content::AdServiceVideos()(std::move(complete), std::move(fail), at, pays);
            videos(std::move(complete), std::move(fail));
            return true;
        };
        content::SceneContext context{&profile, video, &device};
        context.settings = &settings;
        context.haptics = &haptics;
        return context;
    }

    MenuTest() {
        GameManager::Use(&profile);
        Clock::Set({2026, 3, 5, 10, 0, 0});
        Random::Seed(7);
        Application::ResetQuit();
        GameManager::ResetNavigation();
        // Videos come from the stand-in: the house network started by the splash must answer
        // nothing, or its wall-clock latency would decide when an app-open ad covers the screen.
        LocalAdNetwork::SetLatency(1e6);
        content::SetHeroCatalogue(TestCatalogue());
        SceneManager& scenes = engine.scenes();
        const content::SceneContext context = Context();
        scenes.Register(kHomeScene, [context] { BuildHomeScene(context); });
        scenes.Register(kShopScene, [context] { BuildShopScene(context); });
        scenes.Register(kHeroScene, [context] { BuildHeroScene(context); });
        scenes.Register(kLevelScene, [context] { BuildLevelScene(context); });
        scenes.Register(kBattleScene, NoBattle);
        Log::Drain();
    }
    ~MenuTest() override {
        LocalAdNetwork::SetLatency(0.25);
        GameManager::Use(nullptr);
    }

    // The daily reward already claimed today, so its panel does not open over the home screen.
    void ClaimedToday() { GameManager::SetDayGotDailyLast(Clock::Now().day); }

    void Open(int scene) {
        engine.scenes().LoadScene(scene);
        run.RunFrames(2);
        Sounds();  // what the scene's start played is not the test's business
    }
    bool ReachScene(int scene, int frames = 400) {
        return run.RunUntil([&] { return engine.scenes().current() == scene; }, frames);
    }

    Object* Get(const std::string& path) const {
        for (Object* o : engine.FindAll(path, true))
            if (!o->removed()) return o;
        throw std::runtime_error("no object " + path);
    }
    template <class T>
    T* Script(const std::string& path) const {
        T* t = Get(path)->GetComponent<T>();
        if (!t) throw std::runtime_error(path + " carries no such script");
        return t;
    }
    std::string Text(const std::string& path) const { return Script<Label>(path)->text; }
    std::string Sprite(const std::string& path) const { return Script<Image>(path)->sprite; }
    bool Shown(const std::string& path) const { return Get(path)->activeInHierarchy(); }
    int Int(const std::string& key) const { return store.GetInt(key); }

    Vector2 ScreenPoint(Object* o) const {
        if (o->GetComponent<RectTransform>()) return RectTransform::ScreenRectOf(o).Center();
        Vector3 s = Camera::main->WorldToScreenPoint(o->position());
        return {s.x, s.y};
    }
    void Press(const std::string& path) {
        Input::QueuePointer(PointerAction::Down, ScreenPoint(Get(path)));
        run.RunFrames(1);
    }
    void Release(Vector2 at) {
        Input::QueuePointer(PointerAction::Up, at);
        run.RunFrames(1);
    }
    void Tap(const std::string& path) {
        Vector2 at = ScreenPoint(Get(path));
        Input::QueuePointer(PointerAction::Down, at);
        run.RunFrames(1);
        Release(at);
    }
    // Moves a held pointer from `from` by (dx, dy) pixels over `frames` frames.
    Vector2 Drag(Vector2 from, float dx, float dy, int frames) {
        for (int f = 1; f <= frames; ++f) {
            Input::QueuePointer(PointerAction::Move, {from.x + dx * f / frames, from.y + dy * f / frames});
            run.RunFrames(1);
        }
        return {from.x + dx, from.y + dy};
    }

    std::vector<PlayedSound> Sounds() { return run.recorder()->Drain(); }
    static int Count(const std::vector<PlayedSound>& sounds, const std::string& clip) {
        int n = 0;
        for (const auto& s : sounds) n += s.clip == clip;
        return n;
    }
    void Back() {
        Input::QueueKey(Key::Back, true);
        Input::QueueKey(Key::Back, false);
        run.RunFrames(1);
    }
    void Esc() {
        Input::QueueKey(Key::Escape, true);
        run.RunFrames(1);
        Input::QueueKey(Key::Escape, false);
        run.RunFrames(1);
    }
    std::string Banner() const { return Shown("NotificationBelow") ? Text("Belowtext") : std::string(); }

    // The ad network stands in: every video completes, or every video fails.
    void VideosComplete() {
        videos = [](std::function<void()> complete, std::function<void()>) { complete(); };
    }
    void VideosFail() {
        videos = [](std::function<void()>, std::function<void()> fail) { fail(); };
    }
};

}  // namespace menutest
