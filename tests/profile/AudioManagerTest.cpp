// The audio service: one for the whole run, its start-up volumes, and music that never restarts
// the track already set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/common/Services.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/SceneManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/AudioManager.h"

namespace {

// Drives the audio service without real sound: preferences come from a memory store, frames from a
// headless runner, and the clips played from a recorder. Tests put volumes in the store first,
// then call Started, which creates the services and runs the frame in which the first track
// begins. Played hands over the clips recorded since the last call, so a test calls it once to
// drop the start-up track before it counts its own. Prefs is global, so TearDown takes the store
// away before the fixture destroys it.
struct AudioManagerTest : ::testing::Test {
    MemoryStore store;
    Engine engine;
    HeadlessRunner run{engine};

    void SetUp() override { Prefs::Use(&store); }
    void TearDown() override { Prefs::Use(nullptr); }

    RecordingAudioOutput& recorder() { return *run.recorder(); }
    std::vector<std::string> Played() {
        std::vector<std::string> clips;
        for (const PlayedSound& p : recorder().Drain()) clips.push_back(p.clip);
        return clips;
    }
    AudioManager& Started() {
        content::CreateServices();
        run.RunFrames(1);
        // The instance is dereferenced unchecked, so CreateServices and the frame must have set it
        // by now.
        return *AudioManager::instance;
    }
};

using Clips = std::vector<std::string>;

TEST_F(AudioManagerTest, FirstFramePlaysBasicAtTheStoredVolumes) {
    store.SetFloat("ValueMusic", 0.7f);
    store.SetFloat("ValueSound", 0.3f);
    AudioManager& audio = Started();
    EXPECT_EQ(Played(), Clips{"Basic"});
    EXPECT_FLOAT_EQ(audio.Music->volume(), 0.7f);
    // An assert and not an expect: with an empty list the loop below would pass without checking a
    // single source.
    ASSERT_EQ(audio.Sound.size(), 11u);
    for (AudioSource* s : audio.Sound) EXPECT_FLOAT_EQ(s->volume(), 0.3f);
}

// The store is left empty here, so the fallback for both volume keys is 0 and not full volume.
TEST_F(AudioManagerTest, MissingVolumeKeysStartSilent) {
    AudioManager& audio = Started();
    EXPECT_FLOAT_EQ(audio.Music->volume(), 0.0f);
    for (AudioSource* s : audio.Sound) EXPECT_FLOAT_EQ(s->volume(), 0.0f);
}

TEST_F(AudioManagerTest, PlayMusicSwitchesOnlyToAnotherTrack) {
    AudioManager& audio = Started();
    Played();
    struct Step {
        AudioMusic request;
        Clips played;
    };
    // The steps form one sequence: each starts from the track the step before left on. Game asked
    // for twice plays once, while Victoria, Basic, Victoria plays three times because the track
    // differs each time.
    const std::vector<Step> steps{
        {AudioMusic::Basic, {}},  // the home screen right after start-up: no restart
        {AudioMusic::Game, {"Game"}},
        {AudioMusic::Game, {}},
        {AudioMusic::Victoria, {"Victoria"}},
        {AudioMusic::Basic, {"Basic"}},  // back to a menu after a victory
        {AudioMusic::Victoria, {"Victoria"}},
        {AudioMusic::Game, {"Game"}},  // replay after a victory
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        audio.PlayMusic(steps[i].request);
        EXPECT_EQ(Played(), steps[i].played) << "step " << i;
        // The current track number matches the request even in the steps that play nothing.
        EXPECT_EQ(audio.SourceMusic, static_cast<int>(steps[i].request));
    }
}

TEST_F(AudioManagerTest, EachSoundHasItsOwnSourceAndRestartsInsteadOfLayering) {
    AudioManager& audio = Started();
    Played();
    audio.PlaySound(AudioSound::ClickButton);
    // A frame passes between the two clicks so that the second start can carry a later time than
    // the first.
    run.RunFrames(1);
    const double first = audio.Sound[2]->startedAt;
    audio.PlaySound(AudioSound::ClickButton);
    EXPECT_GT(audio.Sound[2]->startedAt, first);
    EXPECT_EQ(Played(), (Clips{"ClickButton", "ClickButton"}));
    // The position in this table is the sound's number: ClickButton stands at 2, which is why
    // Sound[2] is read above. Reordering the enum or the sources breaks this match.
    const char* names[] = {"UpgradeHero", "BasicSkill", "ClickButton", "CoinPickUp", "ItemPickUp", "Explosion",
                           "FlashSkill", "Die", "OriboSkill", "VeltranoSkill", "Success"};
    for (int id = 0; id < kAudioSoundCount; ++id) EXPECT_EQ(audio.Sound[id]->clip->name, names[id]);
}

TEST_F(AudioManagerTest, ChangeValueSoundLeavesTheMusicAlone) {
    // Music starts at 1 while the sounds have no stored volume, so a change that spilled over to
    // the music would show.
    store.SetFloat("ValueMusic", 1.0f);
    AudioManager& audio = Started();
    audio.ChangeValueSound(0.5f);
    for (AudioSource* s : audio.Sound) EXPECT_FLOAT_EQ(s->volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.Music->volume(), 1.0f);
    audio.ChangeValueMusic(0.25f);
    EXPECT_FLOAT_EQ(audio.Music->volume(), 0.25f);
}

TEST_F(AudioManagerTest, ServiceOutlivesSceneChangesAndALaterOneRemovesItself) {
    engine.scenes().Register(1, [] { content::CreateServices(); });
    // This scene makes a second manager by hand, without CreateServices, so it is the component
    // itself that has to give way to the first.
    engine.scenes().Register(2, [] { CreateObject("late")->AddComponent<AudioManager>(); });
    engine.scenes().LoadScene(1);
    AudioManager* first = AudioManager::instance;
    ASSERT_NE(first, nullptr);
    engine.scenes().LoadScene(2);
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_FALSE(first->gameObject->removed());
    EXPECT_TRUE(engine.FindAll("late").empty());  // removed itself
    engine.scenes().LoadScene(1);  // the scene that made it, loaded again
    EXPECT_EQ(AudioManager::instance, first);
    EXPECT_EQ(engine.FindAll("AudioManager", false).size(), 1u);
}

// The music pauses while any reason holds it (the pause panel, the focus lost) and plays on when
// none is left; a track put on meanwhile waits paused; the sound effects are never held.
TEST_F(AudioManagerTest, TheMusicIsPausedWhileAnyHoldLasts) {
    // Holds are kept per reason and are not counted. Game and Focus both hold, so releasing Game
    // leaves the music paused and releasing Focus frees it. Focus is then released once more; a
    // plain counter would fall to -1 there, and the last hold would bring it only to 0 and pause
    // nothing.
    AudioManager& audio = Started();
    struct Step {
        MusicHold why;
        bool held;
        bool paused;
    } steps[] = {
        {MusicHold::Game, true, true},   {MusicHold::Focus, true, true},  {MusicHold::Game, false, true},
        {MusicHold::Focus, false, false}, {MusicHold::Focus, false, false}, {MusicHold::Focus, true, true},
    };
    for (const Step& s : steps) {
        audio.HoldMusic(s.why, s.held);
        EXPECT_EQ(audio.Music->paused(), s.paused);
        EXPECT_EQ(audio.musicHeld(), s.paused);
    }
    // The Focus hold from the last step is still on when the track changes.
    audio.PlayMusic(AudioMusic::Game);
    EXPECT_TRUE(audio.Music->paused()) << "a new track waits for the hold to end";
    for (AudioSource* sound : audio.Sound) EXPECT_FALSE(sound->paused());
    audio.HoldMusic(MusicHold::Focus, false);
    EXPECT_FALSE(audio.Music->paused());
}

}  // namespace
