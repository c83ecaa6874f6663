// The mix of the game's sounds: headroom and a limiter keep the sum from clipping at full
// volume, quiet passages pass unchanged, and a paused voice keeps its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "content/audio/SoundSynth.h"
#include "platform/MixBus.h"

namespace {

constexpr int kRate = content::kSampleRate;
constexpr size_t kBlock = 1024;  // what the sound card asks for at a time

MixBus::Pcm Pcm(const content::PcmClip& clip) { return std::make_shared<const std::vector<int16_t>>(clip.samples); }

int Index(std::span<const std::string_view> names, std::string_view name) {
    return int(std::find(names.begin(), names.end(), name) - names.begin());
}

// One source per sound, as the game has, and the battle music looping underneath.
struct Fight {
    MixBus::Pcm music = Pcm(content::SynthesiseMusic("Game"));
    std::vector<MixBus::Pcm> sounds;
    Fight() {
        for (std::string_view name : content::SoundNames()) sounds.push_back(Pcm(content::SynthesiseSound(name)));
    }
};

// The heaviest stretch of a fight, every 50 ms a loud sound restarts on its own source:
// explosions, beams, energy balls, flashes, deaths and basic casts overlapping.
std::vector<std::pair<size_t, int>> HeavySchedule(size_t frames) {
    const auto names = content::SoundNames();
    const int heavy[] = {Index(names, "Explosion"), Index(names, "VeltranoSkill"), Index(names, "OriboSkill"),
                         Index(names, "FlashSkill"), Index(names, "Die"), Index(names, "BasicSkill"),
                         Index(names, "Explosion"), Index(names, "UpgradeHero")};
    std::vector<std::pair<size_t, int>> at;
    size_t k = 0;
    for (size_t f = 0; f < frames; f += kRate / 20, ++k) at.push_back({f, heavy[k % std::size(heavy)]});
    return at;
}

// Pins the clipping mix: overlapping heavy skills and explosions drove a plain sum (what the
// mixer did, each channel at its volume, clamped to 16 bits) to full scale many times in a fight.
TEST(MixBus, AHeavyFightAtFullVolumeNeverClips) {
    const Fight fight;
    const size_t frames = size_t(kRate) * 30;
    const auto schedule = HeavySchedule(frames);

    MixBus bus(kRate, 2);
    bus.Play(&fight.music, fight.music, 1.0f, true);
    std::vector<int16_t> out(kBlock * 2);
    size_t next = 0, clipped = 0;
    int peak = 0;
    // The same fight summed plainly, to show the schedule does drive a plain mix past full scale.
    std::vector<size_t> position(fight.sounds.size(), SIZE_MAX);
    size_t plainClipped = 0;
    for (size_t f = 0; f < frames; f += kBlock) {
        for (; next < schedule.size() && schedule[next].first < f + kBlock; ++next) {
            const int id = schedule[next].second;
            bus.Play(&fight.sounds[size_t(id)], fight.sounds[size_t(id)], 1.0f, false);
            position[size_t(id)] = 0;
        }
        bus.Render(out.data(), kBlock);
        for (int16_t s : out) {
            peak = std::max(peak, std::abs(int(s)));
            clipped += s >= 32767 || s <= -32767;
        }
        for (size_t i = 0; i < kBlock; ++i) {
            long sum = (*fight.music)[(f + i) % fight.music->size()];
            for (size_t id = 0; id < fight.sounds.size(); ++id) {
                const auto& pcm = *fight.sounds[id];
                if (position[id] < pcm.size()) sum += pcm[position[id]++];
            }
            plainClipped += sum >= 32767 || sum <= -32767;
        }
    }
    EXPECT_GT(plainClipped, 1000u) << "the schedule is heavy enough to clip a plain sum";
    EXPECT_EQ(clipped, 0u);
    EXPECT_LE(peak, int(std::lround(MixBus::kCeiling * 32767.0f)));
    EXPECT_GT(peak, 16000) << "the limiter holds the peaks, it does not mute them";
}

// Below the ceiling the limiter does nothing: a quiet sound comes out at volume x headroom,
// also a second after a burst that made the limiter act.
TEST(MixBus, QuietSoundsPassAtTheHeadroomGainAndTheLimiterLetsGo) {
    std::vector<int16_t> tone(size_t(kRate) * 3);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(std::lround(8000 * std::sin(2 * 3.14159265 * 440 * double(i) / kRate)));
    auto quiet = std::make_shared<const std::vector<int16_t>>(tone);
    auto loud = std::make_shared<const std::vector<int16_t>>(size_t(kRate) / 4, int16_t(32767));
    struct Case {
        const char* what;
        bool burstFirst;
    };
    for (Case c : {Case{"alone", false}, Case{"one second after a burst", true}}) {
        SCOPED_TRACE(c.what);
        MixBus bus(kRate, 1);
        int a = 0, b = 0, burst = 0;
        std::vector<int16_t> out(static_cast<size_t>(kRate));
        if (c.burstFirst) {
            for (const void* key : {(const void*)&a, (const void*)&b}) bus.Play(key, loud, 1.0f, false);
            bus.Render(out.data(), out.size() / 4);
            burst = *std::max_element(out.begin(), out.begin() + long(out.size() / 4));
            EXPECT_LE(burst, int(std::lround(MixBus::kCeiling * 32767.0f)));
            bus.Render(out.data(), out.size());  // the burst ends; a second of silence
        }
        int q = 0;
        bus.Play(&q, quiet, 0.5f, false);
        bus.Render(out.data(), out.size());
        int worst = 0;
        for (size_t i = 0; i < out.size(); ++i)
            worst = std::max(worst, std::abs(out[i] - int(std::lround(tone[i] * 0.5 * MixBus::kHeadroom))));
        EXPECT_LE(worst, 1);
    }
}

TEST(MixBus, APausedVoiceIsSilentAndResumesWhereItStopped) {
    std::vector<int16_t> ramp(4000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i);
    auto pcm = std::make_shared<const std::vector<int16_t>>(ramp);
    MixBus bus(kRate, 1);
    int music = 0;
    bus.SetPaused(&music, true);  // held before it starts, as music started during a pause
    bus.Play(&music, pcm, 1.0f, true);
    std::vector<int16_t> out(100);
    bus.Render(out.data(), out.size());
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
    EXPECT_TRUE(bus.Playing(&music));
    bus.SetPaused(&music, false);
    bus.Render(out.data(), out.size());
    EXPECT_EQ(out[10], int16_t(std::lround(10 * MixBus::kHeadroom)));
    bus.SetPaused(&music, true);
    bus.Render(out.data(), out.size());
    bus.SetPaused(&music, false);
    bus.Render(out.data(), out.size());
    EXPECT_EQ(out[0], int16_t(std::lround(100 * MixBus::kHeadroom))) << "it goes on from sample 100";
}

// Under an advert the whole output is silent while the voices run on, so the music is where it
// would have been when the game is heard again.
TEST(MixBus, AMutedBusIsSilentAndItsVoicesRunOn) {
    std::vector<int16_t> ramp(4000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i);
    auto pcm = std::make_shared<const std::vector<int16_t>>(ramp);
    MixBus bus(kRate, 2);
    int music = 0, shot = 0;
    bus.Play(&music, pcm, 1.0f, true);
    bus.SetMuted(true);
    bus.Play(&shot, pcm, 1.0f, false);  // a sound asked for under the advert
    std::vector<int16_t> out(2 * 100);
    bus.Render(out.data(), 100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](int16_t s) { return s == 0; }));
    bus.SetMuted(false);
    bus.Render(out.data(), 100);
    EXPECT_EQ(out[0], int16_t(std::lround(2 * 100 * MixBus::kHeadroom))) << "both go on from sample 100";
}

}  // namespace
