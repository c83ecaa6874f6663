/*
 * Lays each part's pattern end to end over its bars and mixes every note in at its step's sample
 * position. Notes running past the part's last bar are cut there. One voice cache serves the whole
 * render, so parts can share voices.
 */
#include "content/audio/StepSequencer.h"

#include "content/audio/Pattern.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content {

// Four steps make a beat: at 120 bpm a step lasts 60 / 120 / 4 = 0.125 s, kept as a fractional
// sample count.
StepSequencer::StepSequencer(Song song)
    : song_(std::move(song)), samplesPerStep_(kSampleRate * 60.0 / song_.bpm / 4.0) {}

int64_t StepSequencer::StepStart(int64_t step) const {
    return std::llround(static_cast<double>(step) * samplesPerStep_);
}

MixBuffer StepSequencer::Render() const {
    MixBuffer mix(LengthInSamples(), MixBuffer::Ends::Wrap);
    VoiceCache voices;
    for (const Part& part : song_.parts) RenderPart(part, voices, mix);
    return mix;
}

void StepSequencer::RenderPart(const Part& part, VoiceCache& voices, MixBuffer& out) const {
    const Pattern pattern = ParsePattern(part.pattern, part.stepsPerToken);
    // A zero length would never advance the loop below.
    if (pattern.lengthInSteps == 0) return;

    const int lastBar = part.endBar < 0 ? song_.bars : std::min(part.endBar, song_.bars);
    const int endStep = lastBar * kStepsPerBar;
    for (int offset = part.firstBar * kStepsPerBar; offset < endStep; offset += pattern.lengthInSteps) {
        for (const PatternNote& patternNote : pattern.notes) {
            const int step = offset + patternNote.step;
            // Drops the rest of the pattern too, so its notes must come in ascending step order.
            if (step >= endStep) break;
            // Length from the step count, not the rounded sample positions, so equal notes stay
            // equal wherever they fall and the voice cache can reuse them.
            const int steps = std::min(patternNote.length, endStep - step);
            const Note note{static_cast<float>(steps * samplesPerStep_ / kSampleRate), patternNote.frequency,
                            patternNote.velocity * part.gain};
            out.Mix(voices.Get(part.instrument, note), StepStart(step));
        }
    }
}

}  // namespace content
