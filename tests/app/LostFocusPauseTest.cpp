// Losing the window's focus pauses a running battle through its pause button, and only then.
#include <gtest/gtest.h>

#include "app/LostFocusPause.h"
#include "battle/PauseGame.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/AudioManager.h"
#include "content/SceneRegistry.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace {

// One row: the scene, clock and button set up before the focus is lost, and whether a pause should
// follow.
struct Case {
    int scene;
    float timeScale;
    bool buttonShown;
    bool paused;
    const char* what;
};

// Each row builds a scene holding nothing but a pause button, so the outcome depends on the three
// settings alone. Both the returned value and the number of presses are checked: a pause that
// stopped the clock without going through the button would leave the count at 0 and fail.
TEST(LostFocusPause, PausesOnlyARunningBattleThroughItsPauseButton) {
    const Case cases[] = {
        {kBattleScene, 1, true, true, "a running battle pauses"},
        {kBattleScene, 0, true, false, "a stopped battle (paused, or a result panel) stays as it is"},
        {kBattleScene, 1, false, false, "a hidden pause button is not pressed"},
        {kHomeScene, 1, true, false, "no battle, no pause"},
    };
    for (const auto& c : cases) {
        Engine engine;
        int presses = 0;
        auto build = [&] {
            Object* o = CreateObject("PauseButton");
            o->AddComponent<Button>([&] {
                ++presses;
                // Stops the clock as a pause would, without needing the real PauseGame.
                Time::timeScale = 0;
            });
            o->SetActive(c.buttonShown);
        };
        engine.scenes().Register(c.scene, build);
        engine.scenes().LoadScene(c.scene);
        // Set after the scene is loaded, so that the row's value is the one in force when Apply
        // looks at it.
        Time::timeScale = c.timeScale;
        EXPECT_EQ(LostFocusPause::Apply(engine), c.paused) << c.what;
        EXPECT_EQ(presses, c.paused ? 1 : 0) << c.what;
        // The time scale is static and outlives the engine, so a stopped clock would leak into the
        // next row.
        Time::Reset();
    }
}

// Pins the music playing on while the window is unfocused, minimised or in the background:
// losing the focus pauses it on any screen and getting it back plays it again, except over a
// paused battle, which keeps it paused until the player resumes.
TEST(LostFocusPause, TheMusicPausesWithTheFocusAndStaysPausedWithAPausedBattle) {
    for (int scene : {kHomeScene, kBattleScene}) {
        SCOPED_TRACE(scene == kHomeScene ? "home screen" : "battle");
        MemoryStore store;
        // The store lives for one pass of the loop, so Prefs is pointed away from it again at the
        // end of the pass.
        Prefs::Use(&store);
        Engine engine;
        HeadlessRunner run(engine);
        // Filled in when the scene is built; the test needs it later to resume the battle.
        PauseGame* pause = nullptr;
        auto build = [&] {
            Object* audio = CreateObject("AudioManager");
            auto* manager = audio->AddComponent<AudioManager>();
            manager->Music = CreateObject("Music", audio)->AddComponent<AudioSource>();
            manager->Music->loop = true;
            // The lists get one entry for each music and sound index, so a lookup by index finds
            // something; the clips themselves are empty.
            for (size_t i = 0; i < kAudioMusicCount; ++i) manager->MusicBackground.push_back(std::make_shared<AudioClip>());
            for (size_t i = 0; i < kAudioSoundCount; ++i)
                manager->Sound.push_back(CreateObject("Sound", audio)->AddComponent<AudioSource>());
            Object* o = CreateObject("PauseButton");
            pause = o->AddComponent<PauseGame>();
            pause->services.audio = manager;  // as the battle's builder hands it
            // Captures the variable by reference and reads it at the press.
            o->AddComponent<Button>([&pause] { pause->PauseButton(); });
        };
        engine.scenes().Register(scene, build);
        engine.scenes().LoadScene(scene);
        run.RunFrames(1);
        AudioSource* music = AudioManager::instance->Music;
        ASSERT_FALSE(music->paused());
        LostFocusPause::Apply(engine);
        EXPECT_TRUE(music->paused()) << "focus lost";
        // The button exists in both scenes, but only the battle's clock stops; at home the music
        // alone is paused.
        EXPECT_EQ(Time::timeScale, scene == kBattleScene ? 0.0f : 1.0f);
        LostFocusPause::Regained(engine);
        // At home the music plays again at once. In the battle the clock is still at 0, so the
        // music waits for UnPauseButton below.
        EXPECT_EQ(music->paused(), scene == kBattleScene) << "back: paused only under the pause panel";
        if (scene == kBattleScene) {
            pause->UnPauseButton();
            EXPECT_FALSE(music->paused()) << "resumed with the battle";
        }
        Time::Reset();
        Prefs::Use(nullptr);
    }
}

}  // namespace
