#pragma once
// The headless backend: the frame loop at a fixed 1/60 s step, no window; the engine's
// recording audio output and the log buffer keep what played and what was logged.
#include <functional>

class Engine;
class RecordingAudioOutput;

class HeadlessRunner {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    explicit HeadlessRunner(Engine& engine) : engine_(engine) {}
    void RunFrames(int frames);
    void RunSeconds(double seconds);  // whole frames of unscaled time
    // Steps until done() or the frame budget runs out; returns whether done() became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    RecordingAudioOutput* recorder() const;

private:
    Engine& engine_;
};
