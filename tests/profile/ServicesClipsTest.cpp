// The audio service's clips are synthesised on a worker so the first frame does not wait for
// them: sounds asked for before they are ready are skipped without harm, and the real clips
// reach every source, the music restarting on its real track.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/common/Services.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/AudioManager.h"

namespace {

bool AllSynthesised(const AudioManager& audio) {
    for (const AudioSource* s : audio.Sound)
        if (!s->clip || s->clip->samples.empty()) return false;
    for (const auto& clip : audio.MusicBackground)
        if (!clip || clip->samples.empty()) return false;
    return audio.Music->clip && !audio.Music->clip->samples.empty();
}

TEST(ServicesClips, SoundsBeforeTheClipsAreReadyAreHarmlessAndTheRealClipsArrive) {
    MemoryStore store;
    Prefs::Use(&store);
    {
        Engine engine;
        HeadlessRunner run(engine);
        content::CreateServices();
        run.RunFrames(1);
        AudioManager& audio = *AudioManager::instance;
        for (int id = 0; id < kAudioSoundCount; ++id) audio.PlaySound(AudioSound(id));  // maybe still silent
        audio.PlayMusic(AudioMusic::Game);
        // The worker's pace is the machine's (a loaded sanitizer build takes seconds): wait in frames, up to a minute.
        for (int frame = 0; frame < 30000 && !AllSynthesised(audio); ++frame) {
            run.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(AllSynthesised(audio)) << "the synthesised clips never reached the sources";
        EXPECT_EQ(audio.Music->clip->name, "Game") << "the track asked for before the hand-over is kept";
        EXPECT_GE(audio.Music->startedAt, 0) << "the music plays its real clip";
        EXPECT_EQ(audio.Sound[2]->clip->name, "ClickButton");
    }
    {  // a later engine of the same run gets the real clips at once
        Engine engine;
        HeadlessRunner run(engine);
        content::CreateServices();
        run.RunFrames(1);
        EXPECT_TRUE(AllSynthesised(*AudioManager::instance));
    }
    Prefs::Use(nullptr);
}

}  // namespace
