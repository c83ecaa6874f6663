#include "content/audio/SoundEffects.h"

#include "content/audio/Envelope.h"
#include "content/audio/LowPass.h"
#include "content/audio/Oscillator.h"
#include "content/audio/PitchSweep.h"

#include <cmath>
#include <cstdint>

namespace content::effects {
namespace {

// Named note frequencies used below (A4 = 440 Hz).
constexpr float kC5 = 523.25f, kD5 = 587.33f, kE5 = 659.26f, kFs5 = 739.99f, kG5 = 783.99f, kA5 = 880.0f;
constexpr float kB5 = 987.77f, kC6 = 1046.50f, kD6 = 1174.66f, kE6 = 1318.51f, kG6 = 1567.98f;

int64_t ToSamples(float seconds) { return std::llround(seconds * kSampleRate); }

// Adds one voice: tone() makes each raw sample, the envelope shapes its loudness.
template <typename ToneFn>
void AddVoice(MixBuffer& out, float startSeconds, float gain, Envelope envelope, ToneFn&& tone) {
    const int64_t first = ToSamples(startSeconds);
    for (int64_t i = 0, n = envelope.Length(); i < n; ++i) {
        const float level = envelope.Next();
        out.Add(first + i, gain * level * tone());
    }
}

// A short, soft-edged burst of filtered noise: the "t" at the front of a hit or a pop.
void AddNoiseBurst(MixBuffer& out, float startSeconds, float gain, float cutoffHz, float decay, uint32_t seed) {
    Oscillator noise(Waveform::Noise, seed);
    LowPass filter(cutoffHz);
    AddVoice(out, startSeconds, gain, Envelope({0.0005f, decay, 0.0f, decay}, decay), [&] { return filter.Process(noise.Next(0)); });
}

// A small chime: sine plus a quieter octave, ringing out exponentially.
void AddChime(MixBuffer& out, float startSeconds, float gain, float frequency, float ring) {
    Oscillator fundamental(Waveform::Sine);
    Oscillator octave(Waveform::Sine);
    AddVoice(out, startSeconds, gain, Envelope({0.002f, ring, 0.0f, ring}, ring),
             [&] { return fundamental.Next(frequency) + 0.3f * octave.Next(2.0f * frequency); });
}

}  // namespace

// Power-up: a shimmering saw sweep climbing to D6, crowned by a strummed D major chord.
MixBuffer UpgradeHero() {
    MixBuffer out = MixBuffer::ForSeconds(1.5f);
    PitchSweep sweep(200.0f, kD6, 0.8f);
    Oscillator saw(Waveform::Saw), octave(Waveform::Sine), shimmer(Waveform::Sine);
    LowPass soften(3000.0f);
    int64_t n = 0;
    AddVoice(out, 0.0f, 0.5f, Envelope({0.05f, 1.0f, 1.0f, 0.1f}, 0.75f), [&] {
        const float crescendo = 0.5f + 0.5f * static_cast<float>(n++) / static_cast<float>(ToSamples(0.8f));
        const float frequency = sweep.Next() * (1.0f + 0.03f * shimmer.Next(14.0f));
        return crescendo * (soften.Process(saw.Next(frequency)) + 0.4f * octave.Next(2.0f * frequency));
    });
    const float chord[] = {kD5, kFs5, kA5, kD6};
    for (int i = 0; i < 4; ++i) AddChime(out, 0.78f + 0.02f * static_cast<float>(i), 0.3f, chord[i], 0.3f);
    return out;
}

// Quick energy shot: a square blip dropping an octave, with a sub-octave for weight.
MixBuffer BasicSkill() {
    MixBuffer out = MixBuffer::ForSeconds(0.12f);
    PitchSweep sweep(600.0f, 300.0f, 0.12f);
    Oscillator square(Waveform::Square), sub(Waveform::Square);
    LowPass soften(4000.0f);
    AddVoice(out, 0.0f, 1.0f, Envelope({0.002f, 0.04f, 0.0f, 0.02f}, 0.1f), [&] {
        const float frequency = sweep.Next();
        return soften.Process(square.Next(frequency) + 0.3f * sub.Next(0.5f * frequency));
    });
    AddNoiseBurst(out, 0.0f, 0.3f, 5000.0f, 0.003f, 11);
    return out;
}

// Button tick: a tiny falling sine blip with a touch of noise for the click of a switch.
MixBuffer ClickButton() {
    MixBuffer out = MixBuffer::ForSeconds(0.04f);
    PitchSweep sweep(1400.0f, 1100.0f, 0.04f);
    Oscillator sine(Waveform::Sine);
    AddVoice(out, 0.0f, 1.0f, Envelope({0.001f, 0.008f, 0.0f, 0.012f}, 0.025f), [&] { return sine.Next(sweep.Next()); });
    AddNoiseBurst(out, 0.0f, 0.25f, 8000.0f, 0.002f, 7);
    return out;
}

// The classic coin: a short B5, then a ringing E6 a fourth above, in bright square waves.
MixBuffer CoinPickUp() {
    MixBuffer out = MixBuffer::ForSeconds(0.2f);
    const auto note = [&out](float start, float frequency, EnvelopeShape shape, float gate) {
        Oscillator square(Waveform::Square), ring(Waveform::Sine);
        LowPass soften(6000.0f);
        AddVoice(out, start, 0.8f, Envelope(shape, gate),
                 [&] { return soften.Process(square.Next(frequency)) + 0.2f * ring.Next(2.0f * frequency); });
    };
    note(0.0f, kB5, {0.001f, 1.0f, 1.0f, 0.005f}, 0.045f);
    note(0.05f, kE6, {0.001f, 0.06f, 0.0f, 0.03f}, 0.12f);
    return out;
}

// Something good picked up: three chimes rising C6, E6, G6.
MixBuffer ItemPickUp() {
    MixBuffer out = MixBuffer::ForSeconds(0.3f);
    AddChime(out, 0.0f, 0.6f, kC6, 0.06f);
    AddChime(out, 0.06f, 0.6f, kE6, 0.06f);
    AddChime(out, 0.12f, 0.7f, kG6, 0.085f);
    return out;
}

// Boom: noise whose filter closes from bright to dull, a low rumble, and a 60 Hz thump.
MixBuffer Explosion() {
    MixBuffer out = MixBuffer::ForSeconds(0.45f);
    Oscillator blastNoise(Waveform::Noise, 3), rumbleNoise(Waveform::Noise, 5), thump(Waveform::Sine);
    PitchSweep blastCutoff(6000.0f, 200.0f, 0.35f);
    LowPass blastA(6000.0f), blastB(6000.0f);
    AddVoice(out, 0.0f, 1.0f, Envelope({0.002f, 0.1f, 0.0f, 0.1f}, 0.32f), [&] {
        const float cutoff = blastCutoff.Next();
        blastA.SetCutoff(cutoff);
        blastB.SetCutoff(cutoff);
        return blastB.Process(blastA.Process(blastNoise.Next(0)));
    });
    LowPass rumbleA(150.0f), rumbleB(150.0f);
    AddVoice(out, 0.0f, 6.0f, Envelope({0.005f, 0.25f, 0.0f, 0.12f}, 0.33f),
             [&] { return rumbleB.Process(rumbleA.Process(rumbleNoise.Next(0))); });
    PitchSweep drop(110.0f, 60.0f, 0.12f);
    AddVoice(out, 0.0f, 0.9f, Envelope({0.002f, 0.15f, 0.0f, 0.1f}, 0.25f), [&] { return thump.Next(drop.Next()); });
    out.Saturate(2.0f);
    return out;
}

// Zap: a wobbling sine falling 2000 -> 400 Hz over a hiss of bright noise.
MixBuffer FlashSkill() {
    MixBuffer out = MixBuffer::ForSeconds(0.35f);
    PitchSweep sweep(2000.0f, 400.0f, 0.3f);
    Oscillator sine(Waveform::Sine), edge(Waveform::Square), wobble(Waveform::Sine);
    LowPass tame(5000.0f);
    AddVoice(out, 0.0f, 1.0f, Envelope({0.002f, 0.12f, 0.0f, 0.05f}, 0.3f), [&] {
        const float frequency = sweep.Next() * (1.0f + 0.04f * wobble.Next(35.0f));
        return sine.Next(frequency) + 0.25f * tame.Process(edge.Next(frequency));
    });
    Oscillator noise(Waveform::Noise, 9);
    LowPass low(3000.0f);
    AddVoice(out, 0.0f, 0.5f, Envelope({0.001f, 0.04f, 0.0f, 0.05f}, 0.08f), [&] {
        const float white = noise.Next(0);
        return white - low.Process(white);
    });
    return out;
}

// Defeat: a sad, wobbling square glide down from 400 to 80 Hz, darkening as it falls.
MixBuffer Die() {
    MixBuffer out = MixBuffer::ForSeconds(0.7f);
    PitchSweep sweep(400.0f, 80.0f, 0.65f);
    Oscillator square(Waveform::Square), wobble(Waveform::Sine), noise(Waveform::Noise, 13);
    LowPass darken(2400.0f), hush(1200.0f);
    int64_t n = 0;
    AddVoice(out, 0.0f, 0.8f, Envelope({0.005f, 0.5f, 0.6f, 0.15f}, 0.55f), [&] {
        const float frequency = sweep.Next() * (1.0f + 0.03f * wobble.Next(7.0f));
        if ((n++ & 15) == 0) darken.SetCutoff(6.0f * frequency);
        return darken.Process(square.Next(frequency)) + 0.6f * hush.Process(noise.Next(0));
    });
    return out;
}

// Energy ball: a low hum swelling and rising, its throb speeding up, released with a pop.
MixBuffer OriboSkill() {
    MixBuffer out = MixBuffer::ForSeconds(0.6f);
    PitchSweep pitch(70.0f, 150.0f, 0.5f), throbRate(8.0f, 30.0f, 0.5f);
    Oscillator saw(Waveform::Saw), sub(Waveform::Sine), throb(Waveform::Sine);
    LowPass filter(300.0f);
    int64_t n = 0;
    AddVoice(out, 0.0f, 0.7f, Envelope({0.45f, 1.0f, 1.0f, 0.03f}, 0.47f), [&] {
        const float frequency = pitch.Next();
        if ((n++ & 15) == 0) filter.SetCutoff(12.0f * frequency);
        const float tremolo = 0.75f + 0.25f * throb.Next(throbRate.Next());
        return tremolo * (filter.Process(saw.Next(frequency)) + 0.8f * sub.Next(frequency));
    });
    PitchSweep popPitch(900.0f, 120.0f, 0.06f);
    Oscillator pop(Waveform::Sine);
    AddVoice(out, 0.48f, 1.0f, Envelope({0.001f, 0.03f, 0.0f, 0.04f}, 0.06f), [&] { return pop.Next(popPitch.Next()); });
    AddNoiseBurst(out, 0.48f, 0.6f, 5000.0f, 0.01f, 17);
    return out;
}

// Beam: a whine charging up 300 -> 900 Hz, then the beam itself as a roaring, fluttering
// band of noise over a low growl, the whine still singing inside it.
MixBuffer VeltranoSkill() {
    MixBuffer out = MixBuffer::ForSeconds(0.9f);
    PitchSweep charge(300.0f, 900.0f, 0.4f);
    Oscillator whine(Waveform::Saw), whineEdge(Waveform::Square), vibrato(Waveform::Sine);
    LowPass whineTone(4000.0f);
    int64_t n = 0;
    AddVoice(out, 0.0f, 0.45f, Envelope({0.05f, 1.0f, 1.0f, 0.03f}, 0.37f), [&] {
        const float crescendo = 0.4f + 0.6f * static_cast<float>(n++) / static_cast<float>(ToSamples(0.4f));
        const float frequency = charge.Next() * (1.0f + 0.015f * vibrato.Next(10.0f));
        return crescendo * whineTone.Process(whine.Next(frequency) + 0.3f * whineEdge.Next(1.5f * frequency));
    });

    Oscillator noise(Waveform::Noise, 21), flutter(Waveform::Sine), growl(Waveform::Saw), singing(Waveform::Sine);
    // The band: two low-passes in a row for a steeper top (a roar, not a hiss), minus the lows.
    LowPass bandLow(250.0f), bandHighA(2500.0f), bandHighB(2500.0f), growlTone(400.0f);
    AddVoice(out, 0.38f, 1.0f, Envelope({0.01f, 0.35f, 0.3f, 0.2f}, 0.32f), [&] {
        const float white = noise.Next(0);
        const float band = bandHighB.Process(bandHighA.Process(white)) - bandLow.Process(white);
        const float roar = (0.7f + 0.3f * flutter.Next(40.0f)) * band;
        return 3.0f * roar + 0.5f * growlTone.Process(growl.Next(55.0f)) + 0.15f * singing.Next(900.0f);
    });
    out.Saturate(1.5f);
    return out;
}

// Reward: a bright C major arpeggio that stays held as a chord under a singing top C.
MixBuffer Success() {
    MixBuffer out = MixBuffer::ForSeconds(0.6f);
    const auto note = [&out](float start, float frequency, float gain, EnvelopeShape shape, float gate, float vibratoDepth) {
        Oscillator square(Waveform::Square), triangle(Waveform::Triangle), vibrato(Waveform::Sine);
        LowPass soften(3500.0f);
        AddVoice(out, start, gain, Envelope(shape, gate), [&] {
            const float f = frequency * (1.0f + vibratoDepth * vibrato.Next(6.0f));
            return 0.5f * soften.Process(square.Next(f)) + triangle.Next(f);
        });
    };
    const EnvelopeShape arpeggio{0.003f, 0.1f, 0.35f, 0.12f};
    note(0.0f, kC5, 0.4f, arpeggio, 0.43f, 0.0f);
    note(0.07f, kE5, 0.4f, arpeggio, 0.36f, 0.0f);
    note(0.14f, kG5, 0.4f, arpeggio, 0.29f, 0.0f);
    note(0.21f, kC6, 0.6f, {0.003f, 0.15f, 0.7f, 0.15f}, 0.22f, 0.006f);
    return out;
}

}  // namespace content::effects
