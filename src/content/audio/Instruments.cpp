#include "content/audio/Instruments.h"

#include "content/audio/Envelope.h"
#include "content/audio/LowPass.h"
#include "content/audio/Oscillator.h"
#include "content/audio/PitchSweep.h"

#include <algorithm>
#include <cstddef>

namespace content {
namespace {

// A pitched voice: a main oscillator plus a second layer (detuned copy, octave or sub-octave),
// through a low-pass whose cutoff may follow the envelope, with optional delayed vibrato.
struct Tone {
    Waveform wave = Waveform::Sine;
    Waveform layer = Waveform::Sine;
    float layerRatio = 1.0f;  // layer frequency / note frequency
    float layerMix = 0.0f;
    EnvelopeShape envelope;
    float cutoffHz = 20000.0f;
    float cutoffByEnvelopeHz = 0.0f;  // added to the cutoff at full envelope level
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    float vibratoDelay = 0.0f;  // seconds before vibrato fades in, as a singer would
};

// Round and warm: a triangle with a sine an octave below for weight on small speakers.
constexpr Tone kSoftBass{.wave = Waveform::Triangle, .layer = Waveform::Sine, .layerRatio = 0.5f, .layerMix = 0.6f,
                         .envelope = {0.005f, 0.25f, 0.6f, 0.08f}, .cutoffHz = 1200.0f};
// Punchy: the filter snaps open on each note and closes as it decays.
constexpr Tone kSawBass{.wave = Waveform::Saw, .layer = Waveform::Square, .layerRatio = 0.5f, .layerMix = 0.5f,
                        .envelope = {0.003f, 0.1f, 0.45f, 0.04f}, .cutoffHz = 250.0f, .cutoffByEnvelopeHz = 1800.0f};
// Two saws a few cents apart beat slowly against each other: a wide, soft bed for chords.
constexpr Tone kPad{.wave = Waveform::Saw, .layer = Waveform::Saw, .layerRatio = 1.006f, .layerMix = 1.0f,
                    .envelope = {0.25f, 1.0f, 0.8f, 0.5f}, .cutoffHz = 1300.0f};
// A struck tone that only decays, with an octave partial for sparkle.
constexpr Tone kBell{.wave = Waveform::Sine, .layer = Waveform::Sine, .layerRatio = 2.0f, .layerMix = 0.3f,
                     .envelope = {0.002f, 0.35f, 0.0f, 0.3f}};
constexpr Tone kFlute{.wave = Waveform::Triangle, .layer = Waveform::Sine, .layerRatio = 2.0f, .layerMix = 0.15f,
                      .envelope = {0.04f, 0.3f, 0.8f, 0.12f}, .cutoffHz = 3000.0f,
                      .vibratoHz = 5.0f, .vibratoDepth = 0.006f, .vibratoDelay = 0.15f};
constexpr Tone kSquareLead{.wave = Waveform::Square, .layer = Waveform::Square, .layerRatio = 1.004f, .layerMix = 0.5f,
                           .envelope = {0.005f, 0.15f, 0.7f, 0.06f}, .cutoffHz = 1800.0f, .cutoffByEnvelopeHz = 1500.0f,
                           .vibratoHz = 5.5f, .vibratoDepth = 0.008f, .vibratoDelay = 0.12f};
// Brass swells brighter as it gets louder: the cutoff rides the envelope.
constexpr Tone kBrass{.wave = Waveform::Saw, .layer = Waveform::Saw, .layerRatio = 1.004f, .layerMix = 0.8f,
                      .envelope = {0.03f, 0.3f, 0.75f, 0.12f}, .cutoffHz = 500.0f, .cutoffByEnvelopeHz = 3000.0f,
                      .vibratoHz = 5.0f, .vibratoDepth = 0.005f, .vibratoDelay = 0.2f};

constexpr size_t kControlPeriod = 16;

// Vibrato fades in over 0.2 s after its delay.
float VibratoDepthAt(const Tone& tone, int64_t sample) {
    const float secondsIn = static_cast<float>(sample) * kSamplePeriod - tone.vibratoDelay;
    return tone.vibratoDepth * std::clamp(secondsIn * 5.0f, 0.0f, 1.0f);
}

// Fills a voice of the given length, sample(i) computing each sample in turn.
template <typename SampleFn>
std::vector<float> Render(int64_t length, SampleFn&& sample) {
    std::vector<float> voice(static_cast<size_t>(length));
    for (size_t i = 0; i < voice.size(); ++i) voice[i] = sample(static_cast<int64_t>(i));
    return voice;
}

// The recipe is a template argument so that each instrument gets its own loop, compiled with the
// waveforms and options fixed: no per-sample tests of what the recipe contains.
template <const Tone& tone>
std::vector<float> RenderTone(const Note& note) {
    const float velocity = note.velocity;  // a local: writing samples cannot change it
    Envelope envelope(tone.envelope, note.seconds);
    Oscillator main(tone.wave), layer(tone.layer), vibrato(Waveform::Sine);
    LowPass filter(tone.cutoffHz);
    std::vector<float> voice(static_cast<size_t>(envelope.Length()));
    float level = 0.0f;

    // Vibrato and filter sweeps are slow, so they change once per block of kControlPeriod
    // samples (about 2.8 times a millisecond): far faster than the ear can follow, and it
    // keeps the per-sample loop tight.
    for (size_t block = 0; block < voice.size(); block += kControlPeriod) {
        float frequency = note.frequency;
        if constexpr (tone.vibratoDepth > 0.0f) {
            const float depth = VibratoDepthAt(tone, static_cast<int64_t>(block));
            frequency *= 1.0f + depth * vibrato.Next(tone.vibratoHz * kControlPeriod);
        }
        if constexpr (tone.cutoffByEnvelopeHz > 0.0f) filter.SetCutoff(tone.cutoffHz + tone.cutoffByEnvelopeHz * level);

        const size_t end = std::min(voice.size(), block + kControlPeriod);
        for (size_t i = block; i < end; ++i) {
            level = envelope.Next();
            float raw = main.Next(frequency);
            if constexpr (tone.layerMix > 0.0f) raw += tone.layerMix * layer.Next(frequency * tone.layerRatio);
            voice[i] = filter.Process(raw) * level * velocity;
        }
    }
    return voice;
}

// Every hit of a drum is the same sample, as on a drum machine (and so it is rendered once).
std::vector<float> RenderKick(const Note& note) {
    Envelope body({0.001f, 0.14f, 0.0f, 0.05f}, 0.3f);
    Envelope click({0.0005f, 0.004f, 0.0f, 0.005f}, 0.01f);
    PitchSweep pitch(150.0f, 48.0f, 0.09f);
    Oscillator sine(Waveform::Sine), noise(Waveform::Noise, 101);
    LowPass soften(3000.0f);
    return Render(body.Length(), [&](int64_t) {
        const float thump = sine.Next(pitch.Next()) * body.Next();
        const float tick = soften.Process(noise.Next(0)) * click.Next();
        return (thump + 0.5f * tick) * note.velocity;
    });
}

std::vector<float> RenderSnare(const Note& note) {
    Envelope rattle({0.001f, 0.06f, 0.0f, 0.05f}, 0.15f);
    Envelope body({0.001f, 0.035f, 0.0f, 0.03f}, 0.08f);
    PitchSweep pitch(230.0f, 175.0f, 0.04f);
    Oscillator tone(Waveform::Triangle), noise(Waveform::Noise, 202);
    LowPass low(1000.0f), high(7000.0f);
    return Render(rattle.Length(), [&](int64_t) {
        const float white = noise.Next(0);
        const float band = high.Process(white) - low.Process(white);
        // The filtered noise band keeps little of the noise's energy, hence its larger share.
        return (2.5f * band * rattle.Next() + 1.5f * tone.Next(pitch.Next()) * body.Next()) * note.velocity;
    });
}

// High-passed noise (input minus its low-passed self): the sizzle of metal.
std::vector<float> RenderCymbal(const Note& note, float cutoffHz, EnvelopeShape shape, float gate) {
    Envelope envelope(shape, gate);
    Oscillator noise(Waveform::Noise, 303);
    LowPass low(cutoffHz);
    return Render(envelope.Length(), [&](int64_t) {
        const float white = noise.Next(0);
        // x3: high-passed noise keeps little energy; this brings it level with the rest of the kit.
        return 3.0f * (white - low.Process(white)) * envelope.Next() * note.velocity;
    });
}

}  // namespace

std::vector<float> RenderNote(Instrument instrument, const Note& note) {
    switch (instrument) {
        case Instrument::Kick: return RenderKick(note);
        case Instrument::Snare: return RenderSnare(note);
        case Instrument::HiHat: return RenderCymbal(note, 7000.0f, {0.0005f, 0.018f, 0.0f, 0.02f}, 0.05f);
        case Instrument::Crash: return RenderCymbal(note, 4000.0f, {0.001f, 0.5f, 0.0f, 0.4f}, 1.2f);
        case Instrument::SoftBass: return RenderTone<kSoftBass>(note);
        case Instrument::SawBass: return RenderTone<kSawBass>(note);
        case Instrument::Pad: return RenderTone<kPad>(note);
        case Instrument::Bell: return RenderTone<kBell>(note);
        case Instrument::Flute: return RenderTone<kFlute>(note);
        case Instrument::SquareLead: return RenderTone<kSquareLead>(note);
        case Instrument::Brass: return RenderTone<kBrass>(note);
    }
    return {};
}

}  // namespace content
