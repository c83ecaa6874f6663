#include "content/audio/Envelope.h"
#include "content/audio/Pattern.h"
#include "content/audio/SoundSynth.h"
#include "content/audio/StepSequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {
namespace {

constexpr double kFullScale = 32767.0;

double Seconds(const PcmClip& clip) { return static_cast<double>(clip.samples.size()) / clip.sampleRate; }

double PeakDb(const PcmClip& clip) {
    int peak = 0;
    for (int16_t sample : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    return 20.0 * std::log10(peak / kFullScale);
}

double RmsDb(const PcmClip& clip) {
    double sum = 0.0;
    for (int16_t sample : clip.samples) sum += static_cast<double>(sample) * sample;
    return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(clip.samples.size())) / kFullScale);
}

// Pitch of a clean tone from its zero crossings (two per cycle) between two times.
double PitchHz(const PcmClip& clip, double from, double to) {
    const auto first = static_cast<size_t>(from * clip.sampleRate);
    const auto last = static_cast<size_t>(to * clip.sampleRate);
    int crossings = 0;
    for (size_t i = first + 1; i < last; ++i) {
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++crossings;
    }
    return crossings / (2.0 * (to - from));
}

// Largest jump between neighbouring samples in [first, last).
int LargestStep(const std::vector<int16_t>& samples, size_t first, size_t last) {
    int largest = 0;
    for (size_t i = first + 1; i < last; ++i) largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    return largest;
}

// Music takes the longest to make, so each track is made once for the whole suite.
const PcmClip& Music(std::string_view name) {
    static std::map<std::string, PcmClip, std::less<>> made;
    auto found = made.find(name);
    if (found == made.end()) found = made.emplace(std::string(name), SynthesiseMusic(name)).first;
    return found->second;
}

struct SoundCase {
    std::string_view name;
    double seconds;
};

// In the order of the game's sound ids.
const SoundCase kSoundCases[] = {
    {"UpgradeHero", 1.5}, {"BasicSkill", 0.12}, {"ClickButton", 0.04}, {"CoinPickUp", 0.2},
    {"ItemPickUp", 0.3},  {"Explosion", 0.45},  {"FlashSkill", 0.35},  {"Die", 0.7},
    {"OriboSkill", 0.6},  {"VeltranoSkill", 0.9}, {"Success", 0.6},
};

struct MusicCase {
    std::string_view name;
    double bpm;
    int bars;
};

// In the order of the game's music ids.
const MusicCase kMusicCases[] = {{"Basic", 100, 8}, {"Game", 140, 16}, {"Victoria", 90, 8}};

TEST(AudioSynth, ListsExactlyTheGameNamesInIdOrder) {
    ASSERT_EQ(SoundNames().size(), std::size(kSoundCases));
    for (size_t i = 0; i < std::size(kSoundCases); ++i) EXPECT_EQ(SoundNames()[i], kSoundCases[i].name);
    ASSERT_EQ(MusicNames().size(), std::size(kMusicCases));
    for (size_t i = 0; i < std::size(kMusicCases); ++i) EXPECT_EQ(MusicNames()[i], kMusicCases[i].name);
}

TEST(AudioSynth, EffectsHaveTheirLengthAndLevelAndNoClickAtEitherEnd) {
    for (const SoundCase& expected : kSoundCases) {
        SCOPED_TRACE(std::string(expected.name));
        const PcmClip clip = SynthesiseSound(expected.name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.name, expected.name);
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_NEAR(Seconds(clip), expected.seconds, 0.2 * expected.seconds);
        EXPECT_NEAR(PeakDb(clip), kEffectPeakDb, 0.1);
        EXPECT_GT(RmsDb(clip), -22.0) << "too quiet to carry over the music";
        EXPECT_LE(std::abs(clip.samples.front()), 300) << "starts with a click";
        EXPECT_LE(std::abs(clip.samples.back()), 300) << "ends with a click";
    }
}

TEST(AudioSynth, MusicLoopsAreWholeBarsAtTheirLevelAndSeamless) {
    for (const MusicCase& expected : kMusicCases) {
        SCOPED_TRACE(std::string(expected.name));
        const PcmClip& clip = Music(expected.name);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.name, expected.name);
        const double barSeconds = 4 * 60.0 / expected.bpm;
        EXPECT_EQ(clip.samples.size(), static_cast<size_t>(std::llround(expected.bars * barSeconds * 44100)));
        EXPECT_NEAR(PeakDb(clip), kMusicPeakDb, 0.1);
        EXPECT_GT(RmsDb(clip), -30.0);

        // Played on repeat, the step from the last sample to the first must be no bigger than
        // the steps the music takes anyway just before and after the loop point.
        const auto& samples = clip.samples;
        const size_t window = 220;  // 5 ms
        const int neighbourhood = std::max(LargestStep(samples, samples.size() - window, samples.size()), LargestStep(samples, 0, window));
        EXPECT_LE(std::abs(samples.front() - samples.back()), neighbourhood);
    }
}

TEST(AudioSynth, MusicSitsUnderEveryEffect) {
    double loudestMusic = -120.0;
    for (const MusicCase& music : kMusicCases) loudestMusic = std::max(loudestMusic, RmsDb(Music(music.name)));
    for (const SoundCase& sound : kSoundCases) {
        EXPECT_LT(loudestMusic, RmsDb(SynthesiseSound(sound.name))) << sound.name;
    }
}

// The tones that make the sounds recognisable: the coin's two notes, the tick's pitch, the
// skill blip's fall and the pickup's rising arpeggio.
TEST(AudioSynth, TonalEffectsPlayTheirPitches) {
    struct PitchCase {
        std::string_view name;
        double from, to, hz;
    };
    const PitchCase cases[] = {
        {"CoinPickUp", 0.005, 0.040, 987.8},   // B5
        {"CoinPickUp", 0.060, 0.150, 1318.5},  // E6
        {"ClickButton", 0.003, 0.020, 1300.0},  // a tick just over 1.2 kHz
        {"BasicSkill", 0.005, 0.035, 535.0},   // gliding down from 600 Hz ...
        {"BasicSkill", 0.070, 0.100, 367.0},   // ... toward 300 Hz
        {"ItemPickUp", 0.005, 0.050, 1046.5},  // the arpeggio rises C6,
        {"ItemPickUp", 0.070, 0.100, 1318.5},  // E6,
        {"ItemPickUp", 0.140, 0.200, 1568.0},  // G6
    };
    for (const PitchCase& expected : cases) {
        SCOPED_TRACE(std::string(expected.name) + " at " + std::to_string(expected.from) + " s");
        EXPECT_NEAR(PitchHz(SynthesiseSound(expected.name), expected.from, expected.to), expected.hz, 0.08 * expected.hz);
    }
}

TEST(AudioSynth, NoiseIsSeededSoEveryRunSoundsTheSame) {
    EXPECT_EQ(SynthesiseSound("Explosion").samples, SynthesiseSound("Explosion").samples);
    EXPECT_EQ(SynthesiseMusic("Game").samples, Music("Game").samples);
}

TEST(AudioSynth, UnknownNamesGiveEmptyClips) {
    for (std::string_view name : {"", "Coin", "coinpickup", "CoinPickUp ", "Basic"}) {
        EXPECT_TRUE(SynthesiseSound(name).samples.empty()) << "sound '" << name << "'";
    }
    for (std::string_view name : {"", "Menu", "basic", "Explosion"}) {
        EXPECT_TRUE(SynthesiseMusic(name).samples.empty()) << "music '" << name << "'";
    }
}

// A chord on the last beat rings past the end of a one-bar loop: its tail must come round to
// the top of the loop, so the loop point is continuous rather than a cut to silence.
TEST(StepSequencer, TailsPastTheEndWrapToTheStart) {
    const Song song{.bpm = 120.0f, .bars = 1, .parts = {{.instrument = Instrument::Pad, .stepsPerToken = 4, .pattern = ". . . C4+E4"}}};
    const MixBuffer mix = StepSequencer(song).Render();
    const std::span<const float> samples = mix.Samples();
    ASSERT_EQ(samples.size(), 88200u);  // one 4/4 bar at 120 BPM: 2 s
    const float peak = mix.Peak();
    EXPECT_GT(std::fabs(samples.front()), 0.05f * peak) << "the tail did not wrap";
    EXPECT_LT(std::fabs(samples.front() - samples.back()), 0.05f * peak) << "a jump at the loop point";
}

TEST(PatternNotation, ReadsNotesChordsHoldsRestsAndDrumHits) {
    const Pattern pattern = ParsePattern("A4 - . C4+E4 | x X -", 2);
    EXPECT_EQ(pattern.lengthInSteps, 14);
    struct Expected {
        int step, length;
        float frequency, velocity;
    };
    const Expected expected[] = {
        {0, 4, 440.0f, 1.0f}, {6, 2, 261.63f, 1.0f}, {6, 2, 329.63f, 1.0f}, {8, 2, 0.0f, 0.6f}, {10, 4, 0.0f, 1.0f},
    };
    ASSERT_EQ(pattern.notes.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        EXPECT_EQ(pattern.notes[i].step, expected[i].step);
        EXPECT_EQ(pattern.notes[i].length, expected[i].length);
        EXPECT_NEAR(pattern.notes[i].frequency, expected[i].frequency, 0.01f);
        EXPECT_FLOAT_EQ(pattern.notes[i].velocity, expected[i].velocity);
    }
}

TEST(PatternNotation, NamesNotesInScientificPitch) {
    EXPECT_NEAR(NoteFrequency("A4"), 440.0f, 0.01f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("F#3"), 185.00f, 0.01f);
    EXPECT_NEAR(NoteFrequency("Bb2"), 116.54f, 0.01f);
    EXPECT_NEAR(NoteFrequency("G#4"), NoteFrequency("Ab4"), 0.01f);
    for (std::string_view bad : {"", "H4", "C", "C#", "C44", "c4", "x"}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}

TEST(PatternNotation, RejectsTyposInsteadOfPlayingSilence) {
    EXPECT_THROW(ParsePattern("C4 D4 Q4", 1), std::invalid_argument);
    EXPECT_THROW(ParsePattern("C4+", 1), std::invalid_argument);
    EXPECT_THROW(ParsePattern("C4|-|E44", 1), std::invalid_argument);
}

// Every note fades in from and out to exact silence, whatever its shape and length; a note
// shorter than its attack is released from wherever it got to.
TEST(Envelope, StartsAndEndsInSilenceAndNeverOvershoots) {
    struct Case {
        EnvelopeShape shape;
        float gate;
    };
    const Case cases[] = {
        {{0.005f, 0.1f, 0.5f, 0.05f}, 0.3f},  // a held note
        {{0.002f, 0.03f, 0.0f, 0.02f}, 0.1f},  // percussive
        {{0.2f, 1.0f, 0.8f, 0.1f}, 0.05f},     // released during its attack
    };
    for (const Case& c : cases) {
        Envelope envelope(c.shape, c.gate);
        const int64_t length = envelope.Length();
        EXPECT_EQ(length, std::llround(c.gate * 44100) + std::llround(c.shape.release * 44100));
        float first = envelope.Next(), last = first, highest = first;
        for (int64_t i = 1; i < length; ++i) {
            last = envelope.Next();
            highest = std::max(highest, last);
            ASSERT_GE(last, 0.0f);
        }
        EXPECT_EQ(first, 0.0f);
        EXPECT_EQ(last, 0.0f);
        EXPECT_LE(highest, 1.0f);
        EXPECT_GT(highest, 0.1f);
    }
}

}  // namespace
}  // namespace content
