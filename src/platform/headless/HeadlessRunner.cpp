/*
 * Steps the engine by whole fixed frames: a count, a time, or until a condition holds.
 */
#include "platform/headless/HeadlessRunner.h"

#include <cmath>

#include "platform/AudioOutput.h"
#include "platform/Engine.h"

void HeadlessRunner::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(kStep);
}

// Rounds up, 0.51 s (30.6 steps) to 31; the 1e-6 stops a rounding hair from adding a frame.
void HeadlessRunner::RunSeconds(double seconds) { RunFrames(int(std::ceil(seconds / kStep - 1e-6))); }

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine_.Step(kStep);
    }
    return done();
}

RecordingAudioOutput* HeadlessRunner::recorder() const { return dynamic_cast<RecordingAudioOutput*>(&engine_.audio()); }
